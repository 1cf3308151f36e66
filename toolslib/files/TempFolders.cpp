#include "toolslib/files/TempFolders.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/process/AppIdentity.h"
#include "platform/sys/Folders.h"
#include "platform/sys/NamedObjects.h"
#include "platform/sys/PathMapping.h"

namespace {

// What may appear in a folder or file name; the rest becomes '_'.
std::string FileNamePart(const Chaine& text)
{
    std::string part;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        part += (std::isalnum(c) || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    }
    return part;
}

// A folder only the user reaches: created so, or an existing real folder made so.
bool MakePrivateFolder(const std::string& native)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directory(native, error);
    const fs::file_status status = fs::symlink_status(native, error);
    if (error || !fs::is_directory(status))
        return false;
    fs::permissions(native, fs::perms::owner_all, fs::perm_options::replace, error);
    return !error;
}

} // namespace

Chaine GetTempAppDirectory()
{
    const std::string base = sys::TempDirectory();
    if (base.empty())
        return Chaine();
    std::string name = FileNamePart(GetAppShortName());
    if (name.empty())
        name = "nuvprn";
    const std::string folder = base + name;
    const std::string chosen = MakePrivateFolder(sys::ToNativePath(folder)) ? folder + '\\' : base;
    return Chaine(chosen.data(), static_cast<int>(chosen.size()));
}

Chaine BuildTempAppPathName(const Chaine& prefix)
{
    static std::atomic<uint32_t> counter{0};
    const Chaine folder = GetTempAppDirectory();
    if (folder.IsEmpty())
        return Chaine();
    char tail[40];
    std::snprintf(tail, sizeof tail, "%lX_%X_", static_cast<unsigned long>(sys::CurrentProcessId()),
                  counter.fetch_add(1, std::memory_order_relaxed));
    const std::string name = FileNamePart(prefix) + tail;
    return folder + Chaine(name.data(), static_cast<int>(name.size()));
}
