#pragma once
// Files behind one interface: a file on disk (CFile) and a growable memory file (CMemFile).
// Failures raise CFileException, as the serialisation code expects.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CFileException {
public:
    enum Cause { none = 0, genericException = 1, fileNotFound = 2, badPath = 3, accessDenied = 5,
                 endOfFile = 14, diskFull = 13, hardIO = 11 };
    explicit CFileException(int cause, int osError = 0) : m_cause(cause), m_osError(osError) {}
    int m_cause;
    int m_osError;
};

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        modeCreate = 0x1000, modeNoTruncate = 0x2000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // `path` is a native (POSIX, UTF-8) path. Returns false and fills `error` when it fails.
    [[nodiscard]] virtual bool Open(const char* path, unsigned flags, CFileException* error = nullptr);
    virtual void Close();
    virtual uint32_t Read(void* buffer, uint32_t count);
    virtual void Write(const void* buffer, uint32_t count);
    virtual uint64_t Seek(int64_t offset, int from);
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    virtual void SetLength(uint64_t length);
    virtual void Flush();
    bool IsOpen() const { return m_stream != nullptr; }

private:
    std::FILE* m_stream = nullptr;
};

class CMemFile : public CFile {
public:
    CMemFile() = default;
    // Reads (and may extend) a copy of the given bytes.
    CMemFile(const void* bytes, std::size_t size);

    [[nodiscard]] bool Open(const char*, unsigned, CFileException* error = nullptr) override;
    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    void Write(const void* buffer, uint32_t count) override;
    uint64_t Seek(int64_t offset, int from) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_bytes.size(); }
    void SetLength(uint64_t length) override;
    void Flush() override {}

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
    std::size_t m_position = 0;
};
