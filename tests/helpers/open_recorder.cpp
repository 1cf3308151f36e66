// Stands in for the desktop's file opener: writes its current folder, then each argument it
// received, one per line, into the named pipe given by NUV_OPEN_RECORDER_PIPE.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* pipe = std::getenv("NUV_OPEN_RECORDER_PIPE");
    if (!pipe)
        return 2;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return 3;
    std::FILE* out = std::fopen(pipe, "wb");
    if (!out)
        return 4;
    std::fprintf(out, "%s\n", cwd);
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    return std::fclose(out) == 0 ? 0 : 5;
}
