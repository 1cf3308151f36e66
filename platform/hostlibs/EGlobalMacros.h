#pragma once
// The macros the host defines for the whole process (tools library); the designer is told
// them. Names compare without case.
#include <string>
#include <string_view>
#include <vector>

class EGlobalMacros {
public:
    // An empty name or one already defined changes nothing.
    static void Define(std::string_view name);
    static void Undefine(std::string_view name);
    // In the order they were defined.
    static std::vector<std::string> GetDefinedMacros();
};
