// Stands in for a command that hangs: writes its process id to the file named by its one
// argument, then sleeps far longer than any test waits.
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc == 2) {
        if (std::FILE* out = std::fopen(argv[1], "wb")) {
            std::fprintf(out, "%d\n", static_cast<int>(::getpid()));
            std::fclose(out);
        }
    }
    ::sleep(60);
    return 0;
}
