#pragma once
// Helpers of the window layer's tests: the thread's language for one scope, and a folder
// for the pictures a person looks at.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/Locale.h"

class ScopedThreadLanguage {
public:
    explicit ScopedThreadLanguage(uint16_t language) : m_previous(win::GetThreadLocale())
    {
        win::SetThreadLocale(language);
    }
    ~ScopedThreadLanguage() { win::SetThreadLocale(m_previous); }
    ScopedThreadLanguage(const ScopedThreadLanguage&) = delete;
    ScopedThreadLanguage& operator=(const ScopedThreadLanguage&) = delete;

private:
    win::LCID m_previous;
};

// Where the rendered windows go: $NUV_LOOK when set, else the build's own folder.
inline std::string LookPath(const std::string& name)
{
    const char* folder = std::getenv("NUV_LOOK");
    const std::filesystem::path dir = folder ? folder : std::filesystem::path(NUV_BUILD_DIR) / "look";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}
