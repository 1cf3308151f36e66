#pragma once
// Sets an environment variable for one test and puts back what it was.
#include <optional>
#include <string>

#include "platform/sys/Environment.h"

class EnvOverride {
public:
    EnvOverride(const std::string& name, std::optional<std::string> value)
        : m_name(name), m_old(sys::GetEnvironmentVariable(name))
    {
        sys::SetEnvironmentVariable(m_name, value);
    }
    ~EnvOverride() { sys::SetEnvironmentVariable(m_name, m_old); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};
