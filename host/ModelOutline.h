#pragma once
// The demo host's view of a model file: its sheets, sections, objects and variables.
#include <filesystem>

// Loads every model file (".zmd") of the folder and prints its outline; false when one does
// not load.
bool PrintModelOutlines(const std::filesystem::path& folder);
