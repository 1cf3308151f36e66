#pragma once
// Folder trees of the tools library.
#include <string_view>

// Creates the folder (Windows path) and every missing folder above it. True when the folder
// exists afterwards. The security attributes are accepted for the callers' sake; pass null.
bool RecurseCreateDirectory(std::string_view path, const void* security);
