#pragma once
// Extraction of a read-only model file from version control before it is loaded, by the two
// commands of "sszt.ini". The file is read from the engine's settings folder only, never
// from the model's own folder, so that whoever can drop a model cannot also name a command.
// Each command is split into arguments before "#p", "#f" and "#d" are filled in, and runs
// without a shell, within a time limit, its exit code checked.
#include <chrono>

#include "foundation/strings/Chaine.h"

class CZTSourceSafe {
public:
    // Only with developer option 0x2, a configuration naming the project and both commands,
    // and a model file that is read-only: -1 when that is not so (the load goes on as usual),
    // 0 when the user declined or the extraction failed (the load stops), 1 once extracted.
    static int ReadFromSourceSafe(const Chaine& path);

    // Runs one command in the model's folder: blanks separate its arguments and double quotes
    // group them ("" inside quotes is one quote). In every argument after the program, "#p"
    // becomes the project, "#f" the model's file name and "#d" its folder with a trailing
    // separator, in the system's native form. A filled value that starts with '-' or holds a
    // control character stops the command before it runs. True when the command ended within
    // the time limit with exit code 0; past the limit it is killed.
    static bool DoSourceSafeAction(const Chaine& command, const Chaine& project, const Chaine& path);

    // "sszt.ini" in the engine's settings folder; empty when there is none.
    static Chaine GetConfigPath();

    // Two minutes unless changed; returns the limit it replaces.
    static std::chrono::milliseconds SetTimeLimit(std::chrono::milliseconds limit);
};
