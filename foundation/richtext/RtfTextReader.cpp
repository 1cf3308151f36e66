#include "foundation/richtext/RtfTextReader.h"

#include <algorithm>
#include <climits>
#include <new>

#include "foundation/richtext/MacCharSet.h"
#include "foundation/richtext/RtfNoteTexts.h"
#include "foundation/strings/CaseTables.h"
#include "foundation/strings/HexDigits.h"
#include "platform/codepages/CodePages.h"

namespace {

enum class Word : uint8_t {
    SkipGroup,
    FieldInstruction,
    Field,
    Header,
    Footer,
    Footnote,
    Result,
    FieldResult,
    Paragraph,
    Tab,
    Dash,
    EnSpace,
    Bullet,
    Quote,
    DoubleQuote,
    Line,
    Caps,
    Plain,
    CharSetAnsi,
    CharSetMac,
    CharSetPc,
    AnsiCodePage,
    RowDefinition,
    Row,
    Cell,
    CellX,
    InTable,
    Bin,
};

struct ControlWord {
    std::string_view name;
    Word action;
};

// Sorted by name for the binary search. The SkipGroup words are the groups of a document
// that hold no text of its own: tables of fonts, colours, styles and lists, document
// information, the headers and footers of one page side, list numbers, pictures, objects,
// form-field data, index and contents entries.
constexpr ControlWord kControlWords[] = {
    {"ansi", Word::CharSetAnsi},
    {"ansicpg", Word::AnsiCodePage},
    {"bin", Word::Bin},
    {"bullet", Word::Bullet},
    {"caps", Word::Caps},
    {"cell", Word::Cell},
    {"cellx", Word::CellX},
    {"colortbl", Word::SkipGroup},
    {"emdash", Word::Dash},
    {"endash", Word::Dash},
    {"enspace", Word::EnSpace},
    {"ffdeftext", Word::SkipGroup},
    {"ffentrymcr", Word::SkipGroup},
    {"ffexitmcr", Word::SkipGroup},
    {"ffformat", Word::SkipGroup},
    {"ffhelptext", Word::SkipGroup},
    {"ffl", Word::SkipGroup},
    {"ffname", Word::SkipGroup},
    {"ffstattext", Word::SkipGroup},
    {"field", Word::Field},
    {"fldinst", Word::FieldInstruction},
    {"fldrslt", Word::FieldResult},
    {"fonttbl", Word::SkipGroup},
    {"footer", Word::Footer},
    {"footerf", Word::SkipGroup},
    {"footerl", Word::SkipGroup},
    {"footerr", Word::SkipGroup},
    {"footnote", Word::Footnote},
    {"header", Word::Header},
    {"headerf", Word::SkipGroup},
    {"headerl", Word::SkipGroup},
    {"headerr", Word::SkipGroup},
    {"info", Word::SkipGroup},
    {"intbl", Word::InTable},
    {"ldblquote", Word::DoubleQuote},
    {"line", Word::Line},
    {"listoverridetable", Word::SkipGroup},
    {"listtable", Word::SkipGroup},
    {"lquote", Word::Quote},
    {"mac", Word::CharSetMac},
    {"object", Word::SkipGroup},
    {"page", Word::Paragraph},
    {"par", Word::Paragraph},
    {"pc", Word::CharSetPc},
    {"pca", Word::CharSetAnsi},
    {"pict", Word::SkipGroup},
    {"plain", Word::Plain},
    {"pntext", Word::SkipGroup},
    {"rdblquote", Word::DoubleQuote},
    {"result", Word::Result},
    {"row", Word::Row},
    {"rquote", Word::Quote},
    {"scaps", Word::Caps},
    {"sect", Word::Paragraph},
    {"stylesheet", Word::SkipGroup},
    {"tab", Word::Tab},
    {"tc", Word::SkipGroup},
    {"trowd", Word::RowDefinition},
    {"xe", Word::SkipGroup},
};

constexpr bool SortedByName()
{
    for (std::size_t i = 1; i < std::size(kControlWords); ++i)
        if (!(kControlWords[i - 1].name < kControlWords[i].name))
            return false;
    return true;
}
static_assert(SortedByName(), "the control words are searched by halving");

const ControlWord* FindControlWord(std::string_view word)
{
    const auto* end = std::end(kControlWords);
    const auto* it = std::lower_bound(std::begin(kControlWords), end, word,
                                      [](const ControlWord& w, std::string_view s) { return w.name < s; });
    return it != end && it->name == word ? it : nullptr;
}

// How the pass treats each byte outside a control sequence.
enum ByteClass : uint8_t { kText, kIgnored, kOpen, kClose, kBackslash };

constexpr std::array<uint8_t, 256> MakeByteClasses()
{
    std::array<uint8_t, 256> t{};
    t['\r'] = t['\n'] = t['\t'] = kIgnored;
    t['{'] = kOpen;
    t['}'] = kClose;
    t['\\'] = kBackslash;
    return t;
}
constexpr std::array<uint8_t, 256> kByteClasses = MakeByteClasses();

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A parameter ('-' and digits) as a signed 32-bit value; out-of-range values saturate.
int32_t ParameterValue(std::string_view p)
{
    bool negative = false;
    std::size_t i = 0;
    if (i < p.size() && p[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t v = 0;
    for (; i < p.size() && IsDigit(p[i]); ++i) {
        v = v * 10 + (p[i] - '0');
        if (v > int64_t{INT32_MAX} + 1)
            v = int64_t{INT32_MAX} + 1;
    }
    if (negative)
        return static_cast<int32_t>(-v);
    return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
}

bool IsOutput(RtfDestination d) { return d >= RtfDestination::Body && d <= RtfDestination::Footnotes; }

bool KeepsResultDestination(RtfDestination d)
{
    return d == RtfDestination::None || d == RtfDestination::FieldInstruction;
}

// The reference left in the text where a footnote was, numbered.
std::string NoteReference(uint32_t number)
{
    const Chaine format = rtf::NoteText(rtf::kNoteReferenceId);
    std::string text(format.GetString(), static_cast<std::size_t>(format.GetLength()));
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

constexpr std::string_view kCrLf = "\r\n";

} // namespace

Chaine RtfTextReader::Convert(const Chaine& rtf)
{
    RtfTextReader reader(std::string_view(rtf.GetString(), static_cast<std::size_t>(rtf.GetLength())));
    reader.Read();
    return reader.BuildText();
}

RtfTextReader::RtfTextReader(std::string_view rtf)
    : m_rtf(rtf), m_tableBudget(32 * uint64_t{rtf.size()} + (uint64_t{1} << 20))
{
}

void RtfTextReader::Read()
{
    const char* s = m_rtf.data();
    const std::size_t n = m_rtf.size();
    std::size_t i = 0;
    while (i < n) {
        switch (kByteClasses[static_cast<unsigned char>(s[i])]) {
        case kText: {
            // A run of text bytes shares one state, so it is emitted at once.
            std::size_t j = i + 1;
            while (j < n && kByteClasses[static_cast<unsigned char>(s[j])] == kText)
                ++j;
            EmitText(std::string_view(s + i, j - i));
            i = j;
            break;
        }
        case kIgnored:
            ++i;
            break;
        case kOpen:
            m_stack.push_back(m_state);
            if (m_stack.size() == 1)
                m_state.destination = m_state.resultDestination = RtfDestination::Body;
            ++i;
            break;
        case kClose:
            if (!m_stack.empty()) {
                if (m_state.destination != m_stack.back().destination)
                    EndDestination();
                m_state = m_stack.back();
                m_stack.pop_back();
            }
            ++i;
            break;
        case kBackslash:
            i = ControlSequence(i + 1);
            break;
        }
    }
}

// `i` is just past the backslash; returns the position after the sequence.
std::size_t RtfTextReader::ControlSequence(std::size_t i)
{
    const std::size_t n = m_rtf.size();
    if (i >= n)
        return n;
    const char c = m_rtf[i];
    if (!IsLetter(c)) {
        switch (c) {
        case '\'': {
            int value = 0;
            for (std::size_t k = i + 1; k < n && k < i + 3; ++k) {
                const int d = hexdigit::Value(m_rtf[k]);
                if (d < 0)
                    break;
                value = value * 16 + d;
            }
            // Blanks and control bytes written this way carry no text.
            if (value >= 0x21)
                EmitChar(static_cast<char>(value));
            return std::min(i + 3, n);
        }
        case '*':
            m_state.destination = RtfDestination::None;
            break;
        case '-':
        case '_':
            EmitChar('-');
            break;
        case '|':
        case '~':
            EmitChar(' ');
            break;
        default:
            EmitChar(c);
            break;
        }
        return i + 1;
    }

    std::size_t j = i;
    while (j < n && IsLetter(m_rtf[j]))
        ++j;
    const std::string_view word = m_rtf.substr(i, j - i);
    std::string_view parameter;
    if (j < n && m_rtf[j] == ' ') {
        ++j;
    } else {
        const std::size_t start = j;
        if (j < n && m_rtf[j] == '-')
            ++j;
        while (j < n && IsDigit(m_rtf[j]))
            ++j;
        parameter = m_rtf.substr(start, j - start);
        if (j < n && m_rtf[j] == ' ')
            ++j;
    }
    const std::size_t skip = HandleControlWord(word, parameter);
    return skip >= n - j ? n : j + skip;
}

// Returns the number of bytes to skip after the word (binary data).
std::size_t RtfTextReader::HandleControlWord(std::string_view word, std::string_view parameter)
{
    const ControlWord* w = FindControlWord(word);
    if (!w)
        return 0;
    switch (w->action) {
    case Word::SkipGroup:
        m_state.destination = RtfDestination::None;
        break;
    case Word::FieldInstruction:
        m_state.destination = RtfDestination::FieldInstruction;
        break;
    case Word::Field:
        m_flags &= ~kHyperlinkGiven;
        break;
    case Word::Header:
        m_state.destination = m_state.resultDestination = RtfDestination::Header;
        break;
    case Word::Footer:
        m_state.destination = m_state.resultDestination = RtfDestination::Footer;
        break;
    case Word::Footnote:
        SetDestination(RtfDestination::Footnotes);
        break;
    case Word::Result:
        SetDestination(RtfDestination::ResultUsed);
        break;
    case Word::FieldResult:
        // A hyperlink already gave its address: the text it shows is dropped.
        SetDestination((m_flags & kHyperlinkGiven) ? RtfDestination::None : RtfDestination::ResultUsed);
        m_flags &= ~kHyperlinkGiven;
        break;
    case Word::Paragraph:
        Paragraph();
        break;
    case Word::Tab:
        EmitChar('\t');
        break;
    case Word::Dash:
        EmitChar('-');
        break;
    case Word::EnSpace:
        EmitChar(' ');
        break;
    case Word::Bullet:
        EmitChar('*');
        break;
    case Word::Quote:
        EmitChar('\'');
        break;
    case Word::DoubleQuote:
        EmitChar('"');
        break;
    case Word::Line:
        EmitText(kCrLf);
        break;
    case Word::Caps:
        m_state.capitals = true;
        break;
    case Word::Plain:
        m_state.capitals = false;
        break;
    case Word::CharSetAnsi:
        m_state.charSet = RtfCharSet::Ansi;
        break;
    case Word::CharSetMac:
        m_state.charSet = RtfCharSet::Mac;
        break;
    case Word::CharSetPc:
        m_state.charSet = RtfCharSet::Pc;
        break;
    case Word::AnsiCodePage:
        m_state.charSet = parameter == "850"   ? RtfCharSet::Ansi
                          : parameter == "437" ? RtfCharSet::Pc
                                               : RtfCharSet::OtherAnsi;
        break;
    case Word::RowDefinition:
        m_flags |= kInTable;
        m_columnCount = 0;
        m_columnsWidth = 0;
        break;
    case Word::Row:
        Row(m_state.destination);
        break;
    case Word::Cell:
        Cell(m_state.destination);
        break;
    case Word::CellX:
        CellX(ParameterValue(parameter));
        break;
    case Word::InTable:
        m_flags |= kInTable;
        break;
    case Word::Bin: {
        // A negative count would move backwards; nothing is skipped then.
        const int32_t count = ParameterValue(parameter);
        return count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    }
    return 0;
}

void RtfTextReader::SetDestination(RtfDestination d)
{
    if (d == RtfDestination::Footnotes) {
        ++m_footnoteCount;
        if (m_flags & kLineBreakPending)
            FlushLineBreak(RtfDestination::Footnotes);
        std::string& notes = Text(RtfDestination::Footnotes);
        notes += std::to_string(m_footnoteCount);
        notes += ".__  ";
        EmitUnconverted(NoteReference(m_footnoteCount));
        m_state.destination = m_state.resultDestination = RtfDestination::Footnotes;
        return;
    }
    m_state.destination = d == RtfDestination::ResultUsed ? m_state.resultDestination : d;
    if (!KeepsResultDestination(m_state.destination))
        m_state.resultDestination = d == RtfDestination::ResultUsed ? RtfDestination::ResultUsed : d;
}

// At a '}' that ends a destination: a field instruction that names a hyperlink gives
// its address in place of the field's shown text.
void RtfTextReader::EndDestination()
{
    if (m_state.destination != RtfDestination::FieldInstruction)
        return;
    std::string instruction;
    instruction.swap(Text(RtfDestination::FieldInstruction));

    std::size_t out = 0;
    for (std::size_t k = 0; k < instruction.size(); ++k) {
        if (instruction[k] == '\r' && k + 1 < instruction.size() && instruction[k + 1] == '\n') {
            ++k;
            continue;
        }
        instruction[out++] = instruction[k];
    }
    instruction.resize(out);
    const std::size_t first = instruction.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    const std::string_view trimmed =
        std::string_view(instruction).substr(first, instruction.find_last_not_of(' ') - first + 1);

    constexpr std::string_view kHyperlink = "HYPERLINK ";
    if (trimmed.size() < kHyperlink.size())
        return;
    for (std::size_t k = 0; k < kHyperlink.size(); ++k)
        if (casefold::Upper(trimmed[k]) != kHyperlink[k])
            return;

    std::string_view address;
    const std::size_t open = trimmed.find('"');
    if (open != std::string_view::npos) {
        const std::size_t close = trimmed.find('"', open + 1);
        address = trimmed.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                            : close - open - 1);
    }
    SetDestination(RtfDestination::ResultUsed);
    EmitUnconverted(address);
    m_flags |= kHyperlinkGiven;
}

void RtfTextReader::Paragraph()
{
    if (m_flags & kLineBreakPending)
        FlushLineBreak(m_state.destination);
    m_flags |= kLineBreakPending;
}

void RtfTextReader::EmitText(std::string_view text)
{
    // Dropped text leaves every state alone; skipped tables go fast.
    if (m_state.destination == RtfDestination::None)
        return;
    const bool convert = m_state.charSet == RtfCharSet::Pc || m_state.charSet == RtfCharSet::Mac;
    if (!convert && !m_state.capitals) {
        Append(text, m_state.destination);
        return;
    }
    m_converted.assign(text);
    if (m_state.charSet == RtfCharSet::Pc)
        win::OemToAnsi(m_converted.data(), m_converted.size());
    else if (m_state.charSet == RtfCharSet::Mac)
        rtf::MacToAnsi(m_converted.data(), m_converted.size());
    if (m_state.capitals)
        for (char& ch : m_converted)
            ch = casefold::Upper(ch);
    Append(m_converted, m_state.destination);
}

void RtfTextReader::EmitChar(char c) { EmitText(std::string_view(&c, 1)); }

// Text that is already in code page 1252 (a footnote reference, an address read from the
// document) is not converted a second time by the group's character set.
void RtfTextReader::EmitUnconverted(std::string_view text)
{
    if (m_state.destination == RtfDestination::None)
        return;
    if (!m_state.capitals) {
        Append(text, m_state.destination);
        return;
    }
    m_converted.assign(text);
    for (char& ch : m_converted)
        ch = casefold::Upper(ch);
    Append(m_converted, m_state.destination);
}

void RtfTextReader::Append(std::string_view text, RtfDestination d)
{
    if (m_flags & kLineBreakPending)
        FlushLineBreak(d);
    if (d == RtfDestination::None)
        return;
    // Inside a table the shown text goes to the cell; a field instruction and a spent
    // result keep their own texts.
    if ((m_flags & kInTable) && d >= RtfDestination::Body && d <= RtfDestination::Footer)
        m_cellBuffer += text;
    else
        Text(d) += text;
}

// A pending line break waits for text that is shown: text that is dropped or kept out of
// the output (hidden groups, list numbers, field instructions) does not consume it.
void RtfTextReader::FlushLineBreak(RtfDestination d)
{
    if (!IsOutput(d))
        return;
    m_flags &= ~kLineBreakPending;
    Text(d) += kCrLf;
}

void RtfTextReader::CellX(int32_t twips)
{
    const int64_t width = twips / 90 - m_columnsWidth;
    m_columnsWidth += width;
    if (m_cellWidths.size() <= m_columnCount)
        m_cellWidths.resize(std::size_t{m_columnCount} + 1, 0);
    m_cellWidths[m_columnCount] = static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
    ++m_columnCount;
}

void RtfTextReader::Cell(RtfDestination d)
{
    const std::size_t k = m_cellIndex;
    if (d != RtfDestination::None) {
        if (m_cellTexts.size() <= k)
            m_cellTexts.resize(k + 1);
        m_cellTexts[k].swap(m_cellBuffer);
        m_cellBuffer.clear();
        // A cell without a column boundary takes the previous column's width.
        if (m_cellWidths.size() <= k)
            m_cellWidths.resize(k + 1, m_cellWidths.empty() ? 10 : m_cellWidths.back());
    }
    ++m_cellIndex;
}

void RtfTextReader::Row(RtfDestination d)
{
    if (d != RtfDestination::None)
        LayOutRow(Text(d));
    for (std::size_t k = 0; k < std::min<std::size_t>(m_cellIndex, m_cellTexts.size()); ++k)
        m_cellTexts[k].clear();
    m_flags &= ~kInTable;
    m_cellIndex = 0;
    m_columnCount = 0;
    m_columnsWidth = 0;
}

// Each cell's text is wrapped to its column; the row becomes lines of cells framed by '|',
// each cell padded to its column, until every cell is used up.
void RtfTextReader::LayOutRow(std::string& out)
{
    m_pieces.clear();
    m_cellLines.clear();
    const std::size_t cells = m_cellIndex;
    std::size_t lines = 1;
    uint64_t lineBytes = 3; // the leading '|' and the CR LF
    for (std::size_t k = 0; k < cells; ++k) {
        // Widths below 2 would leave no room, absurd ones would pad without end.
        const int32_t column = k < m_cellWidths.size() ? m_cellWidths[k] : 0;
        const auto w = static_cast<std::size_t>(std::clamp<int64_t>(int64_t{column} - 1, 1, kMaxWrapWidth));
        const std::string_view text =
            k < m_cellTexts.size() ? std::string_view(m_cellTexts[k]) : std::string_view();
        const std::size_t first = m_pieces.size();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(kCrLf, start);
            const std::size_t next = end == std::string_view::npos ? text.size() : end + 2;
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            while (line.size() > w) {
                const std::size_t blank = line.substr(0, w).rfind(' ');
                if (blank == std::string_view::npos) {
                    m_pieces.push_back(line.substr(0, w));
                    line.remove_prefix(w);
                } else {
                    m_pieces.push_back(line.substr(0, blank));
                    line.remove_prefix(blank + 1);
                }
            }
            m_pieces.push_back(line);
            start = next;
        }
        m_cellLines.push_back({first, m_pieces.size() - first, w});
        lines = std::max(lines, m_pieces.size() - first);
        lineBytes += w + 1;
    }

    const uint64_t size = lines * lineBytes;
    if (size <= m_tableBudget) {
        m_tableBudget -= size;
        out.reserve(out.size() + size);
        for (std::size_t i = 0; i < lines; ++i) {
            out += '|';
            for (const CellLines& cell : m_cellLines) {
                const std::string_view piece = i < cell.count ? m_pieces[cell.first + i] : std::string_view();
                out += piece;
                out.append(cell.width - piece.size(), ' ');
                out += '|';
            }
            out += kCrLf;
        }
        return;
    }
    // Past the budget the row's cells follow each other, one framed line per text line,
    // so that no text is lost and the output stays in proportion to the input.
    for (const CellLines& cell : m_cellLines) {
        for (std::size_t i = 0; i < cell.count; ++i) {
            out += '|';
            out += m_pieces[cell.first + i];
            out += "|\r\n";
        }
    }
}

Chaine RtfTextReader::BuildText() const
{
    const std::string& header = Text(RtfDestination::Header);
    const std::string& body = Text(RtfDestination::Body);
    const std::string& footer = Text(RtfDestination::Footer);
    std::string out;
    out.reserve(header.size() + body.size() + Text(RtfDestination::Footnotes).size() + footer.size() + 64);
    if (!header.empty()) {
        out += header;
        out += "\r\n\r\n";
    }
    out += body;
    if (m_footnoteCount != 0) {
        const Chaine heading = rtf::NoteText(rtf::kNotesHeadingId);
        out += "\r\n\r\n";
        out.append(heading.GetString(), static_cast<std::size_t>(heading.GetLength()));
        out += kCrLf;
        out += Text(RtfDestination::Footnotes);
        out += "\r\n\r\n";
    }
    if (!footer.empty()) {
        out += "\r\n\r\n";
        out += footer;
    }
    if (out.size() >= static_cast<std::size_t>(INT_MAX))
        throw std::bad_alloc();
    return Chaine(out.data(), static_cast<int>(out.size()));
}
