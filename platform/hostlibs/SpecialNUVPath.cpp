#include "platform/hostlibs/SpecialNUVPath.h"

#include "platform/hostlibs/DirectoryTree.h"
#include "platform/sys/Folders.h"

namespace SpecialNUVPath {

namespace {

constexpr int kLocalAppData = 28;

std::string UnderData(const char* relative)
{
    const std::string data = sys::SpecialFolder(kLocalAppData);
    return data.empty() ? std::string() : data + "\\nuvprn\\" + relative;
}

std::string ProgramsFolder()
{
    const std::string exe = sys::ExecutablePath();
    const std::size_t slash = exe.find_last_of('\\');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string Apply(std::string path, int action)
{
    if (action == kCreate && !path.empty())
        RecurseCreateDirectory(path, nullptr);
    return path;
}

} // namespace

std::string Get(int folder, int action)
{
    switch (folder) {
    case kMasterModels: return Apply(UnderData("Modeles\\Master"), action);
    case kModels: return Apply(UnderData("Modeles\\Utilisateur"), action);
    case kMasterFormats: return Apply(UnderData("Formats\\Master"), action);
    case kFormats: return Apply(UnderData("Formats\\Utilisateur"), action);
    case kPrograms: return ProgramsFolder();
    default: return {};
    }
}

std::string Get(Legacy folder, int action)
{
    switch (folder) {
    case Legacy::kModels: return Apply(UnderData("Legacy\\Modeles"), action);
    }
    return {};
}

} // namespace SpecialNUVPath
