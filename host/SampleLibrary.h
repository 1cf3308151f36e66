#pragma once
// The demo host's model library: the samples folder as its master folder, with the plan.
#include <filesystem>

// Opens the library on the folder, lists its models and loads the sample invoice model by
// family and name; false when the plan or the model does not load.
bool OpenSampleLibrary(const std::filesystem::path& folder);
