#include "platform/sys/DirectoryWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/sys/PathMapping.h"

namespace sys {

namespace {

uint32_t EventMask(uint32_t filter)
{
    uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (filter & FILE_NOTIFY_CHANGE_ATTRIBUTES)
        mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= IN_MODIFY | IN_CLOSE_WRITE;
    return mask;
}

} // namespace

DirectoryWatch::~DirectoryWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DirectoryWatch::DirectoryWatch(DirectoryWatch&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DirectoryWatch& DirectoryWatch::operator=(DirectoryWatch&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DirectoryWatch DirectoryWatch::Start(std::string_view windowsFolder, uint32_t filter)
{
    std::string folder = ResolvePath(windowsFolder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        return {};
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return {};
    DirectoryWatch watch(fd);
    if (::inotify_add_watch(fd, folder.c_str(), EventMask(filter) | IN_ONLYDIR) < 0)
        return {};
    return watch;
}

bool DirectoryWatch::IsSignalled() const
{
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool DirectoryWatch::Rearm()
{
    if (m_fd < 0)
        return false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

int FirstSignalled(const std::vector<const DirectoryWatch*>& watches)
{
    std::vector<pollfd> polled;
    std::vector<int> index;
    for (std::size_t i = 0; i < watches.size(); ++i)
        if (watches[i] && watches[i]->IsValid()) {
            polled.push_back({watches[i]->m_fd, POLLIN, 0});
            index.push_back(static_cast<int>(i));
        }
    if (polled.empty() || ::poll(polled.data(), polled.size(), 0) <= 0)
        return -1;
    for (std::size_t k = 0; k < polled.size(); ++k)
        if (polled[k].revents & POLLIN)
            return index[k];
    return -1;
}

} // namespace sys
