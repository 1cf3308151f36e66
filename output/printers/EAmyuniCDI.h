#pragma once
// The PDF printer driver's control library, loaded at run time under the first of its file
// names that loads and refused below version 4 and at exactly 4.0.0. Each function is looked
// up by name on the first call that needs it and kept.
#include <atomic>
#include <cstdint>

#include "foundation/process/ELibraryHandle.h"
#include "output/printers/AmyuniFunctions.h"
#include "platform/gdi/DeviceContext.h"

enum class AmyuniSlot : uint32_t {
    DriverInit,
    DriverEnd,
    GetLastErrorMsg,
#define NUV_AMYUNI_SLOT(name, use, result, params, args) name,
    NUV_AMYUNI_FUNCTIONS(NUV_AMYUNI_SLOT)
#undef NUV_AMYUNI_SLOT
    Count
};

class EAmyuniCDI {
public:
    static constexpr uint32_t kSlotCount = 104;
    static_assert(static_cast<uint32_t>(AmyuniSlot::Count) <= kSlotCount);

    EAmyuniCDI();
    virtual ~EAmyuniCDI() = default;
    EAmyuniCDI(const EAmyuniCDI&) = delete;
    EAmyuniCDI& operator=(const EAmyuniCDI&) = delete;

    // The function of that slot, looked up once; null when the library or the function is missing.
    sys::FARPROC Resolve(AmyuniSlot slot);
    bool HasLibrary() const { return m_library.GetModule() != nullptr; }
    const Chaine& LibraryName() const { return m_library.GetName(); }

    static const char* SlotName(AmyuniSlot slot);

private:
    ELibraryHandle m_library;
    // Threads that fill a slot at once write the same address.
    std::atomic<sys::FARPROC> m_slots[kSlotCount] = {};
};
