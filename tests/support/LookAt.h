#pragma once
// Writes a rendered image as a PNG into the folder NUV_LOOK names, for a person to look at;
// nothing when it is not set.
#include <cstdlib>
#include <string>

#include "platform/gdi/play/CairoContext.h"

inline void LookAt(const gdi::ImageContext& image, const std::string& name)
{
    if (const char* folder = std::getenv("NUV_LOOK"))
        image.WritePng(std::string(folder) + "/" + name + ".png");
}
