#include "model/file/ModelLineWriter.h"

#include <charconv>
#include <cstring>

#include "model/lexer/ModelField.h"

namespace {

// Files larger than 4 GB are written in pieces that a 32-bit count holds.
constexpr std::size_t kLargestWrite = 1u << 30;

} // namespace

template <class Integer>
ModelLineWriter& ModelLineWriter::Digits(Integer value, const char* after)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    m_text.append(digits, r.ptr);
    m_text += after;
    return *this;
}

ModelLineWriter& ModelLineWriter::Number(uint64_t value, const char* after) { return Digits(value, after); }

ModelLineWriter& ModelLineWriter::Signed(int64_t value, const char* after) { return Digits(value, after); }

ModelLineWriter& ModelLineWriter::Field(bool (*append)(Chaine&, const Chaine&), const Chaine& text, const char* after)
{
    Chaine field;
    if (!append(field, text))
        Fail();
    return Literal(field).Literal(after);
}

ModelLineWriter& ModelLineWriter::Text(const Chaine& text, const char* after)
{
    if (text.IsEmpty() && after[0] == '\r')
        return Quoted(text, after);
    return Field(&AppendModelText, text, after);
}

ModelLineWriter& ModelLineWriter::Quoted(const Chaine& text, const char* after)
{
    return Field(&AppendModelQuoted, text, after);
}

ModelLineWriter& ModelLineWriter::PlainOnly(const Chaine& text, const char* after)
{
    const auto length = static_cast<std::size_t>(text.GetLength());
    const char* s = text.GetString();
    if (std::strcspn(s, "\t\r\n") < length || std::strlen(s) != length || (length && s[0] == '@'))
        Fail();
    m_text.append(s, length);
    m_text += after;
    return *this;
}

ModelLineWriter& ModelLineWriter::Literal(const char* text)
{
    m_text += text;
    return *this;
}

ModelLineWriter& ModelLineWriter::Literal(const Chaine& text)
{
    m_text.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    return *this;
}

void ModelLineWriter::Flush()
{
    WriteRaw(m_text.data(), m_text.size());
    m_text.clear();
}

void ModelLineWriter::WriteBytes(const void* bytes, std::size_t size)
{
    Flush();
    WriteRaw(bytes, size);
}

void ModelLineWriter::WriteRaw(const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        const std::size_t n = size < kLargestWrite ? size : kLargestWrite;
        m_file.Write(p, static_cast<uint32_t>(n));
        p += n;
        size -= n;
    }
}
