#include <cstdio>
#include <new>

#include "foundation/strings/Chaine.h"
#include "foundation/strings/PrintfFormat.h"
#include "foundation/strings/StringResources.h"
#include "platform/win/Resources.h"
#include "platform/win/SystemErrors.h"

namespace {

constexpr uint32_t kSystemErrorMessage = 64012;

} // namespace

Chaine::Chaine(uint32_t id, const win::ResourceModule* module) : Chaine() { LoadString(id, module); }

bool Chaine::LoadString(uint32_t id, const win::ResourceModule* module)
{
    WideResourceBuffer buffer;
    const bool found = LoadStringCurrent(buffer, id, module);
    *this = buffer.ToChaine();
    return found;
}

bool Chaine::LoadStringNeutral(uint32_t id, const win::ResourceModule* module)
{
    WideResourceBuffer buffer;
    const bool found = ::LoadStringNeutral(buffer, id, module);
    *this = buffer.ToChaine();
    return found;
}

bool Chaine::LoadStringInLanguage(uint32_t id, const win::ResourceModule* module, uint16_t language)
{
    WideResourceBuffer buffer;
    const bool found = ::LoadStringInLanguage(buffer, id, module, language);
    *this = buffer.ToChaine();
    return found;
}

bool Chaine::LoadAfxString(uint32_t id)
{
    return LoadString(id, win::FindResourceHandle(static_cast<uint16_t>((id >> 4) + 1), win::RT_STRING));
}

void Chaine::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void Chaine::FormatV(const char* format, va_list args)
{
    // Printed into a buffer of its own, so an argument that points into this string's own
    // text is still intact; each conversion is measured before it is printed.
    va_list copy;
    va_copy(copy, args);
    const std::string text = FormatPrintf(format, &copy);
    va_end(copy);
    if (text.size() >= kMaxLength)
        throw std::bad_alloc();
    if (text.empty())
        Empty();
    else
        SetBytes(text.data(), static_cast<int>(text.size()));
}

void Chaine::FormatResource(const win::ResourceModule* module, uint32_t id, ...)
{
    const Chaine format(id, module);
    va_list args;
    va_start(args, id);
    FormatV(format, args);
    va_end(args);
}

void Chaine::FormatAfxString(uint32_t id, ...)
{
    Chaine format;
    format.LoadAfxString(id);
    va_list args;
    va_start(args, id);
    FormatV(format, args);
    va_end(args);
}

void Chaine::FormatSystemError(uint32_t code, ...)
{
    va_list args;
    va_start(args, code);
    const std::optional<std::string> text = win::FormatSystemMessage(code, 0, &args);
    va_end(args);
    if (text)
        Assign(text->data(), static_cast<uint32_t>(text->size()));
    else
        FormatResource(GetDllInstance(), kSystemErrorMessage, static_cast<int>(code));
}
