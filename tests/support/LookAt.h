#pragma once
// Writes a rendered image as a PNG into the folder NUV_LOOK names, for a person to look at;
// nothing when it is not set.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/play/CairoContext.h"

inline void LookAt(const gdi::ImageContext& image, const std::string& name)
{
    if (const char* folder = std::getenv("NUV_LOOK"))
        image.WritePng(std::string(folder) + "/" + name + ".png");
}

// Copies a written file (a PDF, a metafile) there too.
inline void LookAtFile(const std::string& path, const std::string& name)
{
    std::error_code ignored;
    if (const char* folder = std::getenv("NUV_LOOK"))
        std::filesystem::copy_file(path, std::string(folder) + "/" + name, std::filesystem::copy_options::overwrite_existing,
                                   ignored);
}
