#pragma once
// A file over another whose stored bytes are hexadecimal text: two upper-case digits per
// data byte. Positions and lengths are in data bytes; closing it leaves the other file open.
#include <cstdint>

#include "platform/archive/File.h"

class CTextBinFile : public CFile {
public:
    explicit CTextBinFile(CFile& base) : m_base(base) {}

    // The file is the other file seen through the text; it opens and closes nothing.
    [[nodiscard]] bool Open(const char*, unsigned, CFileException* error = nullptr) override;
    void Close() override {}
    // Reads 2n characters and decodes them; returns the whole pairs read.
    uint32_t Read(void* buffer, uint32_t count) override;
    void Write(const void* buffer, uint32_t count) override;
    uint64_t Seek(int64_t offset, int from) override;
    uint64_t GetPosition() const override { return m_base.GetPosition() / 2; }
    uint64_t GetLength() const override { return m_base.GetLength() / 2; }
    void SetLength(uint64_t length) override { m_base.SetLength(2 * length); }
    void Flush() override { m_base.Flush(); }

private:
    CFile& m_base;
};
