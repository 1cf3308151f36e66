#include "platform/sys/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "platform/sys/Environment.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace sys {

namespace {

bool IsAbsoluteNative(const std::string& path) { return !path.empty() && path[0] == '/'; }

// An environment value as a native path; empty when unset or not absolute.
std::string NativeVariable(const char* name)
{
    const auto value = GetEnvironmentVariable(name);
    if (!value)
        return {};
    std::string path = win::Cp1252ToUtf8(*value);
    return IsAbsoluteNative(path) ? path : std::string();
}

bool IsFolder(const std::string& nativePath)
{
    struct stat st{};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder()
{
    std::string home = NativeVariable("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(4096);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        home = found->pw_dir;
    return IsAbsoluteNative(home) ? home : std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else its default under home.
std::string XdgFolder(const char* variable, const char* underHome)
{
    std::string folder = NativeVariable(variable);
    if (!folder.empty())
        return folder;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + underHome;
}

// XDG_DOCUMENTS_DIR as the user's "user-dirs.dirs" declares it: "$HOME/..." or absolute.
std::string DeclaredDocumentsFolder(const std::string& home)
{
    const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty())
        return {};
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0 && !home.empty())
            value = home + value.substr(5);
        return IsAbsoluteNative(value) ? value : std::string();
    }
    return {};
}

std::string DocumentsFolder()
{
    std::string folder = NativeVariable("XDG_DOCUMENTS_DIR");
    if (!folder.empty())
        return folder;
    const std::string home = HomeFolder();
    folder = DeclaredDocumentsFolder(home);
    if (!folder.empty())
        return folder;
    return home.empty() ? std::string() : home + "/Documents";
}

std::string CommonDataFolder()
{
    const auto dirs = GetEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs) {
        const std::string list = win::Cp1252ToUtf8(*dirs);
        const std::string first = list.substr(0, list.find(':'));
        if (IsAbsoluteNative(first))
            return first;
    }
    return "/usr/local/share";
}

std::string WindowsForm(const std::string& nativePath)
{
    return nativePath.empty() ? std::string() : FromNativePath(nativePath);
}

bool AllowedInFileName(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
}

} // namespace

std::string ExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return FromNativePath(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string PrivateTempFolder(const std::string& nativeBase)
{
    const std::string folder = nativeBase + "/nuvprn-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        // Someone else's folder, a link or a folder others can enter is never used.
        struct stat st{};
        if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0)
            return folder;
    }
    std::string pattern = nativeBase + "/nuvprn-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

std::string TempDirectory()
{
    std::string base = NativeVariable("TMPDIR");
    if (base.empty() || !IsFolder(base))
        base = "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string folder = PrivateTempFolder(base == "/" ? std::string() : base);
    return folder.empty() ? std::string() : FromNativePath(folder) + '\\';
}

std::string CreateTempFile(std::string_view folder, std::string_view prefix)
{
    std::string pre;
    for (char c : prefix) {
        if (pre.size() == 3)
            break;
        if (AllowedInFileName(c))
            pre += c;
    }
    std::string windowsFolder(folder);
    if (!windowsFolder.empty() && windowsFolder.back() != '\\' && windowsFolder.back() != '/')
        windowsFolder += '\\';
    std::string nativeFolder = ResolvePath(windowsFolder);
    if (nativeFolder.empty())
        nativeFolder = "./";
    else if (nativeFolder.back() != '/')
        nativeFolder += '/';

    std::random_device seed;
    const unsigned start = seed() & 0xFFFFu;
    for (unsigned k = 0; k < 0x10000u; ++k) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", (start + k) & 0xFFFFu);
        const std::string name = pre + digits + ".tmp";
        const std::string path = nativeFolder + win::Cp1252ToUtf8(name);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            return windowsFolder + name;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

std::string SpecialFolder(int csidl)
{
    switch (csidl) {
    case 5: return WindowsForm(DocumentsFolder());
    case 26: return WindowsForm(XdgFolder("XDG_CONFIG_HOME", ".config"));
    case 28: return WindowsForm(XdgFolder("XDG_DATA_HOME", ".local/share"));
    case 35: return WindowsForm(CommonDataFolder());
    default: return {};
    }
}

std::string ConfigurationFolder()
{
    const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : FromNativePath(config + "/nuvprn");
}

std::string WindowsDirectory(bool perUser)
{
    if (perUser)
        return WindowsForm(XdgFolder("XDG_CONFIG_HOME", ".config"));
    return WindowsForm("/etc");
}

} // namespace sys
