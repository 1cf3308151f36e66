#pragma once
// Path functions that are not members of a string: joining two parts, and the path and
// folder of the host executable.
#include <string>
#include <string_view>

#include "foundation/strings/Chaine.h"

// directory + '\' + name, with one separator between them (none added after ':').
Chaine JoinPath(const Chaine& directory, const Chaine& name);
// "." and ".." resolved; what Chaine::NormalizePath gives. Linear in the length of the path.
std::string NormalizedPath(std::string_view path);

// The host executable's full path and its folder, each computed once.
Chaine GetHostPath();
Chaine GetHostDirectory();
