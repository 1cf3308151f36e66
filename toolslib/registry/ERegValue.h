#pragma once
// A named value of a registry key. Reading a missing value, or one of another type, gives the
// default; writing creates the key and the keys above it. Booleans are kept as 32-bit numbers
// (0 or 1), arrays of 32-bit numbers as bytes, four little-endian bytes per number.
#include <cstdint>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "toolslib/registry/ERegKey.h"

class ERegValue {
public:
    ERegValue(const ERegKey& key, const Chaine& name) : m_key(key), m_name(name) {}

    const Chaine& GetName() const { return m_name; }
    bool Exist() const;

    uint32_t Get(uint32_t fallback) const;
    Chaine Get(const Chaine& fallback) const;
    // Any number but 0 is true.
    bool GetBool(bool fallback) const;
    // The default as well when the bytes are not a whole number of numbers.
    std::vector<uint32_t> GetDWORDs(const std::vector<uint32_t>& fallback = {}) const;
    std::vector<uint8_t> GetBinary(const std::vector<uint8_t>& fallback = {}) const;
    // The size of the value's data in bytes as the registry gives it (a text counts its
    // terminating zero); 0 when missing.
    uint32_t GetSize() const;

    bool Set(uint32_t value) const;
    bool Set(const Chaine& value) const;
    bool Set(const void* bytes, uint32_t size) const;
    bool SetBool(bool value) const;
    bool SetDWORDs(const std::vector<uint32_t>& values) const;
    // False when there was no such value.
    bool Delete() const;

private:
    ERegKey m_key;
    Chaine m_name;
};
