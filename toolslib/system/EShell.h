#pragma once
// The desktop shell as the engine uses it: the program associated with a file type, and
// opening a file with the program the desktop chooses. Calls go to one process-wide service:
// by default a recording one that starts nothing, so batch runs and tests never open
// windows; a host on a desktop installs EDesktopShell.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/strings/Chaine.h"

// What ShellExecuteEx is asked: the verb, the file, its parameters, the folder to run in and
// how to show the window.
struct EShellRequest {
    Chaine verb;
    Chaine file;
    Chaine parameters;
    Chaine directory;
    int32_t show = 1;

    friend bool operator==(const EShellRequest& a, const EShellRequest& b)
    {
        return a.verb == b.verb && a.file == b.file && a.parameters == b.parameters && a.directory == b.directory &&
               a.show == b.show;
    }
};

class IShellService {
public:
    virtual ~IShellService() = default;
    // The program (Windows path) for the extension (with its '.') and verb; empty when none.
    virtual Chaine AssociatedExe(const Chaine& extension, const Chaine& verb) = 0;
    // True when the file was handed to a program; otherwise `error` gets the Windows error.
    virtual bool Execute(const EShellRequest& request, uint32_t& error) = 0;
};

// Starts nothing: keeps every request, and answers associations from its own table
// (extensions and verbs compared without case).
class ERecordingShell final : public IShellService {
public:
    Chaine AssociatedExe(const Chaine& extension, const Chaine& verb) override;
    bool Execute(const EShellRequest& request, uint32_t& error) override;

    void SetAssociation(const Chaine& extension, const Chaine& verb, const Chaine& program);
    // What Execute answers from now on: 0 succeeds, any other code fails with it.
    void SetResult(uint32_t error);
    std::vector<EShellRequest> Requests() const;

private:
    static std::string KeyOf(const Chaine& extension, const Chaine& verb);

    mutable std::mutex m_lock;
    std::map<std::string, Chaine> m_associations;
    std::vector<EShellRequest> m_requests;
    uint32_t m_result = 0;
};

// The desktop's opener: every file type opens with "xdg-open", started from an argument
// vector with the file as its one argument (never through a shell). Only the verb "open"
// is known; a file whose name a program could read as a switch is refused.
class EDesktopShell final : public IShellService {
public:
    Chaine AssociatedExe(const Chaine& extension, const Chaine& verb) override;
    bool Execute(const EShellRequest& request, uint32_t& error) override;
};

class EShell {
public:
    static Chaine GetAssociatedExe(const Chaine& extension, const Chaine& verb);
    static bool Execute(const EShellRequest& request, uint32_t& error);

    // Null goes back to a new recording service.
    static void SetService(std::shared_ptr<IShellService> service);
    static std::shared_ptr<IShellService> Service();
};
