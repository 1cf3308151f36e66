#pragma once
// Runs the independent EMF reader (emf2svg-conv) on a metafile file.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/sys/Process.h"

namespace emf2svg {

inline bool Installed()
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/emf2svg-conv").c_str(), X_OK) == 0)
            return true;
    return false;
}

struct Result {
    int exitCode = -1;
    std::string svg; // empty when no SVG was written
};

inline Result Convert(const std::string& emf, const std::string& svg)
{
    Result result;
    std::remove(svg.c_str());
    sys::Process p = sys::Process::Start({"emf2svg-conv", "-i", emf, "-o", svg}, "");
    if (!p.IsStarted() || p.Wait(std::chrono::seconds(60)) != sys::Process::WaitResult::Exited)
        return result;
    result.exitCode = p.ExitCode();
    std::ifstream in(svg, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    result.svg = text.str();
    return result;
}

} // namespace emf2svg
