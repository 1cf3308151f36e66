// Stands in for the designer and for any started program whose arguments a test checks:
// writes its current folder, then each argument it received, one per line, to the file
// named by NUV_FAKE_DESIGNER_LOG. The file appears whole (written aside, then renamed).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* log = std::getenv("NUV_FAKE_DESIGNER_LOG");
    if (!log)
        return 2;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return 3;
    const std::string temp = std::string(log) + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return 4;
    std::fprintf(out, "%s\n", cwd);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    if (std::fclose(out) != 0 || std::rename(temp.c_str(), log) != 0)
        return 5;
    return 0;
}
