#pragma once
// Child processes started from an argument vector, never through a shell: the program gets
// exactly the arguments given, each one whole, whatever blanks, quotes or '$' it holds.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class Process {
public:
    enum class WaitResult { Exited, TimedOut, Failed };

    Process() = default;
    // A child still running is left running; it is reaped in the background when it ends.
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts arguments[0] with all the arguments (code page 1252 text, handed over in UTF-8;
    // a zero byte is refused). A program name holding a separator is a Windows path; a bare
    // name is looked up in the engine's PATH; the child's own first argument is the native
    // path found. The child gets the engine's environment (the
    // overlay applied), standard input from /dev/null, no other descriptor of ours, a process
    // group of its own, and `workingFolder` (Windows form; empty: ours) as current folder.
    // When it cannot start, the result is not started and `error` gets the Windows error code.
    static Process Start(const std::vector<std::string>& arguments, std::string_view workingFolder,
                         uint32_t* error = nullptr);

    bool IsStarted() const { return m_pid > 0; }
    // Waits at most `limit` (steady clock) for the child to end.
    WaitResult Wait(std::chrono::milliseconds limit);
    // The exit code once Wait gave Exited; -1 when the child was ended by a signal.
    int ExitCode() const { return m_exitCode; }
    // Ends the child and everything it started in its group at once, and reaps it.
    void Kill();

private:
    explicit Process(int pid) : m_pid(pid) {}
    void Release() noexcept;

    int m_pid = -1;
    bool m_reaped = false;
    int m_exitCode = -1;
};

// Whether the text holds a control character (below 0x20, or DEL), which could split a line
// the program reads, or one of the code page 1252 bytes without a letter (0x81, 0x8D, 0x8F,
// 0x90, 0x9D), which reach the program as the C1 control characters of the same codes.
bool HasControlCharacter(std::string_view text);
// A value taken from settings or data for an argument: refused when the program could read
// it as a switch (a leading '-') or when it holds a control character.
bool IsSafeArgumentValue(std::string_view value);

// The Windows error code closest to a POSIX errno value.
uint32_t WindowsErrorFromErrno(int error);

} // namespace sys
