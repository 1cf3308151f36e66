#include "foundation/process/ELibraryHandle.h"

#include "foundation/files/ChaineFile.h"

ELibraryHandle::ELibraryHandle(const Chaine& name, bool inHostFolder)
    : m_name(inHostFolder ? JoinPath(GetHostDirectory(), name.GetFileName()) : name)
{
}

ELibraryHandle::~ELibraryHandle()
{
    if ((m_flags & kOwned) && m_module)
        sys::FreeLibrary(m_module);
}

bool ELibraryHandle::EnsureLoaded()
{
    if (!(m_flags & kOwned)) {
        m_module = sys::LoadLibrary(m_name.GetString());
        m_flags |= kOwned;
    }
    return m_module != nullptr;
}

sys::HMODULE ELibraryHandle::LoadModule()
{
    sys::HMODULE loaded = sys::LoadLibrary(m_name.GetString());
    // The load replaces the one held, which must not stay counted.
    if ((m_flags & kOwned) && m_module)
        sys::FreeLibrary(m_module);
    m_module = loaded;
    m_flags |= kOwned;
    return m_module;
}

bool ELibraryHandle::SetName(const Chaine& name)
{
    if (m_name.EqualsNoCase(name))
        return false;
    if ((m_flags & kOwned) && m_module)
        sys::FreeLibrary(m_module);
    m_module = nullptr;
    // A new name has not been tried yet: EnsureLoaded must load it.
    m_flags &= static_cast<uint8_t>(~kOwned);
    m_name = name;
    return true;
}

ELibraryHandle& ELibraryHandle::operator=(const Chaine& name)
{
    SetName(name);
    return *this;
}

ELibraryProc::ELibraryProc(const Chaine& function, const Chaine& library)
    : m_module(sys::LoadLibrary(library.GetString())), m_flags(kOwned)
{
    if (m_module)
        m_proc = sys::GetProcAddress(m_module, function.GetString());
}

ELibraryProc::ELibraryProc(const Chaine& function, sys::HMODULE module) : m_module(module)
{
    if (m_module)
        m_proc = sys::GetProcAddress(m_module, function.GetString());
}

ELibraryProc::~ELibraryProc()
{
    if ((m_flags & kOwned) && m_module)
        sys::FreeLibrary(m_module);
}

sys::HMODULE FindLoadedModule(const Chaine& name) { return sys::GetModuleHandle(name.GetString()); }
