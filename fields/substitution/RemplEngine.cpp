#include "fields/substitution/RemplEngine.h"

#include "foundation/containers/PTableau.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/locale/ELoc.h"
#include "platform/win/Resources.h"

namespace {

constexpr uint32_t kUnknownVariableText = 64132;
constexpr char kHtmlPassThrough[] = "<!--html-->";
// A name in rich text source is given up when it runs this long without '.', '>' or ','.
constexpr int kMaxNameRun = 256;
// Widths beyond any field's are written by mistake; padding to them would allocate
// gigabytes on every rendering.
constexpr int32_t kMaxWidth = 0x7FFF;

Chaine Trimmed(Chaine text)
{
    int begin = 0;
    int end = text.GetLength();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return begin == 0 && end == text.GetLength() ? text : text.Mid(begin, end - begin);
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

void RemplEngine::PlainText::GetText(Chaine& out, void*) const { out = m_source; }

RemplEngine::Variable::Variable(const Chaine& source, const Chaine& reference, RemplEngine* engine, bool rtf, bool html,
                                uint32_t fieldOptions)
    : TextItem(source), m_engine(engine), m_fieldOptions(fieldOptions)
{
    m_mode = static_cast<uint8_t>((rtf ? kRtfOutput : 0) | (html ? kHtmlOutput : 0));
    const PTableau<Chaine> parts = reference.Split(',');
    m_name = parts.GetAt(0);   // an empty reference gives one empty name
    if (rtf)
        m_name.RtfFragmentToText();
    else if (html)
        m_name.HtmlToText();
    for (unsigned i = 1; i < parts.Size(); ++i)
        ReadOption(parts.GetAt(i));
    if (VFieldAccess* provider = m_engine->GetProvider())
        m_handle = provider->FindField(m_name);
}

RemplEngine::Variable::~Variable()
{
    if (VFieldAccess* provider = m_engine->GetProvider())
        provider->ReleaseField(m_handle);
}

void RemplEngine::Variable::ReadOption(const Chaine& option)
{
    const int colon = option.FindChar(':');
    const Chaine key = Trimmed(colon < 0 ? option : option.Left(colon));
    const Chaine value = Trimmed(colon < 0 ? Chaine() : option.Mid(colon + 1));
    if (key.GetLength() != 1)
        return;
    switch (key[0]) {
    case 'A': m_alignment = value.IsEmpty() ? 0 : value[0]; break;
    case 'P': m_decimals = static_cast<int8_t>(static_cast<uint8_t>(value.ToInt())); break;
    case 'T': m_width = std::min(value.ToInt(), kMaxWidth); break;
    case 'S':
        if (value.ToInt() != 0)
            m_fieldOptions &= ~kNoDigitGrouping;
        else
            m_fieldOptions |= kNoDigitGrouping;
        break;
    case 'L':
        if (value.ToInt() != 0)
            m_fieldOptions |= kWordsForm;
        else
            m_fieldOptions &= ~kWordsForm;
        break;
    case '*': m_pad = '*'; break;
    default: break;
    }
}

// Decimals are set on the text: the value is cut at its decimal sign, never rounded.
void RemplEngine::Variable::ApplyDecimals(Chaine& value) const
{
    const Chaine& separator = ELoc::GetLanguage().GetNumberSettings().GetMonetaryDecimalSeparator();
    int position = value.FindChar(',');
    int length = 1;
    if (position < 0 && !separator.IsEmpty()) {
        position = value.Find(separator);
        length = separator.GetLength();
    }
    if (position < 0)
        return;
    const Chaine integer = value.Left(position);
    if (m_decimals == 0) {
        value = integer;
        return;
    }
    Chaine fraction = value.Mid(position + length);
    fraction.PadRight(m_decimals, '0');
    value = integer + separator + fraction.Left(m_decimals);
}

void RemplEngine::Variable::GetText(Chaine& out, void* renderArg) const
{
    if (m_handle == 0) {
        out = Chaine(kUnknownVariableText, win::EngineModule()) + m_name;
        return;
    }
    out = m_engine->GetProvider()->GetFieldText(m_handle, renderArg, m_fieldOptions);
    if (m_decimals >= 0)
        ApplyDecimals(out);
    if (m_mode & kRtfOutput) {
        out.RtfEscape();
    } else if (m_mode & kHtmlOutput) {
        if (out.StartsWith(kHtmlPassThrough))
            out = out.Mid(static_cast<int>(sizeof kHtmlPassThrough) - 1);
        else
            out.TextToHtml();
    } else if (m_width != -1) {
        if (m_alignment == 'C')
            out.PadCenter(m_width, m_pad);
        else if (m_alignment == 'D')
            out.PadLeft(m_width, m_pad);
        else
            out.PadRight(m_width, m_pad);
        out = out.Left(m_width);
    }
}

void RemplEngine::SetProvider(VFieldAccess* provider)
{
    if (provider == m_provider)
        return;
    FreeItems();
    m_provider = provider;
}

void RemplEngine::FreeItems() { m_items.Free(); }

void RemplEngine::AddPlain(const Chaine& text)
{
    m_items.Add(std::make_unique<PlainText>(text));
}

void RemplEngine::AddVariable(const Chaine& source, const Chaine& reference, bool rtf, bool html)
{
    m_items.Add(std::make_unique<Variable>(source, reference, this, rtf, html, m_initialFieldOptions));
}

void RemplEngine::Parse(const Chaine& text, const Chaine& pattern)
{
    FreeItems();
    if (m_parseOptions & kEscapedSyntax)
        ParseEscaped(text);
    else
        ParsePlain(text, pattern);
}

void RemplEngine::ParsePlain(const Chaine& text, const Chaine& pattern)
{
    const bool rtf = (m_parseOptions & kRtfOutput) != 0;
    const bool html = (m_parseOptions & kHtmlOutput) != 0;
    int start = 0;
    Chaine match;
    PTableau<Chaine> captures;
    int position = -1;
    while (text.FindPattern(match, pattern, position, &captures, start)) {
        if (position > start)
            AddPlain(text.Mid(start, position - start));
        AddVariable(match, captures.GetAt(0), rtf, html);
        start = position + match.GetLength();
    }
    // A parsed text always ends with a literal, empty or not.
    AddPlain(text.Mid(start));
}

void RemplEngine::ParseEscaped(const Chaine& text)
{
    const bool rtf = (m_parseOptions & kRtfOutput) != 0;
    const char* t = text.GetString();
    const int n = text.GetLength();
    int pending = 0;
    int search = 0;
    while (search < n) {
        const int dollar = text.FindChar('$', false, search);
        if (dollar < 0 || dollar >= n)
            break;
        // The opener "$\{" may be broken by line ends, which RTF writers insert freely.
        char opener[3];
        int collected = 0;
        int p = dollar;
        for (; p < n && collected < 3; ++p) {
            if (!IsLineEnd(t[p]))
                opener[collected++] = t[p];
        }
        if (collected < 3 || std::memcmp(opener, "$\\{", 3) != 0) {
            search = dollar + 1;
            continue;
        }
        if (dollar > pending)
            AddPlain(text.Mid(pending, dollar - pending));
        const int nameStart = p;
        int end = -1;
        int run = 0;
        for (int q = nameStart; q < n; ++q) {
            if (t[q] == '\\' && t[q + 1] == '}') {
                end = q;
                break;
            }
            if (t[q] == '.' || t[q] == '>' || t[q] == ',')
                run = 1;
            else if (std::strncmp(t + q, "\\par", 4) == 0)
                break;
            else
                ++run;
            if (run >= kMaxNameRun)
                break;
        }
        if (end < 0) {
            // Given up: the opener stays literal text, every character of it, and the
            // name is read again as ordinary text.
            AddPlain(text.Mid(dollar, nameStart - dollar));
            pending = search = nameStart;
            continue;
        }
        Chaine name = text.Mid(nameStart, end - nameStart);
        name.RtfFragmentToText();
        name.Remove('\r');
        name.Remove('\n');
        AddVariable(text.Mid(dollar, end + 2 - dollar), name, rtf, false);
        pending = search = end + 2;
    }
    AddPlain(text.Mid(pending));
}

// The pieces' texts are gathered first, so that the output is sized once.
void RemplEngine::Render(Chaine& out, void* renderArg) const
{
    const unsigned count = m_items.Size();
    if (count == 0) {
        out.Empty();
        return;
    }
    constexpr unsigned kInline = 32;
    Chaine inlineTexts[kInline];
    const std::unique_ptr<Chaine[]> heapTexts = count > kInline ? std::make_unique<Chaine[]>(count) : nullptr;
    Chaine* texts = heapTexts ? heapTexts.get() : inlineTexts;
    uint64_t total = 0;
    for (unsigned i = 0; i < count; ++i) {
        m_items.GetAt(i)->GetText(texts[i], renderArg);
        total += static_cast<uint64_t>(texts[i].GetLength());
    }
    if (total >= INT32_MAX)
        throw std::bad_alloc();
    char* p = out.GetBufferSetLength(static_cast<int>(total));
    for (unsigned i = 0; i < count; ++i) {
        const size_t n = static_cast<size_t>(texts[i].GetLength());
        std::memcpy(p, texts[i].GetString(), n);
        p += n;
    }
}

void RemplEngine::RenderSource(Chaine& out) const
{
    out.Empty();
    for (unsigned i = 0; i < m_items.Size(); ++i)
        out += m_items.GetAt(i)->GetSource();
}
