#include "platform/hostlibs/EFolder.h"

std::string EFolder::GetSpecialPath(int pathId, std::string_view application) const
{
    if (pathId != kModels || m_path.empty())
        return {};
    std::string path = m_path;
    if (path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += "Modeles";
    if (!application.empty())
        path.append("\\").append(application);
    return path;
}

std::string EFolder::GetSpecialPath(int pathId, int index, std::string_view application) const
{
    const std::string models = GetSpecialPath(pathId, application);
    return models.empty() ? models : models + "\\" + std::to_string(index);
}
