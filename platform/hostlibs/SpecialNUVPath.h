#pragma once
// The host's special folders of the general utility library, by number: where the host keeps
// its models, formats and programs. They lie under the host's data folder ("nuvprn" under
// $XDG_DATA_HOME), but for the programs folder, which is the host executable's own.
// Paths are Windows form, without trailing separator.
#include <string>

namespace SpecialNUVPath {

enum Action {
    kAsIs = 0,    // the path, whether the folder exists or not
    kCreate = 1,  // the folder is created when missing
};

enum Folder {
    kMasterModels = 9,   // the supplied models and the plan
    kModels = 10,        // the host's own models
    kMasterFormats = 13,
    kFormats = 14,
    kPrograms = 22,
};

// The folders of earlier versions, numbered apart.
enum class Legacy { kModels = 2 };

// Empty for a number that names no folder.
std::string Get(int folder, int action);
std::string Get(Legacy folder, int action);

} // namespace SpecialNUVPath
