#include "platform/sys/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace sys {

namespace {

bool IsRegularFile(int folderFd, const dirent* entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    struct stat st{};
    return ::fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::vector<std::string> ListFiles(std::string_view windowsFolder, std::string_view extension)
{
    std::vector<std::string> names;
    const std::string folder = ResolvePath(windowsFolder);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    const std::string wanted = FoldFileName(extension);
    // (folded name, name) so that the sort needs no folding of its own.
    std::vector<std::pair<std::string, std::string>> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string native(entry->d_name);
        const std::string name = win::Utf8ToCp1252(native);
        if (win::Cp1252ToUtf8(name) != native)
            continue;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || FoldFileName(std::string_view(name).substr(dot + 1)) != wanted)
            continue;
        if (!IsRegularFile(::dirfd(dir), entry))
            continue;
        found.emplace_back(FoldFileName(name), name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    names.reserve(found.size());
    for (auto& [folded, name] : found)
        names.push_back(std::move(name));
    return names;
}

} // namespace sys
