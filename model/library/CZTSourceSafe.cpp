#include "model/library/CZTSourceSafe.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/ChaineFile.h"
#include "platform/hostlibs/EIniFile.h"
#include "platform/hostlibs/NUVOptions.h"
#include "platform/sys/Folders.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/Process.h"
#include "platform/codepages/CodePages.h"

namespace {

constexpr uint32_t kVersionControlOption = 0x2;
constexpr uint32_t kExtractionFailedMessage = 15707;
constexpr uint32_t kExtractQuestion = 15708;

std::atomic<int64_t> g_timeLimitMs{120000};

// Nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitCommand(const std::string& command)
{
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quoted) {
            if (c != '"')
                current += c;
            else if (i + 1 < command.size() && command[i + 1] == '"')
                current += command[++i];
            else
                quoted = false;
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                args.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == '"')
                quoted = true;
            else
                current += c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        args.push_back(std::move(current));
    return args;
}

// Every "#p", "#f" and "#d" in one pass: a value that holds a placeholder is not filled again.
std::optional<std::string> Fill(const std::string& argument, const std::string& project, const std::string& file,
                                const std::string& folder)
{
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const std::string* value = nullptr;
        if (argument[i] == '#' && i + 1 < argument.size()) {
            switch (argument[i + 1]) {
            case 'p': value = &project; break;
            case 'f': value = &file; break;
            case 'd': value = &folder; break;
            default: break;
            }
        }
        if (!value) {
            out += argument[i];
            continue;
        }
        if (!sys::IsSafeArgumentValue(*value))
            return std::nullopt;
        out += *value;
        ++i;
    }
    return out;
}

// As Windows reads the attribute, a path that is not there counts as read-only.
bool IsWritable(const Chaine& path) { return path.PathExists() && !path.IsReadOnlyFile(); }

std::string Text(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

} // namespace

Chaine CZTSourceSafe::GetConfigPath()
{
    const std::string folder = sys::ConfigurationFolder();
    return folder.empty() ? Chaine() : JoinPath(Chaine(folder.c_str()), "sszt.ini");
}

std::chrono::milliseconds CZTSourceSafe::SetTimeLimit(std::chrono::milliseconds limit)
{
    return std::chrono::milliseconds(g_timeLimitMs.exchange(limit.count()));
}

bool CZTSourceSafe::DoSourceSafeAction(const Chaine& command, const Chaine& project, const Chaine& path)
{
    const auto split = SplitCommand(Text(command));
    if (!split || split->empty())
        return false;
    const Chaine folder = path.GetDirectoryPrefix();
    // The commands are outside programs: they are given the folder as this system names it.
    std::string nativeFolder = sys::ResolvePath(Text(folder));
    if (!nativeFolder.empty() && nativeFolder.back() != '/')
        nativeFolder += '/';

    std::vector<std::string> args{split->front()};
    for (std::size_t i = 1; i < split->size(); ++i) {
        auto filled = Fill((*split)[i], Text(project), Text(path.GetFileName()), win::Utf8ToCp1252(nativeFolder));
        if (!filled)
            return false;
        args.push_back(std::move(*filled));
    }

    sys::Process process = sys::Process::Start(args, Text(folder));
    if (!process.IsStarted())
        return false;
    switch (process.Wait(std::chrono::milliseconds(g_timeLimitMs.load()))) {
    case sys::Process::WaitResult::Exited: return process.ExitCode() == 0;
    case sys::Process::WaitResult::TimedOut: process.Kill(); return false;
    case sys::Process::WaitResult::Failed: return false;
    }
    return false;
}

int CZTSourceSafe::ReadFromSourceSafe(const Chaine& path)
{
    const Chaine config = GetConfigPath();
    if ((GetNUVOptions(nullptr) & kVersionControlOption) == 0 || config.IsEmpty() || !config.FileExists() ||
        IsWritable(path))
        return -1;

    EIniFile ini;
    if (!ini.Open(config.GetString(), true))
        return -1;
    const Chaine project(ini.Section("Projects")["Modeles"].c_str());
    const Chaine changeProject(ini.Section("SourceSafe")["ChangeProject"].c_str());
    const Chaine extract(ini.Section("SourceSafe")["Extract"].c_str());
    ini.Close();
    if (project.IsEmpty() || changeProject.IsEmpty() || extract.IsEmpty())
        return -1;

    Chaine question;
    question.FormatAfxString(kExtractQuestion, path.GetString(), project.GetString());
    if (sys::MessageBox(question.GetString(), sys::MB_YESNO | sys::MB_ICONQUESTION) != sys::IDYES)
        return 0;

    if (!DoSourceSafeAction(changeProject, project, path) || !DoSourceSafeAction(extract, project, path) ||
        !IsWritable(path)) {
        Chaine failed;
        failed.FormatAfxString(kExtractionFailedMessage, path.GetString());
        sys::MessageBox(failed.GetString(), sys::MB_ICONERROR);
        return 0;
    }
    return 1;
}
