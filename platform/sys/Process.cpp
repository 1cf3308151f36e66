#include "platform/sys/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "platform/sys/Environment.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace sys {

namespace {

constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorDirectory = 267;

bool HasSeparator(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

// 0 when the native path names a regular file we may execute, else the Windows error.
uint32_t CheckProgram(const std::string& native)
{
    struct stat st{};
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return kErrorFileNotFound;
    if (!S_ISREG(st.st_mode) || ::access(native.c_str(), X_OK) != 0)
        return kErrorAccessDenied;
    return 0;
}

// The native path of the program: a path as given, a bare name from the engine's PATH.
std::string FindProgram(std::string_view name, uint32_t& error)
{
    if (HasSeparator(name)) {
        std::string native = ResolvePath(name);
        error = CheckProgram(native);
        return native;
    }
    error = kErrorFileNotFound;
    const std::string path = win::Cp1252ToUtf8(GetEnvironmentVariable("PATH").value_or(""));
    const std::string file = win::Cp1252ToUtf8(name);
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        // Only absolute entries: an empty or relative one would run whatever lies in our folder.
        if (folder.empty() || folder[0] != '/')
            continue;
        std::string candidate = folder + "/" + file;
        const uint32_t found = CheckProgram(candidate);
        if (found == 0) {
            error = 0;
            return candidate;
        }
        if (found != kErrorFileNotFound)
            error = found;
    }
    return {};
}

bool IsFolder(const std::string& native)
{
    struct stat st{};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class SpawnSettings {
public:
    SpawnSettings()
    {
        m_ready = ::posix_spawn_file_actions_init(&m_actions) == 0;
        m_ready = ::posix_spawnattr_init(&m_attributes) == 0 && m_ready;
    }
    ~SpawnSettings()
    {
        ::posix_spawn_file_actions_destroy(&m_actions);
        ::posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    bool Prepare(const std::string& nativeFolder)
    {
        if (!m_ready)
            return false;
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        bool ok = ::posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0;
        ok = ok && ::posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) == 0;
        if (!nativeFolder.empty())
            ok = ok && ::posix_spawn_file_actions_addchdir_np(&m_actions, nativeFolder.c_str()) == 0;
        ok = ok && ::posix_spawnattr_setsigmask(&m_attributes, &none) == 0;
        ok = ok && ::posix_spawnattr_setsigdefault(&m_attributes, &all) == 0;
        ok = ok && ::posix_spawnattr_setpgroup(&m_attributes, 0) == 0;
        ok = ok && ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                                 POSIX_SPAWN_SETPGROUP) == 0;
        return ok;
    }

    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    bool m_ready = false;
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
};

void ReapInBackground(int pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

uint32_t WindowsErrorFromErrno(int error)
{
    switch (error) {
    case 0: return 0;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return 3;
    case EACCES:
    case EISDIR:
    case EPERM: return kErrorAccessDenied;
    case ENOMEM: return 8;
    case ENOEXEC: return 193;
    case ENAMETOOLONG: return 206;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 112;
    case EROFS: return 19;
    case EEXIST: return 80;
    default: return kErrorInvalidParameter;
    }
}

Process Process::Start(const std::vector<std::string>& arguments, std::string_view workingFolder, uint32_t* error)
{
    uint32_t ignored = 0;
    uint32_t& failure = error ? *error : ignored;
    failure = kErrorInvalidParameter;
    if (arguments.empty() || arguments[0].empty())
        return {};
    for (const std::string& argument : arguments)
        if (argument.find('\0') != std::string::npos)
            return {};

    const std::string program = FindProgram(arguments[0], failure);
    if (failure != 0)
        return {};
    std::string nativeFolder;
    if (!workingFolder.empty()) {
        nativeFolder = ResolvePath(workingFolder);
        if (!IsFolder(nativeFolder)) {
            failure = kErrorDirectory;
            return {};
        }
    }

    // The child sees itself by the native path it was started from.
    std::vector<std::string> argv{program};
    argv.reserve(arguments.size());
    for (std::size_t i = 1; i < arguments.size(); ++i)
        argv.push_back(win::Cp1252ToUtf8(arguments[i]));
    std::vector<std::string> envp = EnvironmentBlock();
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    SpawnSettings settings;
    if (!settings.Prepare(nativeFolder)) {
        failure = WindowsErrorFromErrno(ENOMEM);
        return {};
    }
    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, program.c_str(), settings.Actions(), settings.Attributes(),
                                     argvPointers.data(), envpPointers.data());
    if (result != 0) {
        failure = WindowsErrorFromErrno(result);
        return {};
    }
    failure = 0;
    return Process(pid);
}

Process::~Process() { Release(); }

Process::Process(Process&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)), m_reaped(other.m_reaped), m_exitCode(other.m_exitCode)
{
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pid = std::exchange(other.m_pid, -1);
        m_reaped = other.m_reaped;
        m_exitCode = other.m_exitCode;
    }
    return *this;
}

void Process::Release() noexcept
{
    if (m_pid > 0 && !m_reaped) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == 0)
            ReapInBackground(m_pid);
    }
    m_pid = -1;
}

Process::WaitResult Process::Wait(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return WaitResult::Failed;
    if (m_reaped)
        return WaitResult::Exited;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_reaped = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return WaitResult::Exited;
        }
        if (done < 0 && errno != EINTR)
            return WaitResult::Failed;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return WaitResult::TimedOut;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

void Process::Kill()
{
    if (m_pid <= 0 || m_reaped)
        return;
    // The child leads its own group, so whatever it started goes with it.
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_reaped = true;
    m_exitCode = -1;
}

bool HasControlCharacter(std::string_view text)
{
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return true;
    return false;
}

bool IsSafeArgumentValue(std::string_view value) { return (value.empty() || value[0] != '-') && !HasControlCharacter(value); }

} // namespace sys
