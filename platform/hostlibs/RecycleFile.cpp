#include "platform/hostlibs/RecycleFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/sys/FileOperations.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"

namespace {

constexpr int kLocalAppData = 28;

bool MakePrivateFolder(const std::string& native)
{
    if (::mkdir(native.c_str(), 0700) == 0)
        return true;
    struct stat st{};
    return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string PercentEncoded(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out.append({'%', hex[c >> 4], hex[c & 0xF]});
    }
    return out;
}

std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// "name", then "title (2).ext", "title (3).ext", ...
std::string Candidate(const std::string& name, unsigned k)
{
    if (k < 2)
        return name;
    const std::size_t dot = name.rfind('.');
    const std::string title = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    return title + " (" + std::to_string(k) + ")" + ext;
}

} // namespace

bool RecycleFile(std::string_view path, uint32_t)
{
    const std::string source = sys::ResolvePath(path);
    struct stat st{};
    if (source.empty() || ::lstat(source.c_str(), &st) != 0)
        return false;
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(source, failure);
    const std::string name = absolute.filename().string();
    if (failure || name.empty() || name == "." || name == "..")
        return false;

    const std::string data = sys::SpecialFolder(kLocalAppData);
    if (data.empty())
        return false;
    const std::string dataNative = sys::ResolvePath(data);
    std::filesystem::create_directories(dataNative, failure);
    const std::string trash = dataNative + "/Trash";
    if (!MakePrivateFolder(trash) || !MakePrivateFolder(trash + "/files") || !MakePrivateFolder(trash + "/info"))
        return false;

    const std::string note = "[Trash Info]\nPath=" + PercentEncoded(absolute.string()) + "\nDeletionDate=" + Now() + "\n";
    constexpr uint32_t kErrorFileExists = 80;
    for (unsigned k = 1; k < 1000; ++k) {
        const std::string candidate = Candidate(name, k);
        const std::string info = trash + "/info/" + candidate + ".trashinfo";
        // The note claims the name: whoever writes it first owns the name in the trash.
        uint32_t error = 0;
        if (!sys::WriteNewFile(sys::FromNativePath(info), note, &error)) {
            if (error == kErrorFileExists)
                continue;
            return false;
        }
        const std::string target = trash + "/files/" + candidate;
        if (sys::MoveFile(path, sys::FromNativePath(target)))
            return true;
        ::unlink(info.c_str());
        // The name was free among the notes but taken among the files: try the next one.
        struct stat taken{};
        if (::lstat(target.c_str(), &taken) != 0)
            return false;
    }
    return false;
}
