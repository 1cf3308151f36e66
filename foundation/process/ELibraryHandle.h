#pragma once
// A dynamic library loaded on demand, and one of its functions looked up by name, for the
// optional system functions and outside libraries the engine calls without importing them.
// Each is used by one thread, or under its owner's lock.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "platform/sys/Modules.h"

class ELibraryHandle {
public:
    ELibraryHandle() = default;
    // With `inHostFolder`, the library beside the host executable that has the name's file
    // name. Nothing is loaded yet.
    explicit ELibraryHandle(const Chaine& name, bool inHostFolder = false);
    ~ELibraryHandle();
    ELibraryHandle(const ELibraryHandle&) = delete;
    ELibraryHandle& operator=(const ELibraryHandle&) = delete;

    // Loads on the first call only, even when that load fails; whether a module is held.
    bool EnsureLoaded();
    // Loads on every call; the module, null when it cannot be loaded.
    sys::HMODULE LoadModule();
    // A name that differs other than in case frees an owned module and is taken: true.
    bool SetName(const Chaine& name);
    ELibraryHandle& operator=(const Chaine& name);

    const Chaine& GetName() const { return m_name; }
    sys::HMODULE GetModule() const { return m_module; }

private:
    static constexpr uint8_t kOwned = 1;

    Chaine m_name;
    sys::HMODULE m_module = nullptr;
    uint8_t m_flags = 0;
};

class ELibraryProc {
public:
    // Loads the library (owned) and looks the function up.
    ELibraryProc(const Chaine& function, const Chaine& library);
    // Looks the function up in a module already loaded, which stays the caller's.
    ELibraryProc(const Chaine& function, sys::HMODULE module);
    ~ELibraryProc();
    ELibraryProc(const ELibraryProc&) = delete;
    ELibraryProc& operator=(const ELibraryProc&) = delete;

    bool IsValid() const { return m_proc != nullptr; }
    sys::FARPROC GetProc() const { return m_proc; }
    // The entry point as the function type the caller knows it by.
    template <typename Function>
    Function As() const { return reinterpret_cast<Function>(m_proc); }

private:
    static constexpr uint8_t kOwned = 1;

    sys::FARPROC m_proc = nullptr;
    sys::HMODULE m_module = nullptr;
    uint8_t m_flags = 0;
};

// The module of that name when it is loaded in the process already, else null; never loads.
sys::HMODULE FindLoadedModule(const Chaine& name);
