// Stands in for a version-control extraction: gives the owner write permission on the file
// named by its one argument. Exits 1 when it cannot.
#include <sys/stat.h>

int main(int argc, char** argv)
{
    struct stat st{};
    if (argc != 2 || ::stat(argv[1], &st) != 0)
        return 1;
    return ::chmod(argv[1], st.st_mode | S_IWUSR) == 0 ? 0 : 1;
}
