#pragma once
// Copying, moving and deleting files named by Windows paths, as CopyFileA, MoveFileA and
// DeleteFileA do, each done so that a failure leaves the target as it was.
#include <cstdint>
#include <string_view>

namespace sys {

// Copies a regular file over the target (created or replaced through a temporary file and a
// rename). False, with the target unchanged, when the source cannot be read whole or the
// target is a folder or read-only; `error` then gets the Windows error code.
[[nodiscard]] bool CopyFile(std::string_view from, std::string_view to, uint32_t* error = nullptr);

// Moves a file or a folder to a new name, never over an existing entry. A file is copied
// across file systems, and the source removed once the copy is in place.
[[nodiscard]] bool MoveFile(std::string_view from, std::string_view to, uint32_t* error = nullptr);

// Deletes a file; false, touching nothing, for a folder, a missing entry or a file with the
// read-only attribute (as Windows refuses it).
bool DeleteFile(std::string_view path, uint32_t* error = nullptr);

} // namespace sys
