#include "platform/hostlibs/DirectoryTree.h"

#include <filesystem>
#include <system_error>

#include "platform/sys/PathMapping.h"

bool RecurseCreateDirectory(std::string_view path, const void*)
{
    // Existing folders are reached without case, as Windows would; the rest is created.
    const std::string native = sys::ResolvePath(path);
    if (native.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(native, error);
    return std::filesystem::is_directory(native, error);
}
