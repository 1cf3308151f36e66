#include "toolslib/system/EShell.h"

#include <utility>

#include "platform/sys/Process.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace {

constexpr uint32_t kErrorNoAssociation = 1155;
constexpr uint32_t kErrorInvalidParameter = 87;

std::string View(const Chaine& text) { return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())); }

struct Slot {
    std::mutex lock;
    std::shared_ptr<IShellService> service = std::make_shared<ERecordingShell>();
};

Slot& TheSlot()
{
    static Slot* slot = new Slot;
    return *slot;
}

} // namespace

std::string ERecordingShell::KeyOf(const Chaine& extension, const Chaine& verb)
{
    return sys::FoldFileName(View(extension)) + '\n' + sys::FoldFileName(View(verb));
}

Chaine ERecordingShell::AssociatedExe(const Chaine& extension, const Chaine& verb)
{
    std::lock_guard guard(m_lock);
    const auto found = m_associations.find(KeyOf(extension, verb));
    return found == m_associations.end() ? Chaine() : found->second;
}

bool ERecordingShell::Execute(const EShellRequest& request, uint32_t& error)
{
    std::lock_guard guard(m_lock);
    m_requests.push_back(request);
    error = m_result;
    return m_result == 0;
}

void ERecordingShell::SetAssociation(const Chaine& extension, const Chaine& verb, const Chaine& program)
{
    std::lock_guard guard(m_lock);
    m_associations[KeyOf(extension, verb)] = program;
}

void ERecordingShell::SetResult(uint32_t error)
{
    std::lock_guard guard(m_lock);
    m_result = error;
}

std::vector<EShellRequest> ERecordingShell::Requests() const
{
    std::lock_guard guard(m_lock);
    return m_requests;
}

Chaine EDesktopShell::AssociatedExe(const Chaine&, const Chaine& verb)
{
    return verb.EqualsNoCase("open") ? Chaine("xdg-open") : Chaine();
}

bool EDesktopShell::Execute(const EShellRequest& request, uint32_t& error)
{
    error = 0;
    if (!request.verb.EqualsNoCase("open")) {
        error = kErrorNoAssociation;
        return false;
    }
    if (request.file.IsEmpty() || !sys::IsSafeArgumentValue(View(request.file))) {
        error = kErrorInvalidParameter;
        return false;
    }
    // The opener gets the file alone: parameters are for the program the file opens with,
    // which the desktop chooses and the engine does not know.
    // The process takes code page 1252 arguments; the file goes as its resolved POSIX path.
    const std::string file = win::Utf8ToCp1252(sys::ResolvePath(View(request.file)));
    sys::Process opener = sys::Process::Start({"xdg-open", file}, View(request.directory), &error);
    return opener.IsStarted();
}

Chaine EShell::GetAssociatedExe(const Chaine& extension, const Chaine& verb)
{
    return Service()->AssociatedExe(extension, verb);
}

bool EShell::Execute(const EShellRequest& request, uint32_t& error) { return Service()->Execute(request, error); }

void EShell::SetService(std::shared_ptr<IShellService> service)
{
    Slot& slot = TheSlot();
    std::lock_guard guard(slot.lock);
    slot.service = service ? std::move(service) : std::make_shared<ERecordingShell>();
}

std::shared_ptr<IShellService> EShell::Service()
{
    Slot& slot = TheSlot();
    std::lock_guard guard(slot.lock);
    return slot.service;
}
