#pragma once
// Serialisation archive with MFC's byte layout: little-endian numbers, the count form,
// and the exception causes that callers test.
#include <cstdint>

#include "platform/archive/File.h"

class CArchiveException {
public:
    enum Cause { none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4,
                 badIndex = 5, badClass = 6, badSchema = 7 };
    explicit CArchiveException(int cause) : m_cause(cause) {}
    int m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }

    // Reads up to `count` bytes; returns how many were read (fewer only at the end).
    uint32_t Read(void* buffer, uint32_t count);
    // Reads exactly `count` bytes or raises endOfFile.
    void ReadExact(void* buffer, uint32_t count);
    void Write(const void* buffer, uint32_t count);
    void Flush();

    // Element counts: below 0xFFFF as a u16, else 0xFFFF and a u32.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    CArchive& operator<<(uint8_t v) { return WriteLE(v, 1); }
    CArchive& operator<<(int8_t v) { return WriteLE(static_cast<uint8_t>(v), 1); }
    CArchive& operator<<(char v) { return WriteLE(static_cast<uint8_t>(v), 1); }
    CArchive& operator<<(uint16_t v) { return WriteLE(v, 2); }
    CArchive& operator<<(int16_t v) { return WriteLE(static_cast<uint16_t>(v), 2); }
    CArchive& operator<<(uint32_t v) { return WriteLE(v, 4); }
    CArchive& operator<<(int32_t v) { return WriteLE(static_cast<uint32_t>(v), 4); }
    CArchive& operator<<(uint64_t v) { return WriteLE(v, 8); }
    CArchive& operator<<(int64_t v) { return WriteLE(static_cast<uint64_t>(v), 8); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);

    CArchive& operator>>(uint8_t& v) { v = static_cast<uint8_t>(ReadLE(1)); return *this; }
    CArchive& operator>>(int8_t& v) { v = static_cast<int8_t>(ReadLE(1)); return *this; }
    CArchive& operator>>(char& v) { v = static_cast<char>(ReadLE(1)); return *this; }
    CArchive& operator>>(uint16_t& v) { v = static_cast<uint16_t>(ReadLE(2)); return *this; }
    CArchive& operator>>(int16_t& v) { v = static_cast<int16_t>(ReadLE(2)); return *this; }
    CArchive& operator>>(uint32_t& v) { v = static_cast<uint32_t>(ReadLE(4)); return *this; }
    CArchive& operator>>(int32_t& v) { v = static_cast<int32_t>(ReadLE(4)); return *this; }
    CArchive& operator>>(uint64_t& v) { v = ReadLE(8); return *this; }
    CArchive& operator>>(int64_t& v) { v = static_cast<int64_t>(ReadLE(8)); return *this; }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);

    // Bytes still unread in the underlying file: a bound for counts read from hostile data.
    uint64_t Remaining() const;

private:
    CArchive& WriteLE(uint64_t v, int width);
    uint64_t ReadLE(int width);

    CFile* m_file;
    Mode m_mode;
};
