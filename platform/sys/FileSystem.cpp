#include "platform/sys/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/sys/PathMapping.h"

namespace sys {

FileStatus GetFileStatus(std::string_view path)
{
    FileStatus status;
    const std::string native = ResolvePath(path);
    struct stat st{};
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return status;
    status.exists = true;
    status.directory = S_ISDIR(st.st_mode);
    status.readOnly = (st.st_mode & S_IWUSR) == 0;
    status.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    return status;
}

bool CreateFolder(std::string_view path)
{
    const std::string native = ResolvePath(path);
    return !native.empty() && ::mkdir(native.c_str(), 0777) == 0;
}

bool IsFolderWritable(std::string_view path)
{
    const std::string native = ResolvePath(path);
    struct stat st{};
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(native.c_str(), W_OK | X_OK) == 0;
}

FileHandle::~FileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileHandle::FileHandle(FileHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileHandle FileHandle::OpenForReading(std::string_view path)
{
    const std::string native = ResolvePath(path);
    return native.empty() ? FileHandle() : OpenNativeForReading(native);
}

FileHandle FileHandle::OpenNativeForReading(const std::string& native)
{
    // Non-blocking, so that naming a pipe cannot hang the caller; it is refused below.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    FileHandle file(fd);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return file;
}

std::optional<uint64_t> FileHandle::Size() const
{
    struct stat st{};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool FileHandle::Rewind() { return m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) == 0; }

std::optional<std::size_t> FileHandle::Read(void* buffer, std::size_t count)
{
    if (m_fd < 0)
        return std::nullopt;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace sys
