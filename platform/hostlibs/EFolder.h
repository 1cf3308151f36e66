#pragma once
// An open data folder of the host (folder library): the folders it keeps for each
// application. Paths are Windows form.
#include <string>
#include <string_view>

class EFolder {
public:
    enum PathId { kModels = 1 };

    explicit EFolder(std::string path) : m_path(std::move(path)) {}
    const std::string& GetPath() const { return m_path; }

    // The models folder of the application in this data folder: "<folder>\Modeles\<app>".
    // Empty for any other path id.
    std::string GetSpecialPath(int pathId, std::string_view application) const;
    // Its numbered sub-folder: "<folder>\Modeles\<app>\<index>".
    std::string GetSpecialPath(int pathId, int index, std::string_view application) const;

private:
    std::string m_path;
};
