#pragma once
// Reads the lines a child process writes into a named pipe, so a test waits for what the
// child reports instead of sleeping. Every wait has a generous limit, so a child that never
// writes fails the test rather than hanging it.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

class FifoReader {
public:
    // Creates the pipe at `native` and opens it without waiting for a writer.
    explicit FifoReader(std::string native) : m_path(std::move(native))
    {
        if (::mkfifo(m_path.c_str(), 0600) == 0)
            m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~FifoReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The writer has come and gone.
    bool IsClosed() const { return m_closed; }
    const std::string& Path() const { return m_path; }

    // Waits until `count` lines have come in all, or the writer closed, or the limit passed.
    // Returns every line read so far.
    const std::vector<std::string>& WaitForLines(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_lines.size() < count && !m_closed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            ReadAvailable();
        }
        return m_lines;
    }

    // The lines that have come in by now, without waiting.
    const std::vector<std::string>& Poll()
    {
        pollfd p{m_fd, POLLIN, 0};
        if (!m_closed && ::poll(&p, 1, 0) > 0)
            ReadAvailable();
        return m_lines;
    }

    // Everything until the writer closes its end.
    const std::vector<std::string>& WaitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        return WaitForLines(static_cast<std::size_t>(-1), limit);
    }

private:
    void ReadAvailable()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    if (buffer[i] == '\n') {
                        m_lines.push_back(m_partial);
                        m_partial.clear();
                    } else {
                        m_partial += buffer[i];
                    }
                }
                continue;
            }
            // Called when the pipe is ready: no bytes means the writer has come and gone.
            if (n == 0)
                m_closed = true;
            return;
        }
    }

    std::string m_path;
    int m_fd = -1;
    bool m_closed = false;
    std::string m_partial;
    std::vector<std::string> m_lines;
};
