// Seeded fuzz loop for the path algebra: random paths of separators, drive colons, dots and
// names. NormalizePath must agree with the recursive definition it replaced (kept here as
// the oracle, on paths it handled soundly), again on its own result, keep the root, and never grow
// the path; CombinePath of an absolute path gives that path normalised; the parts of a
// path put back together give the path.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "foundation/files/ChaineFile.h"
#include "foundation/strings/Chaine.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The recursive definition: normalise the folder, then apply the last name.
Chaine Reference(const Chaine& path)
{
    if (path.IsBareRoot())
        return path;
    Chaine dir = path.GetDirectory();
    const Chaine name = path.GetFileName();
    const bool dot = name == ".";
    const bool dotDot = name == "..";
    if (dir.IsBareRoot() && path.IsAbsolutePath())
        return dot || dotDot ? dir : JoinPath(dir, name);
    if (!dir.IsEmpty())
        dir = Reference(dir);
    if (dir.IsEmpty() && !path.IsEmpty() && IsSeparator(path[0]))
        dir = "\\";
    if (dotDot && !dir.IsEmpty() && dir.GetFileName() != "..") {
        if (!dir.IsBareRoot())
            return dir.GetDirectory();
        if (IsSeparator(dir[dir.GetLength() - 1]))
            return dir;
    }
    return dot ? dir : JoinPath(dir, name);
}

// A UNC path with a server and no share lost one of its leading separators in the old
// definition; those are checked by the properties alone.
bool ServerWithoutShare(const Chaine& path)
{
    return path.GetLength() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
           path.GetRoot().IsEmpty();
}

std::string Fault(const char* what, const std::string& path, const Chaine& got)
{
    return std::string(what) + ": \"" + path + "\" gave \"" + got.GetString() + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 rng(2024);
    static const char* const pieces[] = {"\\", "/", "\\\\", ".", "..", ":", "C:", "a", "bc", "x.y", " ", "\xE9"};
    long rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::string text;
        const unsigned count = rng() % 12;
        for (unsigned i = 0; i < count; ++i)
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        const Chaine path(text.c_str());

        std::string fault;
        Chaine normal(path);
        normal.NormalizePath();
        Chaine again(normal);
        again.NormalizePath();
        if (!ServerWithoutShare(path) && !(normal == Reference(path)))
            fault = Fault("differs from the recursive definition", text, normal);
        else if (!ServerWithoutShare(normal) && !(again == Reference(normal)))
            fault = Fault("a normal path normalised again differs from the definition", text, again);
        else if (normal.GetLength() > path.GetLength() + 1)
            fault = Fault("grew", text, normal);
        else if (path.IsAbsolutePath() && !path.GetRoot().IsEmpty() && !(normal.GetRoot() == path.GetRoot()))
            fault = Fault("lost its root", text, normal);
        else if (ServerWithoutShare(path) && !(normal.Left(2) == "\\\\") && !(normal.Left(2) == path.Left(2)))
            fault = Fault("lost a UNC separator", text, normal);

        const Chaine base("C:\\base\\dir");
        if (fault.empty() && path.IsAbsolutePath() && !(base.GetCombinedPath(path) == normal))
            fault = Fault("an absolute path did not replace the folder", text, base.GetCombinedPath(path));

        Chaine root;
        Chaine rest;
        path.SplitRoot(root, rest);
        if (fault.empty() && !root.IsEmpty() && !(root + rest == path) && !(root == path + "\\"))
            fault = Fault("root and rest are not the path", text, root + "|" + rest);

        if (!fault.empty()) {
            std::fprintf(stderr, "path fault after %ld rounds: %s\n", rounds, fault.c_str());
            return 1;
        }
        ++rounds;
    }
    std::printf("fuzz_paths: %ld rounds\n", rounds);
    return 0;
}
