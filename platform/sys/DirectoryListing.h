#pragma once
// The files of one folder that a pattern "*.<extension>" finds, as FindFirstFileA and
// FindNextFileA list them, but in a fixed order: Linux returns a folder's entries in no
// order that a caller could rely on.
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The names (code page 1252) of the files of `windowsFolder` whose extension (after the last
// dot) is `extension` without case, sorted as the file system folds names, then byte by byte.
// Folders are left out, and so are names that code page 1252 cannot write, since no Windows
// path could reach them. A folder that cannot be read gives none.
std::vector<std::string> ListFiles(std::string_view windowsFolder, std::string_view extension);

} // namespace sys
