#include <climits>
#include <new>
#include <string>
#include <string_view>

#include "foundation/richtext/HtmlEntities.h"
#include "foundation/richtext/MacCharSet.h"
#include "foundation/richtext/RtfDocument.h"
#include "foundation/richtext/RtfTextReader.h"
#include "foundation/strings/Chaine.h"

namespace {

std::string_view View(const Chaine& s) { return {s.GetString(), static_cast<std::size_t>(s.GetLength())}; }

Chaine FromBuilt(const std::string& text)
{
    if (text.size() >= static_cast<std::size_t>(INT_MAX))
        throw std::bad_alloc();
    return Chaine(text.data(), static_cast<int>(text.size()));
}

constexpr char kLowerHex[] = "0123456789abcdef";

// The rest of a numeric reference ("&#...;") as the byte it stands for: blanks, an optional
// sign and at most 10 characters of sign and digits, blanks. False when it is no such number.
bool NumericReference(std::string_view digits, unsigned char& byte)
{
    std::size_t i = 0;
    while (i < digits.size() && digits[i] == ' ')
        ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        negative = digits[i] == '-';
        ++i;
    }
    // Unsigned, as a long run of digits wraps round before it is refused for its length.
    uint64_t value = 0;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9')
        value = value * 10 + static_cast<uint64_t>(digits[i++] - '0');
    if (i == start || i - start > 10)
        return false;
    while (i < digits.size() && digits[i] == ' ')
        ++i;
    if (i != digits.size())
        return false;
    byte = static_cast<unsigned char>((negative ? 0 - value : value) & 0xFF);
    return true;
}

} // namespace

Chaine& Chaine::RtfEscape()
{
    const std::string_view text = View(*this);
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 16);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n':
            out += "\\par ";
            break;
        case '\r':
            break;
        case '\\':
        case '{':
        case '}':
            out += '\\';
            out += ch;
            break;
        case '\t':
            out += "\\tab ";
            break;
        default:
            if (c >= 0x80) {
                out += "\\'";
                out += kLowerHex[c >> 4];
                out += kLowerHex[c & 15];
            } else {
                out += ch;
            }
            break;
        }
    }
    return *this = FromBuilt(out);
}

Chaine& Chaine::TextToRtf(Chaine head)
{
    RtfEscape();
    std::string out(rtf::kDocumentOpening);
    if (head.IsEmpty())
        out += rtf::kDefaultHead;
    else
        out += View(head);
    out += View(*this);
    out += rtf::kDocumentClosing;
    return *this = FromBuilt(out);
}

Chaine& Chaine::RtfToText() { return *this = RtfTextReader::Convert(*this); }

Chaine& Chaine::RtfFragmentToText()
{
    std::string document(rtf::kDocumentOpening);
    document += rtf::kDefaultHead;
    document += View(*this);
    document += rtf::kDocumentClosing;
    return *this = RtfTextReader::Convert(FromBuilt(document));
}

Chaine& Chaine::MacToAnsi()
{
    if (!IsEmpty()) {
        MakeWritable();
        rtf::MacToAnsi(m_text, static_cast<std::size_t>(GetLength()));
    }
    return *this;
}

Chaine& Chaine::TextToHtml()
{
    const std::string_view text = View(*this);
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 16);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const std::string_view name = html::EntityName(c);
        if (!name.empty()) {
            out += '&';
            out += name;
            out += ';';
        } else if (c >= 0x20 && c <= 0x7F) {
            out += ch;
        } else if (c == '\t') {
            out += ' ';
        } else if (c == '\n') {
            out += "<BR>";
        } else if (c != '\r') {
            out += "&#";
            out += std::to_string(c);
            out += ';';
        }
    }
    return *this = FromBuilt(out);
}

Chaine& Chaine::HtmlToText()
{
    const std::string_view text = View(*this);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, amp - i);
        const std::size_t semicolon = text.find(';', amp + 1);
        const bool closed = semicolon != std::string_view::npos;
        const std::string_view name = text.substr(amp + 1, closed ? semicolon - amp - 1 : std::string_view::npos);
        i = closed ? semicolon + 1 : text.size();

        unsigned char byte = 0;
        if (closed && !name.empty() && name[0] == '#' && NumericReference(name.substr(1), byte)) {
            // A zero byte would end the text for every reader of it: the reference is dropped.
            if (byte != 0)
                out += static_cast<char>(byte);
            continue;
        }
        if (const html::HtmlEntity* e = html::FindEntity(name)) {
            if (!e->replacement.empty())
                out += e->replacement;
            else
                out += static_cast<char>(e->code);
        }
    }
    return *this = FromBuilt(out);
}
