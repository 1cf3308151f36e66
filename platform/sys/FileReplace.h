#pragma once
// Writes a whole file through a temporary file beside it and a rename, so that a reader sees
// the old file or the new one and a failed write leaves the old file as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// A symbolic link is followed: the file it names is replaced and the link kept; a link naming
// nothing is refused.
// False, with the file unchanged, when the target is a folder or has the read-only attribute
// (as Windows refuses to replace such a file), or when any step of the write fails; `error`
// then gets the Windows error code.
[[nodiscard]] bool WriteWholeFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error = nullptr);

// The same, except that a symbolic link in the target's place is replaced by the new file
// instead of being written through: for files in folders that others may write to.
[[nodiscard]] bool ReplaceWholeFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error = nullptr);

// The same for a native path (UTF-8, '/'), taken as it is written: no name is looked up
// without case.
bool WriteWholeNativeFile(const std::string& nativePath, std::string_view bytes, uint32_t* error = nullptr);

// The temporary files that writers killed in the middle left beside the native file
// ("<name>.<8 hexadecimal digits>.tmp", the name compared without case), as native paths.
// Remove them only while no writer of that file can be at work.
std::vector<std::string> LeftTemporaries(const std::string& nativePath);

// The same for a file that must not exist yet: false, touching nothing, when an entry of that
// name is already there.
[[nodiscard]] bool WriteNewFile(std::string_view windowsPath, std::string_view bytes, uint32_t* error = nullptr);

} // namespace sys
