#pragma once
// Builds the lines of a model file field by field and hands them to the file in pieces.
// A text that no field form would read back marks the writer as failed instead of being
// written, so a caller learns that the file would not give the model back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/strings/Chaine.h"
#include "platform/archive/File.h"

class ModelLineWriter {
public:
    static constexpr const char* kTab = "\t";
    static constexpr const char* kCrLf = "\r\n";

    explicit ModelLineWriter(CFile& file) : m_file(file) {}
    ModelLineWriter(const ModelLineWriter&) = delete;
    ModelLineWriter& operator=(const ModelLineWriter&) = delete;

    // Each appends the field, then `after`.
    ModelLineWriter& Number(uint64_t value, const char* after = kTab);
    ModelLineWriter& Signed(int64_t value, const char* after = kTab);
    // Plain, or quoted when it holds a separator or starts with "@". An empty text before a
    // line end is written as an empty quoted field: the reader would take the line end for
    // a run of empty lines and read the next line's first field in its place.
    ModelLineWriter& Text(const Chaine& text, const char* after = kTab);
    ModelLineWriter& Quoted(const Chaine& text, const char* after = kTab);
    // A text that must stay plain: one read right after empty lines, where a quote would not
    // be recognised.
    ModelLineWriter& PlainOnly(const Chaine& text, const char* after = kTab);
    ModelLineWriter& Literal(const char* text);
    ModelLineWriter& Literal(const Chaine& text);

    // Writes what was built (CFile raises on a failed write).
    void Flush();
    // Flushes, then lets a record write its own text to the file.
    template <class Record>
    void WriteRecord(const Record& record)
    {
        Flush();
        record.Write(m_file);
    }
    // Flushes, then writes the bytes as they are.
    void WriteBytes(const void* bytes, std::size_t size);

    void Fail() { m_ok = false; }
    bool Ok() const { return m_ok; }
    CFile& File() { return m_file; }

private:
    template <class Integer>
    ModelLineWriter& Digits(Integer value, const char* after);
    ModelLineWriter& Field(bool (*append)(Chaine&, const Chaine&), const Chaine& text, const char* after);
    void WriteRaw(const void* bytes, std::size_t size);

    CFile& m_file;
    std::string m_text;
    bool m_ok = true;
};
