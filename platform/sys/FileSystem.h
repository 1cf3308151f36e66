#pragma once
// Files and folders named by Windows paths (code page 1252), reached through the path
// mapping with its case-insensitive fallback.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

struct FileStatus {
    bool exists = false;
    bool directory = false;
    // The Windows read-only attribute: the owner may not write the file.
    bool readOnly = false;
    uint64_t size = 0;
};

FileStatus GetFileStatus(std::string_view path);

// CreateDirectoryA: one level; false when the folder cannot be made (an existing entry too).
bool CreateFolder(std::string_view path);
// Whether this process may create and replace entries in the folder, asked of the file
// system rather than found out by creating a file there.
bool IsFolderWritable(std::string_view path);

// An open file for reading: shared with other readers and writers, never blocking to open.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens a regular file; any other kind of entry (folder, pipe, device) gives no handle.
    static FileHandle OpenForReading(std::string_view path);
    // The same for a path of this system's own, taken as it is (no drive or case mapping).
    static FileHandle OpenNativeForReading(const std::string& native);

    bool IsOpen() const { return m_fd >= 0; }
    // The whole size in bytes; nothing when it cannot be read.
    std::optional<uint64_t> Size() const;
    bool Rewind();
    // Reads up to `count` bytes, retrying short reads; the number read (less at end of file).
    std::optional<std::size_t> Read(void* buffer, std::size_t count);

private:
    explicit FileHandle(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace sys
