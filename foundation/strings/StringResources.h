#pragma once
// Reading string resources: the RT_STRING walk with its language fallbacks, into a
// UTF-16 buffer that converts to Chaine (code page 1252) at the end.
#include <cstdint>
#include <string>

#include "foundation/strings/Chaine.h"

namespace win {
class ResourceModule;
}

class WideResourceBuffer {
public:
    void Clear() { m_text.clear(); }
    bool IsEmpty() const { return m_text.empty(); }
    std::u16string& Writable() { return m_text; }
    // Characters without a code page 1252 form become '?'.
    Chaine ToChaine() const;

private:
    std::u16string m_text;
};

// A language of 0xFFFF asks for the system's default language search. True when a
// non-empty string was read; a missing block leaves the buffer untouched, a damaged or
// short one empties it. A null module is the host executable.
bool LoadStringResource(WideResourceBuffer& buffer, const win::ResourceModule* module, uint32_t id,
                        uint16_t language);
// Language 0 only.
bool LoadStringNeutral(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module);
// The current interface language, then (unless that is 0) the default search.
bool LoadStringCurrent(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module);
// The given language, then (unless it is 0) the default search.
bool LoadStringInLanguage(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module,
                          uint16_t language);

// The engine's own module, which holds its messages.
const win::ResourceModule* GetDllInstance();
