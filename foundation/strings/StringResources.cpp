#include "foundation/strings/StringResources.h"

#include <algorithm>

#include "platform/codepages/CodePages.h"
#include "platform/win/Resources.h"

Chaine WideResourceBuffer::ToChaine() const
{
    const std::string text = win::Utf16ToCp1252(m_text, '?');
    return Chaine(text.data(), static_cast<int>(text.size()));
}

bool LoadStringResource(WideResourceBuffer& buffer, const win::ResourceModule* module, uint32_t id,
                        uint16_t language)
{
    if (!module)
        module = win::MainModule();
    const auto block = static_cast<uint16_t>((id >> 4) + 1);
    const unsigned index = id & 15;
    const win::ResourceData* found = language == win::kDefaultLanguageSearch
                                         ? module->FindDefault(win::RT_STRING, block)
                                         : module->Find(win::RT_STRING, block, language);
    if (!found)
        return false;
    buffer.Clear();
    const uint32_t units = found->size / 2; // 16-bit units; an odd last byte is ignored
    auto unit = [found](uint32_t i) {
        return static_cast<char16_t>(found->bytes[2 * i] | (found->bytes[2 * i + 1] << 8));
    };
    uint32_t at = 0;
    for (unsigned entry = 0; entry < index; ++entry) {
        if (at >= units)
            return false;
        at += 1 + unit(at);
    }
    if (at >= units)
        return false;
    const uint32_t count = std::min<uint32_t>(unit(at), units - at - 1);
    std::u16string& text = buffer.Writable();
    for (uint32_t i = 0; i < count; ++i)
        text.push_back(unit(at + 1 + i));
    return count > 0;
}

bool LoadStringNeutral(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module)
{
    return LoadStringResource(buffer, module, id, 0);
}

bool LoadStringInLanguage(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module,
                          uint16_t language)
{
    if (LoadStringResource(buffer, module, id, language))
        return true;
    return language != 0 && LoadStringResource(buffer, module, id, win::kDefaultLanguageSearch);
}

const win::ResourceModule* GetDllInstance() { return win::EngineModule(); }
