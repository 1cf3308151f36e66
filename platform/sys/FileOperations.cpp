#include "platform/sys/FileOperations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/Process.h"

namespace sys {

namespace {

bool Fail(uint32_t* error, int errnoValue)
{
    if (error)
        *error = WindowsErrorFromErrno(errnoValue);
    return false;
}

bool ReadWhole(std::string_view path, std::string& bytes, uint32_t* error)
{
    errno = 0;
    FileHandle file = FileHandle::OpenForReading(path);
    if (!file.IsOpen())
        return Fail(error, errno ? errno : ENOENT);
    const std::optional<uint64_t> size = file.Size();
    if (!size || *size > bytes.max_size())
        return Fail(error, EFBIG);
    bytes.resize(static_cast<std::size_t>(*size));
    const std::optional<std::size_t> read = file.Read(bytes.data(), bytes.size());
    if (!read || *read != bytes.size())
        return Fail(error, EIO);
    return true;
}

} // namespace

bool CopyFile(std::string_view from, std::string_view to, uint32_t* error)
{
    std::string bytes;
    return ReadWhole(from, bytes, error) && WriteWholeFile(to, bytes, error);
}

bool MoveFile(std::string_view from, std::string_view to, uint32_t* error)
{
    const std::string source = ResolvePath(from);
    const std::string target = ResolvePath(to);
    if (source.empty() || target.empty())
        return Fail(error, EINVAL);
    struct stat st{};
    if (::lstat(source.c_str(), &st) != 0)
        return Fail(error, errno);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    const int failure = errno;
    if (failure == EINVAL && S_ISREG(st.st_mode)) {
        // A file system without the no-replace rename: a link cannot replace either.
        if (::link(source.c_str(), target.c_str()) != 0)
            return Fail(error, errno);
        ::unlink(source.c_str());
        return true;
    }
    if (failure != EXDEV || !S_ISREG(st.st_mode))
        return Fail(error, failure);
    std::string bytes;
    if (!ReadWhole(from, bytes, error) || !WriteNewFile(to, bytes, error))
        return false;
    if (::unlink(source.c_str()) != 0) {
        const int kept = errno;
        ::unlink(target.c_str());
        return Fail(error, kept);
    }
    return true;
}

bool DeleteFile(std::string_view path, uint32_t* error)
{
    const FileStatus status = GetFileStatus(path);
    if (!status.exists)
        return Fail(error, ENOENT);
    if (status.directory || status.readOnly)
        return Fail(error, EACCES);
    if (::unlink(ResolvePath(path).c_str()) != 0)
        return Fail(error, errno);
    return true;
}

} // namespace sys
