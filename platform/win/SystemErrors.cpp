#include "platform/win/SystemErrors.h"

#include <vector>

namespace win {

namespace {

struct Message {
    uint32_t code;
    const char* text;
};

const Message kMessages[] = {
    {0, "The operation completed successfully.\r\n"},
    {1, "Incorrect function.\r\n"},
    {2, "The system cannot find the file specified.\r\n"},
    {3, "The system cannot find the path specified.\r\n"},
    {4, "The system cannot open the file.\r\n"},
    {5, "Access is denied.\r\n"},
    {6, "The handle is invalid.\r\n"},
    {8, "Not enough storage is available to process this command.\r\n"},
    {14, "Not enough storage is available to complete this operation.\r\n"},
    {15, "The system cannot find the drive specified.\r\n"},
    {17, "The system cannot move the file to a different disk drive.\r\n"},
    {18, "There are no more files.\r\n"},
    {19, "The media is write protected.\r\n"},
    {21, "The device is not ready.\r\n"},
    {32, "The process cannot access the file because it is being used by another process.\r\n"},
    {33, "The process cannot access the file because another process has locked a portion of the file.\r\n"},
    {29, "The system cannot write to the specified device.\r\n"},
    {38, "Reached the end of the file.\r\n"},
    {39, "The disk is full.\r\n"},
    {50, "The request is not supported.\r\n"},
    {53, "The network path was not found.\r\n"},
    {80, "The file exists.\r\n"},
    {87, "The parameter is incorrect.\r\n"},
    {109, "The pipe has been ended.\r\n"},
    {112, "There is not enough space on the disk.\r\n"},
    {122, "The data area passed to a system call is too small.\r\n"},
    {123, "The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {124, "The system call level is not correct.\r\n"},
    {126, "The specified module could not be found.\r\n"},
    {127, "The specified procedure could not be found.\r\n"},
    {145, "The directory is not empty.\r\n"},
    {183, "Cannot create a file when that file already exists.\r\n"},
    {193, "%1 is not a valid Win32 application.\r\n"},
    {206, "The filename or extension is too long.\r\n"},
    {267, "The directory name is invalid.\r\n"},
    {1223, "The operation was canceled by the user.\r\n"},
    {1801, "The printer name is invalid.\r\n"},
    {1460, "This operation returned because the timeout period expired.\r\n"},
};

const char* FindMessage(uint32_t code)
{
    for (const Message& m : kMessages)
        if (m.code == code)
            return m.text;
    return nullptr;
}

} // namespace

std::optional<std::string> FormatSystemMessage(uint32_t code, LANGID language, va_list* args)
{
    if (language != 0 && PrimaryLanguage(language) != 9)
        return std::nullopt;
    const char* text = FindMessage(code);
    if (!text)
        return std::nullopt;
    // Inserts are numbered; each number takes the argument of its rank.
    std::vector<const char*> inserts;
    auto insert = [&](int n) -> const char* {
        if (!args)
            return nullptr;
        while (static_cast<int>(inserts.size()) < n)
            inserts.push_back(va_arg(*args, const char*));
        return inserts[static_cast<std::size_t>(n - 1)];
    };
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p != '%' || p[1] < '1' || p[1] > '9') {
            out += *p;
            continue;
        }
        const char* start = p++;
        int n = *p - '0';
        if (p[1] >= '0' && p[1] <= '9')
            n = n * 10 + (*++p - '0');
        const char* value = insert(n);
        if (value)
            out += value;
        else
            out.append(start, static_cast<std::size_t>(p - start + 1));
    }
    return out;
}

} // namespace win
