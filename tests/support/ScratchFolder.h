#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/PathMapping.h"

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvtest-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_native = pattern;
        EXPECT_FALSE(m_native.empty()) << "cannot create a scratch folder";
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_native.empty())
            std::filesystem::remove_all(m_native, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The native path of an entry of the folder ("" for the folder itself).
    std::string Native(const std::string& relative = "") const
    {
        return relative.empty() ? m_native : m_native + "/" + relative;
    }
    // The same in Windows form, as the engine names it.
    std::string Windows(const std::string& relative = "") const { return sys::FromNativePath(Native(relative)); }

    void Write(const std::string& relative, const std::string& bytes) const { WriteNative(Native(relative), bytes); }

    static void WriteNative(const std::string& native, const std::string& bytes)
    {
        const std::filesystem::path path(native);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string m_native;
};
