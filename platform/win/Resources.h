#pragma once
// Module resources as the engine reads them (the HMODULE side of FindResourceEx and
// friends): resources by type, number and language, the default language search, the
// engine's own module with its compiled string tables, the host executable's module
// and the resource chain that MFC walks to find a string block.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win/Locale.h"

namespace win {

constexpr uint16_t RT_STRING = 6;
constexpr LANGID kDefaultLanguageSearch = 0xFFFF;

struct ResourceData {
    const uint8_t* bytes;
    uint32_t size;
};

// One module's resources. Fill it before it is shared with other threads; it is then
// only read.
class ResourceModule {
public:
    explicit ResourceModule(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }

    void Add(uint16_t type, uint16_t name, LANGID language, std::vector<uint8_t> bytes);

    // The resource in exactly that language, null when absent.
    const ResourceData* Find(uint16_t type, uint16_t name, LANGID language) const;
    // The system's default search: neutral, the thread's language, its primary language,
    // the user and system default languages, US English, then the lowest language held.
    const ResourceData* FindDefault(uint16_t type, uint16_t name) const;
    bool Holds(uint16_t type, uint16_t name) const;
    // The languages held for one resource, in ascending order (EnumResourceLanguages).
    std::vector<LANGID> Languages(uint16_t type, uint16_t name) const;

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        ResourceData data;
    };
    std::string m_name;
    std::map<std::tuple<uint16_t, uint16_t, LANGID>, Entry> m_entries;
};


// The engine's own module: the string tables compiled into the library.
const ResourceModule* EngineModule();
// The host executable's module; empty unless the host (or a test) installed one.
const ResourceModule* MainModule();
// Installs the host executable's module; null restores the empty one.
void SetMainModule(const ResourceModule* module);
// AfxFindResourceHandle: the first module of the chain (executable, then engine) that
// holds the resource in any language; the executable when none does.
const ResourceModule* FindResourceHandle(uint16_t name, uint16_t type);

} // namespace win
