#pragma once
// Model files on disk, named by Windows paths: loading the whole file or its header, and
// saving through a temporary file and a rename.
#include <cstdint>
#include <string_view>

class Modele;

// With Modele::kReadHeaderOnly, reads the first GetLoadBufferSize bytes and more as long as
// the header runs on past them (a long annotation); otherwise the whole file. False when
// the file cannot be read or Modele::Read refuses it.
bool LoadModelFile(std::string_view path, Modele& model, uint32_t flags);

// Modele::Write into memory, then the whole file at once: a failure at any step leaves the
// file as it was.
bool SaveModelFile(std::string_view path, Modele& model, int shift, uint32_t flags, int version);
