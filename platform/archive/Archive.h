#pragma once
// Serialisation archive with MFC's byte layout: little-endian numbers, the count and string
// forms, object and class tags with their shared index counter, and the exception causes
// that callers test.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/archive/File.h"

class CObject;
struct CRuntimeClass;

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

    // String length prefix: one byte below 0xFF, else 0xFF and a u16 below 0xFFFE, else
    // 0xFF 0xFFFF and a u32. A wide string starts with 0xFF 0xFFFE before its prefix.
    void WriteStringLength(uint32_t length);
    // Sets `wide` when the string holds UTF-16 units; refuses a length the archive cannot hold.
    uint32_t ReadStringLength(bool& wide);
    // The characters after a length prefix, wide ones narrowed to code page 1252.
    std::string ReadStringChars(uint32_t length, bool wide);
    // 8-bit strings; wide strings are accepted on reading and narrowed to code page 1252.
    void WriteString(std::string_view text);
    std::string ReadString();

    // An object with its class: the new-class tag (schema and name) the first time the class
    // occurs, a class-reference tag afterwards; an object stored twice becomes a reference.
    void WriteObject(const CObject* object);
    // Reads an object that the caller will own: its class must be registered, of schema
    // equal to the stored one and derived from `required`. Null and references to objects
    // read before are refused, so no object is ever owned twice.
    std::unique_ptr<CObject> ReadNewObject(const CRuntimeClass* required);

    // Bytes still unread in the underlying file: a bound for counts read from hostile data.
    uint64_t Remaining() const;

    // Deepest nesting of objects inside objects that a load accepts.
    static constexpr int kMaxObjectDepth = 64;

private:
    CArchive& WriteLE(uint64_t v, int width);
    uint64_t ReadLE(int width);
    uint32_t NextMapIndex();
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClassTag(uint16_t tag, const CRuntimeClass* required);

    CFile* m_file;
    Mode m_mode;
    // Index 0 stands for null; classes and objects share one counter.
    uint32_t m_mapCount = 1;
    std::unordered_map<const void*, uint32_t> m_storeMap;
    // Per index of a load: the class read there, null for an object.
    std::vector<const CRuntimeClass*> m_loadArray{nullptr};
    int m_depth = 0;
};
