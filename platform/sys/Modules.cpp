#include "platform/sys/Modules.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "platform/sys/CriticalSection.h"
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"

namespace sys {

class Module {
public:
    std::string key;        // folded file name, the way names are compared
    std::string path;       // Windows form: the file loaded, or the name registered
    std::string nativePath; // the real path of a library on disk
    void* library = nullptr;
    std::vector<ModuleExport> exports;
    int loads = 0;
    bool registered = false;
    bool hasVersion = false;
    uint32_t versionMs = 0;
    uint32_t versionLs = 0;
};

namespace {

struct Table {
    // Re-entrant: a library's initialisers may load other libraries while it is opened.
    CriticalSection lock;
    std::vector<std::unique_ptr<Module>> modules;
};

Table& TheTable()
{
    // Never destroyed: handles may be released by other statics at exit.
    static Table* table = new Table;
    return *table;
}

bool HasFolder(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

// The file name as Windows compares it: a trailing '.' means "no extension", none means ".dll".
std::string FileNameKey(std::string_view name)
{
    const std::size_t cut = name.find_last_of("\\/:");
    std::string file(cut == std::string_view::npos ? name : name.substr(cut + 1));
    if (!file.empty() && file.back() == '.')
        file.pop_back();
    else if (file.find('.') == std::string::npos)
        file += ".dll";
    return FoldFileName(file);
}

std::string RealPath(const std::string& nativePath)
{
    char buffer[PATH_MAX];
    return ::realpath(nativePath.c_str(), buffer) ? std::string(buffer) : std::string();
}

Module* Known(Table& t, HMODULE module)
{
    for (const auto& m : t.modules)
        if (m.get() == module)
            return m.get();
    return nullptr;
}

Module* Registered(Table& t, const std::string& key)
{
    for (const auto& m : t.modules)
        if (m->registered && m->key == key)
            return m.get();
    return nullptr;
}

void Forget(Table& t, Module* module)
{
    t.modules.erase(std::find_if(t.modules.begin(), t.modules.end(),
                                 [module](const auto& m) { return m.get() == module; }));
}

} // namespace

HMODULE LoadLibrary(std::string_view name)
{
    if (name.empty())
        return nullptr;
    Table& t = TheTable();
    SingleLock guard(t.lock);
    if (Module* m = Registered(t, FileNameKey(name))) {
        ++m->loads;
        return m;
    }
    // A relative name would be searched for: only a library named by its full path is opened.
    const std::string native = ResolvePath(name);
    if (native.empty() || native[0] != '/')
        return nullptr;
    void* library = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    for (const auto& m : t.modules) {
        if (m->library == library) {
            ++m->loads; // dlopen counted this load too
            return m.get();
        }
    }
    auto m = std::make_unique<Module>();
    m->nativePath = RealPath(native);
    m->path = FromNativePath(m->nativePath.empty() ? native : m->nativePath);
    m->key = FileNameKey(m->path);
    m->library = library;
    m->loads = 1;
    t.modules.push_back(std::move(m));
    return t.modules.back().get();
}

bool FreeLibrary(HMODULE module)
{
    Table& t = TheTable();
    SingleLock guard(t.lock);
    Module* m = Known(t, module);
    if (!m || m->loads == 0)
        return false;
    --m->loads;
    if (m->library)
        ::dlclose(m->library);
    if (m->loads == 0 && !m->registered)
        Forget(t, m);
    return true;
}

FARPROC GetProcAddress(HMODULE module, std::string_view procName)
{
    Table& t = TheTable();
    SingleLock guard(t.lock);
    const Module* m = Known(t, module);
    if (!m || m->loads == 0)
        return nullptr;
    if (m->library) {
        void* symbol = ::dlsym(m->library, std::string(procName).c_str());
        return reinterpret_cast<FARPROC>(symbol);
    }
    for (const ModuleExport& e : m->exports)
        if (e.name == procName)
            return e.proc;
    return nullptr;
}

HMODULE GetModuleHandle(std::string_view name)
{
    if (name.empty())
        return nullptr;
    Table& t = TheTable();
    SingleLock guard(t.lock);
    const std::string key = FileNameKey(name);
    const std::string real = HasFolder(name) ? RealPath(ResolvePath(name)) : std::string();
    for (const auto& m : t.modules) {
        if (m->loads == 0)
            continue;
        const bool byName = m->registered || !HasFolder(name);
        if (byName ? m->key == key : (!real.empty() && m->nativePath == real))
            return m.get();
    }
    return nullptr;
}

std::string GetModuleFileName(HMODULE module)
{
    if (!module)
        return ExecutablePath();
    Table& t = TheTable();
    SingleLock guard(t.lock);
    const Module* m = Known(t, module);
    return m ? m->path : std::string();
}

bool RegisterModule(std::string_view fileName, std::vector<ModuleExport> exports)
{
    if (fileName.empty())
        return false;
    Table& t = TheTable();
    SingleLock guard(t.lock);
    const std::string key = FileNameKey(fileName);
    if (Registered(t, key))
        return false;
    auto m = std::make_unique<Module>();
    m->key = key;
    m->path = std::string(fileName);
    m->exports = std::move(exports);
    m->registered = true;
    t.modules.push_back(std::move(m));
    return true;
}

bool UnregisterModule(std::string_view fileName)
{
    Table& t = TheTable();
    SingleLock guard(t.lock);
    Module* m = Registered(t, FileNameKey(fileName));
    if (!m)
        return false;
    m->registered = false;
    if (m->loads == 0)
        Forget(t, m);
    return true;
}

bool SetModuleVersion(std::string_view fileName, uint32_t versionMs, uint32_t versionLs)
{
    Table& t = TheTable();
    SingleLock guard(t.lock);
    Module* m = Registered(t, FileNameKey(fileName));
    if (!m)
        return false;
    m->hasVersion = true;
    m->versionMs = versionMs;
    m->versionLs = versionLs;
    return true;
}

bool GetRegisteredVersion(HMODULE module, uint32_t& versionMs, uint32_t& versionLs)
{
    Table& t = TheTable();
    SingleLock guard(t.lock);
    const Module* m = Known(t, module);
    if (!m || m->library || !m->hasVersion)
        return false;
    versionMs = m->versionMs;
    versionLs = m->versionLs;
    return true;
}

} // namespace sys
