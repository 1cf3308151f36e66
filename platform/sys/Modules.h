#pragma once
// Dynamic libraries loaded at run time, found the way Windows names them. A library on disk
// is loaded by absolute path only (never searched for); the in-process module table holds
// stand-in libraries registered under a Windows file name, which every load of that file
// name reaches, whatever folder the name carries. Names are code page 1252 text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class Module;
using HMODULE = Module*;
using FARPROC = void (*)();

struct ModuleExport {
    std::string name;
    FARPROC proc;
};

// One more load of the library; null when it cannot be had. File names match without case,
// ".dll" assumed when the name has no extension.
HMODULE LoadLibrary(std::string_view name);
// Releases one load; the module goes when its last load is released.
bool FreeLibrary(HMODULE module);
// An exported function by its exact name; null when absent.
FARPROC GetProcAddress(HMODULE module, std::string_view procName);
// A module loaded at the moment, without adding a load; null when none. A name without a
// folder matches by file name, a path by the file it names.
HMODULE GetModuleHandle(std::string_view name);
// The module's path in Windows form (null: the executable); empty when unknown.
std::string GetModuleFileName(HMODULE module);

// Adds a stand-in library under a Windows file name; false when that name is registered.
bool RegisterModule(std::string_view fileName, std::vector<ModuleExport> exports);
// Removes it from the table; loads already made keep working until they are released.
bool UnregisterModule(std::string_view fileName);
// The version resource of a registered stand-in (it has no file to read one from): the two
// 32-bit halves of the fixed file version. False when the name is not registered.
bool SetModuleVersion(std::string_view fileName, uint32_t versionMs, uint32_t versionLs);
// The version a registered stand-in declares; false for a library on disk or none declared.
bool GetRegisteredVersion(HMODULE module, uint32_t& versionMs, uint32_t& versionLs);

} // namespace sys
