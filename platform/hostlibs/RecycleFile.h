#pragma once
// The recycle bin of the general utility library: files go to the user's trash folder
// ("Trash" under $XDG_DATA_HOME, as desktops keep it) with a note of where they came from
// and when, so that they can be put back.
#include <cstdint>
#include <string_view>

// Moves the file (Windows path) into the trash under a name of its own there; the flags are
// accepted for the callers' sake (pass 0). False, with the file where it was, when it cannot
// be moved.
bool RecycleFile(std::string_view path, uint32_t flags);
