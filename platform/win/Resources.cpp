#include "platform/win/Resources.h"

#include <atomic>

#include "platform/win/EngineResources.h"
#include "platform/win/EngineStrings.h"

namespace win {

void ResourceModule::Add(uint16_t type, uint16_t name, LANGID language, std::vector<uint8_t> bytes)
{
    Entry& e = m_entries[{type, name, language}];
    e.bytes = std::move(bytes);
    e.data = {e.bytes.data(), static_cast<uint32_t>(e.bytes.size())};
}

const ResourceData* ResourceModule::Find(uint16_t type, uint16_t name, LANGID language) const
{
    const auto it = m_entries.find({type, name, language});
    return it == m_entries.end() ? nullptr : &it->second.data;
}

const ResourceData* ResourceModule::FindDefault(uint16_t type, uint16_t name) const
{
    const LANGID thread = LangIdFromLcid(GetThreadLocale());
    const LANGID order[] = {0,
                            thread,
                            PrimaryLanguage(thread),
                            LangIdFromLcid(GetUserDefaultLCID()),
                            GetSystemDefaultLangID(),
                            1033};
    for (const LANGID language : order)
        if (const ResourceData* found = Find(type, name, language))
            return found;
    if (!Holds(type, name))
        return nullptr;
    return &m_entries.lower_bound({type, name, 0})->second.data;
}

bool ResourceModule::Holds(uint16_t type, uint16_t name) const
{
    const auto it = m_entries.lower_bound({type, name, 0});
    return it != m_entries.end() && std::get<0>(it->first) == type && std::get<1>(it->first) == name;
}

std::vector<LANGID> ResourceModule::Languages(uint16_t type, uint16_t name) const
{
    std::vector<LANGID> languages;
    for (auto it = m_entries.lower_bound({type, name, 0});
         it != m_entries.end() && std::get<0>(it->first) == type && std::get<1>(it->first) == name; ++it)
        languages.push_back(std::get<2>(it->first));
    return languages;
}

const ResourceModule* EngineModule()
{
    static const ResourceModule* module = [] {
        auto* m = new ResourceModule("nuvprn");
        for (std::size_t i = 0; i < kEngineStringBlockCount; ++i) {
            const EngineStringBlock& b = kEngineStringBlocks[i];
            m->Add(RT_STRING, b.name, b.language, std::vector<uint8_t>(b.bytes, b.bytes + b.size));
        }
        for (std::size_t i = 0; i < kEngineResourceCount; ++i) {
            const EngineResource& r = kEngineResources[i];
            const auto* bytes = reinterpret_cast<const uint8_t*>(r.text);
            m->Add(r.type, r.name, r.language, std::vector<uint8_t>(bytes, bytes + r.size));
        }
        return m;
    }();
    return module;
}

namespace {

std::atomic<const ResourceModule*> g_mainModule{nullptr};

const ResourceModule* EmptyMainModule()
{
    static const ResourceModule* module = new ResourceModule("host");
    return module;
}

} // namespace

const ResourceModule* MainModule()
{
    const ResourceModule* module = g_mainModule.load(std::memory_order_acquire);
    return module ? module : EmptyMainModule();
}

void SetMainModule(const ResourceModule* module) { g_mainModule.store(module, std::memory_order_release); }

const ResourceModule* FindResourceHandle(uint16_t name, uint16_t type)
{
    const ResourceModule* main = MainModule();
    if (main->Holds(type, name))
        return main;
    if (EngineModule()->Holds(type, name))
        return EngineModule();
    return main;
}

} // namespace win
