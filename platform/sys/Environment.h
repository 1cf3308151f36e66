#pragma once
// Environment variables as Windows has them: names compared without case, values changed by
// the engine kept in a locked overlay over the process environment, so that no thread ever
// calls setenv while another reads. Names and values are code page 1252 text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The overlay's value when the engine set or deleted the name, else the process's.
std::optional<std::string> GetEnvironmentVariable(std::string_view name);

// Sets the name (no value: deletes it). False for an empty name or one holding '=' or a zero.
bool SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value);

// Replaces each %NAME% that names a variable by its value; other text is kept as written.
std::string ExpandEnvironmentStrings(std::string_view text);

// What a child process is given: the process environment with the overlay applied, as UTF-8
// "NAME=value" entries.
std::vector<std::string> EnvironmentBlock();

} // namespace sys
