#include "foundation/process/EInitInfos.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

int AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

} // namespace

EInitObjectID::EInitObjectID(const char* sourceName, int line)
{
    const char* name = sourceName ? sourceName : "";
    if (line != 0)
        std::snprintf(text, sizeof text, "%.*s(%.6d)", 55, name, line);
    else
        std::snprintf(text, sizeof text, "%.*s", 63, name);
}

// Folds to lower case as the C library's case-insensitive comparison does, so that '_'
// sorts before the letters.
int EInitObjectID::Compare(const EInitObjectID& other) const
{
    for (std::size_t i = 0; i < sizeof text; ++i) {
        const int a = AsciiLower(static_cast<unsigned char>(text[i]));
        const int b = AsciiLower(static_cast<unsigned char>(other.text[i]));
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
    return 0;
}

EInitInfos::EInitInfos(Callback callback, void* object, const char* sourceName, const char* dependencies, int line)
    : callback(callback), object(object), id(sourceName, line), dependencies(dependencies ? dependencies : "")
{
}

bool EInitInfos::Register() const { return EInitRegistry::Instance().Register(*this); }

EInitRegistry& EInitRegistry::Instance()
{
    static EInitRegistry registry;
    return registry;
}

EInitRegistry::~EInitRegistry() { Teardown(4); }

bool EInitRegistry::Register(const EInitInfos& infos)
{
    sys::SingleLock guard(m_lock);
    const unsigned before = m_records.Size();
    const int i = m_records.Find(infos.id, kFindOrAdd);
    if (m_records.Size() == before)
        return false;
    EInitInfos& stored = m_records[static_cast<unsigned>(i)].value;
    stored = infos;
    stored.flags &= ~EInitInfos::kOrdered;
    return true;
}

// Depth first, dependencies before their dependents. A record being visited is not
// entered again, so a cycle of dependencies ends instead of recursing for ever.
void EInitRegistry::Visit(unsigned index, std::vector<bool>& visiting)
{
    if ((m_records[index].value.flags & EInitInfos::kOrdered) || visiting[index])
        return;
    visiting[index] = true;
    const Chaine dependencies = m_records[index].value.dependencies;
    const char* p = dependencies.GetString();
    while (*p) {
        const char* end = std::strchr(p, ';');
        const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n > 0) {
            const Chaine name(p, static_cast<int>(n));
            const int dependency = m_records.Find(EInitObjectID(name.GetString(), 0));
            if (dependency >= 0)
                Visit(static_cast<unsigned>(dependency), visiting);
        }
        p += end ? n + 1 : n;
    }
    m_records[index].value.flags |= EInitInfos::kOrdered;
    m_order.Add(m_records.KeyAt(index));
}

bool EInitRegistry::Teardown(int level)
{
    std::vector<std::pair<EInitInfos::Callback, void*>> calls;
    {
        sys::SingleLock guard(m_lock);
        if (m_level >= level)
            return true;
        m_level = level;
        std::vector<bool> visiting(m_records.Size(), false);
        for (unsigned i = 0; i < m_records.Size(); ++i)
            Visit(i, visiting);
        for (unsigned i = m_order.Size(); i-- > 0;) {
            const int r = m_records.Find(m_order.GetAt(i));
            if (r >= 0) {
                const EInitInfos& infos = m_records[static_cast<unsigned>(r)].value;
                if (infos.callback)
                    calls.emplace_back(infos.callback, infos.object);
            }
        }
    }
    // Callbacks run outside the lock: a destructor may touch another static.
    bool ok = true;
    for (const auto& [callback, object] : calls)
        ok = callback(level, object) && ok;
    return ok;
}
