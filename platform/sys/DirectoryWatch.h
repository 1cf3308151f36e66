#pragma once
// Change notifications on a folder, as FindFirstChangeNotificationA gives them, over inotify.
// A watch is only ever polled: asking whether it is signalled never blocks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sys {

// What a watch reports, as Windows numbers the filter bits.
constexpr uint32_t FILE_NOTIFY_CHANGE_FILE_NAME = 0x1;
constexpr uint32_t FILE_NOTIFY_CHANGE_DIR_NAME = 0x2;
constexpr uint32_t FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4;
constexpr uint32_t FILE_NOTIFY_CHANGE_SIZE = 0x8;
constexpr uint32_t FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;

class DirectoryWatch;
// The index of the first signalled watch, -1 when none is: one poll, never waiting.
int FirstSignalled(const std::vector<const DirectoryWatch*>& watches);

class DirectoryWatch {
public:
    DirectoryWatch() = default;
    ~DirectoryWatch();
    DirectoryWatch(DirectoryWatch&& other) noexcept;
    DirectoryWatch& operator=(DirectoryWatch&& other) noexcept;
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    // Watches the entries of the folder itself, not those of its sub-folders. Names of
    // sub-folders may signal with the file names; the folder's own removal always signals.
    // Not valid when the folder cannot be watched.
    static DirectoryWatch Start(std::string_view windowsFolder, uint32_t filter);

    bool IsValid() const { return m_fd >= 0; }
    // A change came since the watch started or was last re-armed.
    bool IsSignalled() const;
    // Forgets the changes seen so far; the next change signals again.
    bool Rearm();

private:
    friend int FirstSignalled(const std::vector<const DirectoryWatch*>& watches);
    explicit DirectoryWatch(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace sys
