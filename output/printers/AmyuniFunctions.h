#pragma once
// The control library's functions the wrapper calls, one line each: the name, how the
// driver handle is passed, the result, the member's parameters and the arguments passed on.
// Handle: H the printer must be attached and passes its handle first; N no handle is passed;
// W the handle is passed, null or not.
// clang-format off
#define NUV_AMYUNI_FUNCTIONS(X) \
    X(SetOrientation, H, int32_t, (int32_t orientation), (orientation)) \
    X(CDICreateDC, H, gdi::HDC, (), ()) \
    X(Lock, H, int32_t, (const char* title), (title)) \
    X(Unlock, H, int32_t, (const char* title, int32_t milliseconds), (title, milliseconds)) \
    X(SetPrinterParamInt, H, int32_t, (const char* name, int32_t value), (name, value)) \
    X(SetFileNameOptions, H, int32_t, (int32_t options), (options)) \
    X(SetDefaultFileName, H, int32_t, (const char* path), (path)) \
    X(SetOwnerPassword, H, void, (const char* password), (password)) \
    X(SetPermissions, H, void, (int32_t permissions), (permissions)) \
    X(EncryptPDFDocument, N, int32_t, (const char* file, const char* owner, const char* user, uint32_t permissions), (file, owner, user, permissions)) \
    X(BatchConvertEx, H, int32_t, (const char* files), (files)) \
    X(CDISetDefaultPrinter, H, int32_t, (), ()) \
    X(CaptureEvents, H, int32_t, (int32_t capture), (capture)) \
    X(ConcatenateFiles, N, int32_t, (const char* first, const char* second, const char* output), (first, second, output)) \
    X(EncryptPDFDocument128, N, int32_t, (const char* file, const char* owner, const char* user, uint32_t permissions), (file, owner, user, permissions)) \
    X(GetDocumentTitle, H, int32_t, (char* buffer, int32_t size), (buffer, size)) \
    X(GetEmailOptions, H, int32_t, (), ()) \
    X(GetEncryption, H, int32_t, (), ()) \
    X(GetFontEmbedding, H, int32_t, (), ()) \
    X(GetGeneratedFilename, H, int32_t, (char* buffer, int32_t size), (buffer, size)) \
    X(GetHorizontalMargin, H, int32_t, (), ()) \
    X(GetImageOptions, H, int32_t, (), ()) \
    X(GetInlineImageMaxSize, H, int32_t, (), ()) \
    X(GetJPEGCompression, H, int32_t, (), ()) \
    X(GetJPegLevel, H, int32_t, (), ()) \
    X(GetOrientation, H, int32_t, (), ()) \
    X(GetOwnerPassword, H, int32_t, (char* buffer, int32_t size), (buffer, size)) \
    X(GetPaperLength, H, int32_t, (), ()) \
    X(GetPaperSize, H, int32_t, (), ()) \
    X(GetPaperWidth, H, int32_t, (), ()) \
    X(GetPermissions, H, int32_t, (), ()) \
    X(GetPrinterAttributes, H, int32_t, (), ()) \
    X(GetPrinterLanguage, H, int32_t, (), ()) \
    X(GetPrinterParamInt, H, int32_t, (const char* name), (name)) \
    X(GetPrinterParamStr, H, int32_t, (const char* name, char* buffer, int32_t size), (name, buffer, size)) \
    X(GetResolution, H, int32_t, (), ()) \
    X(GetSimPostscript, H, int32_t, (), ()) \
    X(GetUserPassword, H, int32_t, (char* buffer, int32_t size), (buffer, size)) \
    X(GetVerticalMargin, H, int32_t, (), ()) \
    X(LinearizePDFDocument, N, int32_t, (const char* file), (file)) \
    X(MergeFiles, N, int32_t, (const char* first, const char* second, const char* output, int32_t options), (first, second, output, options)) \
    X(PDF2EXCEL, N, int32_t, (const char* input, const char* output, int32_t options), (input, output, options)) \
    X(PDF2HTML, N, int32_t, (const char* input, const char* output, int32_t options), (input, output, options)) \
    X(PDF2JPEG, N, int32_t, (const char* input, const char* output, int32_t options), (input, output, options)) \
    X(PDF2RTF, N, int32_t, (const char* input, const char* output, int32_t options), (input, output, options)) \
    X(PDF2TIFF, N, int32_t, (const char* input, const char* output, int32_t options), (input, output, options)) \
    X(PrintPDFDocument, N, int32_t, (const char* file, const char* printer), (file, printer)) \
    X(PrintPDFDocumentEx, N, int32_t, (const char* file, const char* printer, int32_t first, int32_t last), (file, printer, first, last)) \
    X(RestoreDefaultPrinter, H, int32_t, (), ()) \
    X(SendMail, N, int32_t, (const char* to, const char* cc, const char* bcc, const char* subject, const char* message, const char* files, int32_t prompt), (to, cc, bcc, subject, message, files, prompt)) \
    X(SendMessagesTo, H, int32_t, (const char* windowClass), (windowClass)) \
    X(SendSmtpMail, N, int32_t, (const char* from, const char* to, const char* cc, const char* bcc, const char* subject, const char* message, const char* files), (from, to, cc, bcc, subject, message, files)) \
    X(SetBookmark, N, int32_t, (gdi::HDC dc, int32_t level, const char* text), (dc, level, text)) \
    X(SetDefaultConfig, H, int32_t, (), ()) \
    X(SetDefaultConfigEx, H, int32_t, (int32_t options), (options)) \
    X(SetDefaultDirectory, H, int32_t, (const char* folder), (folder)) \
    X(SetDefaultPrinter, H, int32_t, (), ()) \
    X(SetDocFileProps, H, int32_t, (const char* title, const char* subject, const char* author, const char* keywords), (title, subject, author, keywords)) \
    X(SetEmailFieldBCC, H, int32_t, (const char* text), (text)) \
    X(SetEmailFieldCC, H, int32_t, (const char* text), (text)) \
    X(SetEmailFieldFrom, H, int32_t, (const char* text), (text)) \
    X(SetEmailFieldTo, H, int32_t, (const char* text), (text)) \
    X(SetEmailMessage, H, int32_t, (const char* text), (text)) \
    X(SetEmailOptions, H, int32_t, (int32_t options), (options)) \
    X(SetEmailPrompt, H, int32_t, (int32_t prompt), (prompt)) \
    X(SetEmailSubject, H, int32_t, (const char* text), (text)) \
    X(SetEncryption, H, int32_t, (int32_t encryption), (encryption)) \
    X(SetFontEmbedding, H, int32_t, (int32_t embedding), (embedding)) \
    X(SetHorizontalMargin, H, int32_t, (int32_t margin), (margin)) \
    X(SetHyperLink, N, int32_t, (gdi::HDC dc, const char* url), (dc, url)) \
    X(SetImageOptions, H, int32_t, (int32_t options), (options)) \
    X(SetInlineImageMaxSize, H, int32_t, (int32_t size), (size)) \
    X(SetJPEGCompression, H, int32_t, (int32_t compression), (compression)) \
    X(SetJPegLevel, H, int32_t, (int32_t level), (level)) \
    X(SetPageProcessor, H, int32_t, (const char* processor), (processor)) \
    X(SetPaperLength, H, int32_t, (int32_t length), (length)) \
    X(SetPaperSize, H, int32_t, (int32_t size), (size)) \
    X(SetPaperWidth, H, int32_t, (int32_t width), (width)) \
    X(SetPrinterAttributes, H, int32_t, (int32_t attributes), (attributes)) \
    X(SetPrinterLanguage, H, int32_t, (int32_t language), (language)) \
    X(SetPrinterParamStr, H, int32_t, (const char* name, const char* value), (name, value)) \
    X(SetResolution, H, int32_t, (int32_t resolution), (resolution)) \
    X(SetServerAddress, H, int32_t, (const char* address), (address)) \
    X(SetServerPort, H, int32_t, (int32_t port), (port)) \
    X(SetServerUsername, H, int32_t, (const char* name), (name)) \
    X(SetSimPostscript, H, int32_t, (int32_t simulate), (simulate)) \
    X(SetSmtpPort, H, int32_t, (int32_t port), (port)) \
    X(SetSmtpServer, H, int32_t, (const char* server), (server)) \
    X(SetTargetPrinterName, H, int32_t, (const char* printer), (printer)) \
    X(SetUserPassword, H, void, (const char* password), (password)) \
    X(SetVerticalMargin, H, int32_t, (int32_t margin), (margin)) \
    X(SetWatermark, W, int32_t, (const char* text, const char* font, int32_t size, int32_t orientation, uint32_t color, int32_t x, int32_t y, int32_t foreground), (text, font, size, orientation, color, x, y, foreground))
// clang-format on
