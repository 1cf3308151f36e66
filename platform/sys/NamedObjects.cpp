#include "platform/sys/NamedObjects.h"

#include <map>
#include <mutex>
#include <unistd.h>

namespace sys {

namespace {

struct Table {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<CriticalSection>> mutexes;
    std::map<std::string, std::weak_ptr<unsigned char[]>> mappings;
    std::map<std::string, std::size_t> mappingSizes;
};

Table& TheTable()
{
    // Never destroyed: handles may be closed by other statics at exit.
    static Table* table = new Table;
    return *table;
}

} // namespace

NamedMutex NamedObjects::CreateMutex(const std::string& name)
{
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    if (auto existing = t.mutexes[name].lock())
        return existing;
    auto created = std::make_shared<CriticalSection>();
    t.mutexes[name] = created;
    return created;
}

NamedMapping NamedObjects::CreateMapping(const std::string& name, std::size_t size)
{
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    NamedMapping m;
    if (auto existing = t.mappings[name].lock()) {
        m.m_bytes = existing;
        m.m_size = t.mappingSizes[name];
        return m;
    }
    m.m_bytes = std::shared_ptr<unsigned char[]>(new unsigned char[size]());
    m.m_size = size;
    t.mappings[name] = m.m_bytes;
    t.mappingSizes[name] = size;
    return m;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

} // namespace sys
