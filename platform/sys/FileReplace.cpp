#include "platform/sys/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/sys/PathMapping.h"
#include "platform/sys/Process.h"
#include "platform/codepages/CodePages.h"

namespace sys {
namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file "<target>.<hex>.tmp" beside the target, created exclusively; -1 when none.
int CreateBeside(const std::string& target, std::string& tempPath)
{
    std::random_device seed;
    const unsigned start = seed();
    for (unsigned k = 0; k < 64; ++k) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08X.tmp", start + k);
        tempPath = target + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The folder's entries reach the disk, so a rename or link just made survives a crash.
// Only an input/output error says the new name may be lost; a file system that cannot
// sync a folder (EINVAL) has nothing more to do.
bool SyncFolderOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = ::fsync(fd) == 0 || errno != EIO;
    ::close(fd);
    return ok;
}

bool Fail(uint32_t* error, int errnoValue)
{
    if (error)
        *error = WindowsErrorFromErrno(errnoValue);
    return false;
}

// Writes the bytes to a temporary file beside the target, then `publish` puts it in place.
template <class Publish>
bool WriteThroughTemp(const std::string& target, std::string_view bytes, const struct stat* old, uint32_t* error,
                      Publish publish)
{
    std::string tempPath;
    const int fd = CreateBeside(target, tempPath);
    if (fd < 0)
        return Fail(error, errno);
    bool ok = WriteAll(fd, bytes);
    // The replacement keeps the permissions of the file it replaces.
    if (ok && old)
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && !publish(tempPath)) {
        ok = false;
        failure = errno;
    }
    ::unlink(tempPath.c_str());
    if (ok && !SyncFolderOf(target)) {
        ok = false;
        failure = EIO;
    }
    return ok ? true : Fail(error, failure);
}

} // namespace

bool WriteWholeFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error)
{
    return WriteWholeNativeFile(ResolvePath(windowsPath), bytes, error);
}

bool WriteWholeNativeFile(const std::string& nativePath, std::string_view bytes, uint32_t* error)
{
    std::string target = nativePath;
    if (target.empty() || target.back() == '/')
        return Fail(error, EINVAL);
    // A rename over a symbolic link would replace the link and leave the file it names as it
    // was: the file named is written instead, through a temporary file beside it. A link
    // that names nothing is refused.
    if (struct stat entry{}; ::lstat(target.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        char* real = ::realpath(target.c_str(), nullptr);
        if (!real)
            return Fail(error, errno);
        target = real;
        std::free(real);
    }
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0))
        return Fail(error, EACCES);
    return WriteThroughTemp(target, bytes, exists ? &old : nullptr, error, [&](const std::string& temp) {
        return ::rename(temp.c_str(), target.c_str()) == 0;
    });
}

bool ReplaceWholeFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error)
{
    const std::string target = ResolvePath(windowsPath);
    if (target.empty() || target.back() == '/')
        return Fail(error, EINVAL);
    struct stat old{};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    const bool link = exists && S_ISLNK(old.st_mode);
    if (exists && !link && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0))
        return Fail(error, EACCES);
    // rename() replaces the link itself; the file it named is never opened.
    return WriteThroughTemp(target, bytes, exists && !link ? &old : nullptr, error, [&](const std::string& temp) {
        return ::rename(temp.c_str(), target.c_str()) == 0;
    });
}

std::vector<std::string> LeftTemporaries(const std::string& nativePath)
{
    const std::size_t slash = nativePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash == 0 ? 1 : slash);
    const std::string prefix = FoldFileName(win::Utf8ToCp1252(nativePath.substr(slash + 1))) + '.';
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = win::Utf8ToCp1252(entry->d_name);
        // The suffix CreateBeside writes: '.', eight upper-case hexadecimal digits, ".tmp".
        if (name.size() != prefix.size() + 12 || FoldFileName(name.substr(0, prefix.size())) != prefix ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size(), 8);
        if (digits.find_first_not_of("0123456789ABCDEF") == std::string_view::npos)
            found.push_back((slash == std::string::npos ? std::string() : nativePath.substr(0, slash + 1)) + entry->d_name);
    }
    ::closedir(dir);
    return found;
}

bool WriteNewFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error)
{
    const std::string target = ResolvePath(windowsPath);
    if (target.empty() || target.back() == '/')
        return Fail(error, EINVAL);
    struct stat old{};
    if (::lstat(target.c_str(), &old) == 0)
        return Fail(error, EEXIST);
    // A link fails when the name has been taken meanwhile; the temporary name goes after.
    return WriteThroughTemp(target, bytes, nullptr, error, [&](const std::string& temp) {
        return ::link(temp.c_str(), target.c_str()) == 0;
    });
}

} // namespace sys
