#pragma once
// The application's temporary folder: a folder named after the host's short name inside the
// process's private temporary folder, only the user's (mode 0700), and names for new files
// in it. Paths are Windows form. Folders are created with RecurseCreateDirectory
// (platform/hostlibs/DirectoryTree.h).
#include "foundation/strings/Chaine.h"

// With its trailing '\', created when missing; the process's temporary folder itself when the
// application's cannot be made private, empty when there is none.
Chaine GetTempAppDirectory();
// A path in that folder that no other call of any process gives: the prefix, the process id
// and a number. No file is created; callers add what follows (a number, an extension).
Chaine BuildTempAppPathName(const Chaine& prefix);
