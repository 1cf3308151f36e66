#pragma once
// The folders Windows names for a program: its own executable, the temporary folder, the
// shell's special folders and the Windows folder, mapped to their Linux counterparts.
// Every path here is Windows form (code page 1252, '\' separators).
#include <string>
#include <string_view>

namespace sys {

// The full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();

// The process's temporary folder with its trailing '\': a private folder (mode 0700, ours)
// under $TMPDIR or /tmp, created when missing. Empty when none can be had.
std::string TempDirectory();

// The private folder under a native base folder: "nuvprn-<uid>" when it is a real folder
// owned by this user with no access for others (created so when missing), else a new
// folder of a unique name. Native path without trailing '/', empty on failure.
std::string PrivateTempFolder(const std::string& nativeBase);

// Creates a new empty file "<pre><hhhh>.tmp" with exclusive creation in `folder`: <pre> is
// the first three characters of the prefix that can appear in a file name, <hhhh> four
// hexadecimal digits. Returns its path, empty when no name could be created.
std::string CreateTempFile(std::string_view folder, std::string_view prefix);

// Shell folders by CSIDL: 5 documents (XDG user folder), 26 roaming application data
// ($XDG_CONFIG_HOME), 28 local application data ($XDG_DATA_HOME), 35 common application
// data (the first of $XDG_DATA_DIRS). Empty for any other number.
std::string SpecialFolder(int csidl);

// The engine's own settings folder, per user: "nuvprn" under $XDG_CONFIG_HOME. Only the user
// can write there, so what it holds is trusted configuration. Empty when there is no home.
std::string ConfigurationFolder();

// The Windows folder: the system-wide configuration folder, or the user's configuration
// folder for `perUser`.
std::string WindowsDirectory(bool perUser);

} // namespace sys
