#pragma once
// The boundary between the engine's Windows paths (code page 1252, '\' separators, drives and
// UNC names) and POSIX paths (UTF-8, '/'). Stored models and data name files as Windows
// would, so a name that does not exist as written is looked up without case in its folder.
#include <string>
#include <string_view>

namespace sys {

// Separators become '/', the text becomes UTF-8; a drive prefix is dropped ("C:\x" is "/x",
// "C:x" is "x") and a UNC path "\\server\share\x" becomes "/server/share/x".
std::string ToNativePath(std::string_view windowsPath);

// The reverse: '/' becomes '\' and the text code page 1252 (other characters become '?').
std::string FromNativePath(std::string_view nativePath);

// ToNativePath, then every component that is missing as written is replaced by the entry of
// its folder that matches it without case (the first in byte order when several do). The
// components after the first one that matches nothing are kept as written.
std::string ResolvePath(std::string_view windowsPath);

// The same for a native path (UTF-8, '/').
std::string ResolveNativePath(std::string_view nativePath);

// A file name folded the way the Windows file system compares names: the letters of code
// page 1252 to upper case.
std::string FoldFileName(std::string_view name);
bool SameFileName(std::string_view a, std::string_view b);

} // namespace sys
