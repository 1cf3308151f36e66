#include "output/printers/EAmyuniCDI.h"

#include "toolslib/system/EFileVersion.h"

namespace {

// The control library's file names, newest first.
constexpr const char* kLibraryNames[] = {"CDIntf.dll", "CDIntf400.dll", "CDIntf300.dll", "CDIntf251.dll",
                                         "CDIntf250.dll"};

const char* const kSlotNames[] = {
    "DriverInit",
    "DriverEnd",
    "GetLastErrorMsg",
#define NUV_AMYUNI_NAME(name, use, result, params, args) #name,
    NUV_AMYUNI_FUNCTIONS(NUV_AMYUNI_NAME)
#undef NUV_AMYUNI_NAME
};
static_assert(std::size(kSlotNames) == static_cast<std::size_t>(AmyuniSlot::Count));

// Versions before 4 lack functions the engine calls, and 4.0.0 is known broken.
bool Accepted(const EFileVersion& v)
{
    return v.Major() >= 4 && !(v.Major() == 4 && v.Minor() == 0 && v.Release() == 0);
}

} // namespace

EAmyuniCDI::EAmyuniCDI()
{
    for (const char* name : kLibraryNames) {
        m_library.SetName(Chaine(name));
        if (m_library.EnsureLoaded())
            break;
    }
    if (!m_library.GetModule())
        return;
    EFileVersion version;
    if (!version.GetModuleVersion(m_library.GetModule()) || !Accepted(version)) {
        // Another name frees the module; trying it once leaves the loader without a library.
        m_library.SetName(Chaine());
        m_library.EnsureLoaded();
    }
}

sys::FARPROC EAmyuniCDI::Resolve(AmyuniSlot slot)
{
    const auto index = static_cast<std::size_t>(slot);
    if (index >= static_cast<std::size_t>(AmyuniSlot::Count))
        return nullptr;
    sys::FARPROC proc = m_slots[index].load(std::memory_order_acquire);
    if (proc || !m_library.GetModule())
        return proc;
    proc = sys::GetProcAddress(m_library.GetModule(), kSlotNames[index]);
    if (proc)
        m_slots[index].store(proc, std::memory_order_release);
    return proc;
}

const char* EAmyuniCDI::SlotName(AmyuniSlot slot)
{
    const auto index = static_cast<std::size_t>(slot);
    return index < std::size(kSlotNames) ? kSlotNames[index] : "";
}
