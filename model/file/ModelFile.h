#pragma once
// Model files on disk, named by Windows paths: loading the whole file or its header, and
// saving through a temporary file and a rename.
#include <cstddef>
#include <cstdint>
#include <string_view>

class Modele;
namespace sys {
class FileHandle;
}

// With Modele::kReadHeaderOnly, reads the first GetLoadBufferSize bytes and more as long as
// the header runs on past them (a long annotation); otherwise the whole file. False when
// the file cannot be read or Modele::Read refuses it.
[[nodiscard]] bool LoadModelFile(std::string_view path, Modele& model, uint32_t flags);
// The same from a file already open, of `size` bytes; `read` gets how many bytes came.
[[nodiscard]] bool ReadModelFile(sys::FileHandle& file, uint64_t size, Modele& model, uint32_t flags, std::size_t& read);

// Modele::Write into memory, then the whole file at once: a failure at any step leaves the
// file as it was. When the file refuses the bytes, `error` gets the Windows error code.
[[nodiscard]] bool SaveModelFile(std::string_view path, Modele& model, int shift, uint32_t flags, int version,
                   uint32_t* error = nullptr);
