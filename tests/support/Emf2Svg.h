#pragma once
// Runs the independent EMF reader (emf2svg-conv) on a metafile file.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// What the converter's verbose mode reports of each record it read (its own decoding of the
// fields, arrays included), written to `dump`.
inline std::string Dump(const std::string& emf, const std::string& svg, const std::string& dump)
{
    std::vector<std::string> args{"emf2svg-conv", "-v", "-i", emf, "-o", svg};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, dump.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "emf2svg-conv", &actions, nullptr, argv.data(), ::environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(dump, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace emf2svg
