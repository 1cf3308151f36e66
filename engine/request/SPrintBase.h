#pragma once
// The print request the host fills before it asks for a report: the model, the declared
// printer and copies, what becomes of the output (file, e-mail, fax, publication), the
// preview's texts, the named data blocks the run may use and what is posted when the print has
// ended. From CreateReport on, the document owns it; the run reads it as its buffer provider.
#include <cstdint>
#include <memory>

#include "foundation/collections/EAssociative.h"
#include "foundation/collections/EFaxRecipient.h"
#include "foundation/strings/Chaine.h"
#include "dico/IBufferProvider.h"
#include "platform/win/WindowHandles.h"

#include "toolslib/mail/EPDFEmail.h"

class CDocument;
class CPrintDoc;
class EFaxInfos;
class EIdlePrintMessage;
class EPVSFileContent;
class EPVSPublicationFiles;
struct EPVSPublicationHeader;

namespace NUVPrn {
// 1 asks for printing on both sides.
using RectoVerso = uint32_t;
// 5 a non-approved document, 9 a provisional one; any other value is a normal document.
using BridleMode = uint32_t;
inline constexpr BridleMode kNonApproved = 5;
inline constexpr BridleMode kProvisional = 9;
} // namespace NUVPrn

// Request flags.
inline constexpr uint32_t kPrintExportData = 0x01;
inline constexpr uint32_t kPrintExportCsv = 0x02;
inline constexpr uint32_t kPrintOpenExport = 0x04;
inline constexpr uint32_t kPrintOpenOutput = 0x08;
inline constexpr uint32_t kPrintEmailOutput = 0x10;
inline constexpr uint32_t kPrintEmailTemporary = 0x20;

class SPrintBase : public IBufferProvider {
public:
    SPrintBase();
    // The texts and rubrics start empty; then Copy.
    SPrintBase(const SPrintBase& other);
    SPrintBase& operator=(const SPrintBase& other);
    ~SPrintBase() override;

    // --- Named data blocks (names compared without case) ---
    // A name already present is kept with its first data: true only when that is the same data.
    bool AddRubricToReport(const Chaine& name, const void* data);
    const void* FindRubricToReport(const Chaine& name) const override;

    // --- Model, texts and host context ---
    const Chaine& GetModelPath() const { return m_modelPath; }
    void SetModelPath(const Chaine& path) { m_modelPath = path; }
    const Chaine& GetRubricName() const { return m_rubricName; }
    void SetRubricName(const Chaine& name) { m_rubricName = name; }
    const Chaine& GetModelName() const { return m_modelName; }
    void SetModelName(const Chaine& name) { m_modelName = name; }
    const Chaine& GetTitle() const { return m_title; }
    void SetTitle(const Chaine& title) { m_title = title; }
    const Chaine& GetWaitMessage() const { return m_waitMessage; }
    void SetWaitMessage(const Chaine& text) { m_waitMessage = text; }
    const Chaine& GetEndMessage() const { return m_endMessage; }
    void SetEndMessage(const Chaine& text) { m_endMessage = text; }
    void HideWaitMessage() { m_showWaitMessage = false; }
    bool IsWaitMessageShown() const { return m_showWaitMessage; }
    CDocument* GetHostDocument() const { return m_hostDocument; }
    void SetHostDocument(CDocument* document) { m_hostDocument = document; }
    const void* GetRecord() const { return m_record; }
    void SetRecord(const void* record) { m_record = record; }
    bool GetGiveBackBuffer() const { return m_giveBackBuffer; }
    void SetGiveBackBuffer(bool giveBack) { m_giveBackBuffer = giveBack; }
    IBufferProvider* GetProvider() const { return m_provider; }
    // The run writes each output page's number here before it draws the page.
    int32_t GetPageNumber() const { return m_pageNumber; }
    void SetPageNumber(int32_t page) { m_pageNumber = page; }
    int32_t* PageNumberAddress() { return &m_pageNumber; }

    // --- Output settings ---
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void AddFlags(uint32_t flags) { m_flags |= flags; }
    void RemFlags(uint32_t flags) { m_flags &= ~flags; }
    int16_t GetNbCopy() const { return m_copies; }
    void SetNbCopy(int16_t copies) { m_copies = copies; }
    bool GetNoEncrypt() const { return m_noEncrypt; }
    void SetNoEncrypt(bool noEncrypt) { m_noEncrypt = noEncrypt; }
    int32_t GetPrinterId() const { return m_printerId; }
    void SetPrinterId(int32_t id) { m_printerId = id; }
    uint32_t GetMultiPage() const { return m_pagesPerSheet; }
    void SetMultiPage(uint32_t pagesPerSheet) { m_pagesPerSheet = pagesPerSheet; }
    void SetCollate(bool collate)
    {
        m_collateGiven = true;
        m_collate = collate;
    }
    bool IsCollateGiven() const { return m_collateGiven; }
    bool GetCollate() const { return m_collate; }
    void SetWysisyg(bool wysiwyg) { m_trueTypeOption = wysiwyg ? 1 : 0; }
    int32_t TTOptions() const { return m_trueTypeOption; }
    const Chaine& GetPrefOutputPathName() const { return m_prefOutputPath; }
    void SetPrefOutputPathName(const Chaine& path) { m_prefOutputPath = path; }
    void SetRectoVerso(NUVPrn::RectoVerso mode, const Chaine& message)
    {
        m_rectoVerso = mode;
        m_rectoVersoMessage = message;
    }
    NUVPrn::RectoVerso GetRectoVerso() const { return m_rectoVerso; }
    const Chaine& GetRectoVersoMessage() const { return m_rectoVersoMessage; }
    void SetPageStatus(NUVPrn::BridleMode status) { m_pageStatus = status; }
    NUVPrn::BridleMode GetPageStatus() const { return m_pageStatus; }

    // --- E-mail of the produced files (each call first creates an empty e-mail) ---
    void AddEmailAttachedFile(const Chaine& path, bool temporary);
    void AddEmailImage(const Chaine& path);
    // Nothing is added for an empty address.
    void AddEmailRecipient(const Chaine& address, const Chaine& name);
    void AddEmailRecipient(const EMapi::ERecipient& recipient);
    void SetEmailSubject(const Chaine& subject);
    void SetEmailText(const Chaine& text);
    void SetEmailMediaZip(const Chaine& zipFile, const Chaine& zipName);
    void SetModeHtmlEmail(const bool& html);
    bool GetModeHtmlEmail();
    void SetPDFEmailInfos(const EPDFEmail& email);
    const EPDFEmail* GetPDFEmail() const { return m_email.get(); }
    bool SamePDFEmail(const SPrintBase& other) const;

    // --- Fax (each call first creates an empty fax) ---
    bool AddFaxRecipient(const EFaxRecipient& recipient);
    bool AddFaxRecipient(const char* number, const char* name, const char* company);
    void SetFaxSubject(const char* subject);
    EFaxInfos* GetFaxInfos() const { return m_fax; }
    bool SameFaxInfos(const SPrintBase& other) const;

    // --- End of print ---
    // Keeps a reference of its own on the new message and drops the previous one.
    void SetPrintEndNotification(EIdlePrintMessage* message);
    EIdlePrintMessage* PrintEndNotification() const { return m_endNotification; }

    // --- Publication of the produced PDF ---
    // The request's content (made from the title when it has none) goes into `files`; the
    // output file becomes "file.pdf" in the content's folder.
    EPVSFileContent* SetPVS(EPVSPublicationFiles* files);
    // A new set of files under the header, queued for publication; an empty name means the
    // title.
    EPVSFileContent* SetPVS(const EPVSPublicationHeader& header, const Chaine& name);
    EPVSFileContent* GetPvs() const { return m_publication; }

    // --- Process-wide services ---
    // The program that opens files of the extension (with or without its '.', any case),
    // asked of the shell's association service once per extension and kept until unload,
    // empty or not.
    static const Chaine& GetAppForExt(const Chaine& extension);
    static const Chaine& GetAppForPath(const Chaine& path);
    // The set-up dialog of the request's declared printer.
    bool SetupPrinter(HWND parent);

protected:
    void Copy(const SPrintBase& other);

private:
    void ReleaseHolders();
    EPDFEmail& Email();
    EFaxInfos& Fax();

    int32_t m_pageNumber = 0;
    IBufferProvider* m_provider;
    CDocument* m_hostDocument = nullptr;
    Chaine m_modelPath;
    Chaine m_rubricName;
    Chaine m_modelName;
    Chaine m_title;
    Chaine m_waitMessage;
    Chaine m_endMessage;
    bool m_showWaitMessage = true;
    const void* m_record = nullptr;
    bool m_giveBackBuffer = true;
    // Searches move the cursor only.
    mutable FDictionnaryNoCase<const void*> m_rubrics;
    uint32_t m_flags = 0;
    bool m_noEncrypt;
    int32_t m_trueTypeOption = 0;
    int32_t m_printerId = 0;
    int16_t m_copies = 0;
    Chaine m_prefOutputPath;
    uint32_t m_pagesPerSheet = 1;
    bool m_collateGiven = false;
    bool m_collate = true;
    Chaine m_rectoVersoMessage;
    NUVPrn::RectoVerso m_rectoVerso = 0;
    NUVPrn::BridleMode m_pageStatus = 0;
    EFaxInfos* m_fax = nullptr;
    std::unique_ptr<EPDFEmail> m_email;
    EIdlePrintMessage* m_endNotification = nullptr;
    EPVSFileContent* m_publication = nullptr;
};

// What the host's report callback receives for one run: the request and the run's
// sub-document.
struct SReport {
    SPrintBase* request = nullptr;
    CPrintDoc* document = nullptr;
};
