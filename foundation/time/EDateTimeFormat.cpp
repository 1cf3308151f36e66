/*
 * Builds date and time patterns as lists of tokens and uses the same tokens to write values as
 * text and to read text back into values. Compile, NumericDate and NumericTime hand their tokens
 * to SetTokens, which makes the body that Format and Parse later walk in order; with no body,
 * Format gives an empty text and Parse returns false. A token's literal is the text that follows
 * its field, so text ahead of the first field needs a token without a field. The overloads taking
 * DateTimeFields convert to or from DateTimeValues and leave the work to the others.
 */
#include "foundation/time/EDateTimeFormat.h"

#include <cstring>
#include <optional>

#include "foundation/locale/ELanguage.h"
#include "foundation/strings/CaseTables.h"
#include "foundation/time/ETimeZoneTable.h"
#include "platform/win/Locale.h"

namespace {

// --- What patterns need of a language -------------------------------------------------

ELanguage LanguageOf(int language)
{
    // -1, the current language, is the all-ones id.
    return ELanguage(static_cast<uint32_t>(language));
}

// A pattern's language, looked up only when a token needs it.
class LazyLanguage {
public:
    explicit LazyLanguage(int code) : m_code(code) {}
    // The reference points into m_language, so it holds only while this object lives. A purely
    // numeric pattern such as hh:mm never builds the language at all.
    const ELanguage& operator()()
    {
        if (!m_language)
            m_language.emplace(LanguageOf(m_code));
        return *m_language;
    }

private:
    int m_code;
    std::optional<ELanguage> m_language;
};

// The 1-based name of a weekday (field 6) or month (field 2); empty for a value without one.
Chaine NameOf(const ELanguage& language, int field, bool abbreviated, int value)
{
    const PTableau<Chaine>& names = field == DTF_WeekDay ? language.GetDayNames(abbreviated)
                                                         : language.GetMonthNames(abbreviated);
    // Both ends are tested before the unsigned index is formed: in a list of 12 months, 0 and 13
    // both give an empty name instead of an index outside the list.
    if (value < 1 || static_cast<unsigned>(value) > names.Size())
        return Chaine();
    return names.GetAt(static_cast<unsigned>(value - 1));
}

// --- Writing ------------------------------------------------------------------------------

// Collects the text in a local buffer and spills into the result only for long texts.
class TextWriter {
public:
    // Order is kept by flushing the buffer before anything else reaches m_spill. With 100
    // characters held, a piece of 30 first moves the 100 to m_spill and then starts the buffer
    // anew; a piece longer than the whole buffer goes straight to m_spill.
    void Append(const char* text, int n)
    {
        if (n <= 0)
            return;
        if (m_length + n > kCapacity) {
            Flush();
            if (n > kCapacity) {
                m_spill += Chaine(text, n);
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            m_buffer[m_length + i] = text[i];
        m_length += n;
    }
    void Append(const Chaine& text) { Append(text.GetString(), text.GetLength()); }
    void AppendChar(char c) { Append(&c, 1); }

    // printf's "%.Ni": at least minDigits digits, a minus sign before them. The digits
    // go straight into the buffer, right to left.
    void AppendNumber(int64_t value, int minDigits)
    {
        // Negating in unsigned arithmetic is defined even for the smallest int64_t, whose positive
        // counterpart does not fit the signed type.
        uint64_t magnitude =
            value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        int digits = 1;
        for (uint64_t rest = magnitude / 10; rest != 0; rest /= 10)
            ++digits;
        // Twenty digits are enough for the largest uint64_t. The cap keeps the width at 21 or less
        // with the sign, so one Flush makes enough room in the buffer.
        if (minDigits > 20)
            minDigits = 20;
        // The sign is not counted in minDigits: -5 with minDigits 2 has width 3 and comes out as
        // -05.
        const int width = (digits > minDigits ? digits : minDigits) + (value < 0 ? 1 : 0);
        if (m_length + width > kCapacity)
            Flush();
        char* out = m_buffer + m_length + width;
        for (int i = 0; i < digits; ++i, magnitude /= 10)
            *--out = static_cast<char>('0' + magnitude % 10);
        for (int i = digits; i < minDigits; ++i)
            *--out = '0';
        if (value < 0)
            *--out = '-';
        m_length += width;
    }

    Chaine Take()
    {
        // An empty m_spill means nothing was flushed, so the buffer alone is the whole text.
        // Otherwise the tail still in the buffer must be flushed first, or the result would lose
        // its end.
        if (m_spill.IsEmpty())
            return Chaine(m_buffer, m_length);
        Flush();
        return m_spill;
    }

private:
    static constexpr int kCapacity = 120;
    void Flush()
    {
        if (m_length > 0)
            m_spill += Chaine(m_buffer, m_length);
        m_length = 0;
    }
    // Only the first m_length characters are set. The array is neither initialized nor terminated,
    // which is why its copies pass a length.
    char m_buffer[kCapacity];
    int m_length = 0;
    Chaine m_spill;
};

// Field 3, style 2: the last two digits inside the language's window, the full year outside.
void WriteTwoDigitYear(TextWriter& out, int year, int windowMax)
{
    // A windowMax of 0 means no window, and two digits are written for any year. With 2049, the
    // year 1987 becomes 87 and 2024 becomes 24, which Parse turns back into the same years; 1930
    // lies outside and is written in full, since 30 would be read as 2030.
    if (windowMax == 0)
        out.AppendNumber(year % 100, 2);
    else if (year > windowMax - 100 && year < windowMax)
        out.AppendNumber(year % 100, 2);
    else
        out.AppendNumber(year, 2);
}

void WriteFraction(TextWriter& out, int nanoseconds, int style)
{
    static constexpr int kDigits[] = {0, 2, 3, 6, 9};
    // The test also guards the index into kDigits; a style outside 1 to 4 writes nothing.
    if (style < 1 || style > 4)
        return;
    char digits[10];
    uint32_t v = static_cast<uint32_t>(nanoseconds < 0 ? 0 : nanoseconds);
    // Nine digits padded on the left; a larger count keeps its leading digits.
    char all[16];
    int n = 0;
    // The loop runs at least once so that zero still yields a digit. Digits are stored lowest
    // first.
    do {
        all[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    // Zeros added at the end of the reversed digits are leading zeros: 5000000 nanoseconds becomes
    // 005000000, of which style 2 writes 005. Digits past the style's count are cut off, not
    // rounded.
    while (n < 9)
        all[n++] = '0';
    for (int i = 0; i < kDigits[style]; ++i)
        digits[i] = all[n - 1 - i];
    out.Append(digits, kDigits[style]);
}

void WriteOffset(TextWriter& out, int minutes, int style)
{
    if (minutes == 0) {
        out.AppendChar('Z');
        return;
    }
    // Division truncates toward zero, so hours and rest both carry the sign of minutes: -90 gives
    // -1 and -30, written as -0130, or -01:30 in style 4.
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    // The sign comes from minutes and not from hours, because -30 minutes has 0 hours and would
    // otherwise lose its minus.
    out.AppendChar(minutes < 0 ? '-' : '+');
    out.AppendNumber(hours < 0 ? -static_cast<int64_t>(hours) : hours, 2);
    if (style == 4)
        out.AppendChar(':');
    out.AppendNumber(rest < 0 ? -static_cast<int64_t>(rest) : rest, 2);
}

// --- Reading ------------------------------------------------------------------------------

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the text begins with the name, ignoring case.
bool StartsWithNoCase(const char* text, const Chaine& name)
{
    // The terminator is tested first, so a text shorter than the name ends the comparison before
    // anything past its end is read. An empty name matches at any position.
    for (int i = 0, n = name.GetLength(); i < n; ++i)
        if (text[i] == 0 || casefold::Upper(text[i]) != casefold::Upper(name[i]))
            return false;
    return true;
}

// The first of the count names the text begins with: its position from 1, and the text
// moved past it; 0 when none. nameAt(i) gives name i.
template <class NameAt>
int ReadName(const char*& text, unsigned count, NameAt nameAt)
{
    // Names are tried in list order, which decides the result when one name begins another. When
    // none fits, text stays where it was.
    for (unsigned i = 0; i < count; ++i) {
        const Chaine name = nameAt(i);
        if (StartsWithNoCase(text, name)) {
            text += name.GetLength();
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// A failed read leaves no field.
bool Failed(DateTimeValues& read)
{
    read = DateTimeValues();
    return false;
}

// Reads an offset in minutes; never fails, may read nothing.
int ReadOffset(const char*& p, int style)
{
    if (*p == 'Z') {
        ++p;
        return 0;
    }
    // Holds a sign and up to five more characters, the most that either loop below takes.
    char taken[8];
    int n = 0;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        taken[n++] = *p++;
    }
    const int start = n;
    if (style == 4) {
        while (n - start < 5 && (IsDigit(*p) || *p == ':'))
            taken[n++] = *p++;
    } else {
        while (n - start < 4 && IsDigit(*p))
            taken[n++] = *p++;
    }
    // Characters that are not digits are skipped, so a range may include the sign, as the split by
    // length below needs.
    auto number = [&](int from, int to) {
        int v = 0;
        for (int i = from; i < to; ++i)
            if (IsDigit(taken[i]))
                v = v * 10 + (taken[i] - '0');
        return v;
    };
    int hours = 0, minutes = 0;
    // With a colon the position of the colon decides, not the length: +5:30 gives 5 and 30, so 330
    // minutes. Without one, all digits are hours and the minutes stay 0.
    if (style == 4) {
        int colon = start;
        while (colon < n && taken[colon] != ':')
            ++colon;
        hours = number(start, colon);
        int end = colon + 1;
        while (end < n && taken[end] != ':')
            ++end;
        minutes = colon < n ? number(colon + 1, end) : 0;
    } else {
        // The split counts the sign as a character of the hours.
        switch (n) {
        // By length: +05 has 3 characters and means five hours; +130 has 4 and splits into +1 and
        // 30; +0130 has 5 and splits into +01 and 30, both 90 minutes. A lone sign or digit, or
        // nothing at all, falls to the default and gives 0.
        case 2:
        case 3: hours = number(0, n); break;
        case 4: hours = number(0, 2); minutes = number(2, 4); break;
        case 5: hours = number(0, 3); minutes = number(3, 5); break;
        default: break;
        }
    }
    const int value = hours * 60 + minutes;
    return negative ? -value : value;
}

} // namespace

// --- Building --------------------------------------------------------------------------------

namespace {

// One row ties a pattern letter to a field and to the style chosen by its run length. Format and
// Parse interpret the style per field: for months, 1 and 2 are numbers, 5 is the abbreviated name
// and 6 the full one.
struct Letter {
    char letter;
    int32_t field;
    int32_t styles[4]; // by run length 1, 2, 3, 4 or more
};

// Case matters: M is the month and m the minute, while h and H give the same field and styles.
// Each letter Compile accepts, apart from the quote, needs a row here; otherwise TokenOfRun
// returns a default token and the run disappears from the pattern.
constexpr Letter kLetters[] = {
    {'d', DTF_Day, {1, 2, 5, 6}},       {'M', DTF_Month, {1, 2, 5, 6}},
    {'y', DTF_Year, {1, 2, 4, 4}},      {'h', DTF_Hour, {1, 2, 2, 2}},
    {'H', DTF_Hour, {1, 2, 2, 2}},      {'m', DTF_Minute, {1, 2, 2, 2}},
    {'s', DTF_Second, {1, 2, 2, 2}},    {'t', DTF_AmPm, {5, 6, 6, 6}},
    {'D', DTF_DayOfYear, {1, 2, 3, 3}}, {'w', DTF_Week, {1, 1, 1, 1}},
    {'W', DTF_DayInWeek, {1, 2, 2, 2}}, {'z', DTF_ZoneOffset, {2, 4, 4, 4}},
    {'Z', DTF_TimeZone, {5, 5, 5, 5}},  {'n', DTF_Fraction, {1, 1, 2, 3}},
};

EDateTimeFormat::Token TokenOfRun(char letter, int run)
{
    for (const Letter& l : kLetters) {
        if (l.letter != letter)
            continue;
        int32_t field = l.field;
        // Runs longer than four use the last column, so yyyyy means the same as yyyy.
        int32_t style = l.styles[run >= 4 ? 3 : run - 1];
        // One letter serves two fields: d and dd are the day of the month, while ddd and dddd are
        // the weekday, keeping styles 5 and 6 for its short and full name.
        if (letter == 'd' && run >= 3)
            field = DTF_WeekDay;
        // Runs of four to six n already share the last column, style 3 with six digits, so the
        // nine-digit style needs this extra case.
        if (letter == 'n' && run >= 7)
            style = 4;
        return {field, style, Chaine()};
    }
    return {};
}

// The position is part of the constructor's contract: entry i is chosen by the number i + 4, so 4
// gives the first entry and 9 the last. A new entry also needs a larger vector and a higher upper
// bound there.
const char* const kNamedPatterns[] = {
    "ddd, dd MMM yyyy hh:mm:ss Z",    // RFC 822
    "dddd, dd-MMM-yy hh:mm:ss Z",     // RFC 850
    "ddd MMM  d  hh:mm:ss yyyy",      // asctime
    "yyyy-MM-dd'T'hh:mm:sszz",        // ISO 8601
    "yyyyMMdd'T'hhmmssz",             // ISO 8601 basic
    "yyyy-MM-dd'T'hh:mm:ss.nnnzz",    // ISO 8601 with milliseconds
};
constexpr int kInternetLanguage = 2047;

} // namespace

// Numbers 0 to 3 ask the current language at each construction, so they follow it when it changes,
// while 4 to 9 come from a table compiled once. Any other number leaves the format empty.
EDateTimeFormat::EDateTimeFormat(int named)
{
    if (named >= 0 && named <= 3) {
        const ELanguage language = LanguageOf(-1);
        switch (named) {
        case 0: *this = language.GetShortDatePattern(); break;
        case 1: *this = language.GetLongDatePattern(); break;
        case 2: *this = language.GetShortDateTimePattern(); break;
        default: *this = language.GetTimePattern(); break;
        }
    } else if (named >= 4 && named <= 9) {
        // Initialization of a local static runs once, even when several threads get here together,
        // and later constructions only copy from the finished vector.
        static const auto compiled = [] {
            std::vector<EDateTimeFormat> patterns(6);
            for (size_t i = 0; i < patterns.size(); ++i)
                patterns[i].Compile(kNamedPatterns[i], kInternetLanguage, true);
            return patterns;
        }();
        *this = compiled[static_cast<size_t>(named - 4)];
    }
}

void EDateTimeFormat::SetTokens(Tokens tokens, int language)
{
    m_language = language;
    // An empty list leaves no body at all, and a null m_body is what the other methods test for an
    // empty pattern.
    if (tokens.empty()) {
        m_body.reset();
        return;
    }
    auto body = std::make_shared<Body>();
    // One bit per field code, so a field used twice in a pattern is listed once. The shift
    // requires codes below 32.
    uint32_t seen = 0;
    for (const Token& token : tokens)
        if (token.field > DTF_None && token.field < DateTimeValues::kCodes)
            seen |= 1u << token.field;
    // Walking the codes upward sorts the fields by code whatever their order in the pattern;
    // MakeFieldMap relies on that.
    for (int code = 1; code < DateTimeValues::kCodes; ++code)
        if (seen >> code & 1u)
            body->fields.push_back(static_cast<DateTimeField>(code));
    body->fieldSet = seen & ~1u;
    body->tokens = std::move(tokens);
    m_body = std::move(body);
}

bool EDateTimeFormat::Compile(const Chaine& pattern, int language, bool extended)
{
    // Without extended, the letters D, w, W, z, Z and n are ordinary literal text and need no
    // quotes.
    const char* const letters = extended ? "'dMyhHmstDwWzZn" : "'dMyhHmst";
    Tokens tokens;
    tokens.push_back({}); // collects the leading literal
    const char* p = pattern.GetString();
    const char* const end = p + pattern.GetLength();
    while (p < end) {
        const char* next = p;
        while (next < end && std::strchr(letters, *next) == nullptr)
            ++next;
        tokens.back().literal += Chaine(p, static_cast<int>(next - p));
        if (next == end)
            break;
        if (*next == '\'') {
            // Quoted text is literal; a doubled quote inside stands for one quote.
            Chaine quoted;
            // In hh 'o''clock' the scan starts after the opening quote, collects o, turns the
            // doubled quote into one and goes on with clock, so the hour's literal ends up as a
            // space followed by o'clock.
            const char* q = next + 1;
            while (q < end) {
                if (*q == '\'') {
                    if (q + 1 < end && q[1] == '\'') {
                        quoted += "'";
                        q += 2;
                        continue;
                    }
                    // Steps over the closing quote. If there is none, the loop stops at the end of
                    // the pattern and everything after the opening quote is literal.
                    ++q;
                    break;
                }
                const char* run = q;
                while (q < end && *q != '\'')
                    ++q;
                quoted += Chaine(run, static_cast<int>(q - run));
            }
            // No token is started here, so quoted text and the plain text around it join into one
            // literal of the preceding field.
            tokens.back().literal += quoted;
            p = q;
            continue;
        }
        const char* run = next;
        while (run < end && *run == *next)
            ++run;
        tokens.push_back(TokenOfRun(*next, static_cast<int>(run - next)));
        p = run;
    }
    // Without leading text the first token would be an empty one. Dropping it also leaves an empty
    // pattern with no tokens, which SetTokens turns into no body.
    if (tokens.front().literal.IsEmpty())
        tokens.erase(tokens.begin());
    SetTokens(std::move(tokens), language);
    return !IsEmpty();
}

EDateTimeFormat EDateTimeFormat::NumericDate(int preset)
{
    struct Preset {
        int yearStyle, monthStyle, dayStyle; // day style 0: no day
        char separator;                       // 'd' the language's date separator, ' ', or 0
        int language;
    };
    static constexpr Preset kPresets[] = {
        {2, 2, 2, 'd', -1},  {2, 2, 2, 0, -1}, {4, 2, 2, 'd', -1}, {4, 2, 2, 0, -1},
        {4, 2, 2, 0, 2047},  {4, 2, 0, 0, -1}, {4, 2, 0, 'd', -1}, {4, 2, 2, 'd', 2047},
        {4, 6, 2, ' ', -1},  {1, 2, 2, 0, -1},
    };
    EDateTimeFormat pattern;
    if (preset < 1 || preset > 10)
        return pattern;
    const Preset& p = kPresets[preset - 1];
    const ELanguage language = LanguageOf(p.language);
    Chaine separator;
    // The separator is taken from the preset's language when the pattern is built and then stays
    // fixed in the literals.
    if (p.separator == 'd')
        separator = language.GetCache().GetLocaleItem(win::LOCALE_SDATE);
    else if (p.separator == ' ')
        separator = " ";
    // Each part carries the separator after itself, so the parts can be put in any order. Preset 3
    // in a month, day, year language with a slash gives MM/dd/yyyy.
    const Token year{DTF_Year, p.yearStyle, separator};
    const Token month{DTF_Month, p.monthStyle, separator};
    const Token day{DTF_Day, p.dayStyle, separator};
    Tokens tokens;
    switch (language.GetDateOrder()) {
    case 0: tokens = {month, day, year}; break;
    case 1: tokens = {day, month, year}; break;
    case 2: tokens = {year, month, day}; break;
    default: return pattern;
    }
    // The day has to go before the last literal is cleared. In year, month, day order, preset 7
    // leaves the month last, and its separator would otherwise remain at the end of the pattern.
    if (p.dayStyle == 0)
        std::erase_if(tokens, [](const Token& t) { return t.field == DTF_Day; });
    tokens.back().literal = Chaine();
    pattern.SetTokens(std::move(tokens), p.language);
    return pattern;
}

EDateTimeFormat EDateTimeFormat::NumericTime(int preset)
{
    EDateTimeFormat pattern;
    if (preset < 1 || preset > 4)
        return pattern;
    // Presets 1 and 2 are hours and minutes with and without the separator; 3 and 4 are the same
    // with seconds added.
    const bool separated = preset == 1 || preset == 3;
    const Chaine separator = separated ? LanguageOf(-1).GetCache().GetLocaleItem(win::LOCALE_STIME) : Chaine();
    Tokens tokens = {{DTF_Hour, 2, separator}, {DTF_Minute, 2, separator}};
    if (preset >= 3)
        tokens.push_back({DTF_Second, 2, separator});
    tokens.back().literal = Chaine();
    pattern.SetTokens(std::move(tokens), -1);
    return pattern;
}

DateTimeFields EDateTimeFormat::MakeFieldMap() const
{
    DateTimeFields fields;
    if (!m_body)
        return fields;
    fields.GiveSizeHint(static_cast<unsigned>(m_body->fields.size()));
    // In increasing order, so appending keeps the map sorted.
    for (const DateTimeField field : m_body->fields)
        fields.Add({field, 0});
    return fields;
}

DateTimeValues EDateTimeFormat::MakeFieldValues() const
{
    DateTimeValues values;
    // Only the presence bits are filled in from the body, ready for a caller to supply the values.
    if (m_body)
        values.present = m_body->fieldSet;
    return values;
}

// --- Formatting --------------------------------------------------------------------------

Chaine EDateTimeFormat::Format(const DateTimeFields& fields) const
{
    if (!m_body || dtfields::IsEmpty(fields))
        return Chaine();
    return Format(dtfields::Gather(fields));
}

Chaine EDateTimeFormat::Format(const DateTimeValues& values) const
{
    if (!m_body || values.present == 0)
        return Chaine();
    TextWriter out;
    LazyLanguage lang(m_language);
    for (const Token& token : m_body->tokens) {
        if (token.field == DTF_None) {
            out.Append(token.literal);
            continue;
        }
        // A field the values lack makes the whole result empty, so a caller never gets a partly
        // written text.
        if (!values.Has(token.field))
            return Chaine();
        const int value = values.Get(token.field);
        switch (token.field) {
        case DTF_Day:
        case DTF_Month:
            // For numbers the style doubles as the least number of digits: the day 7 is written as
            // 7 in style 1 and as 07 in style 2.
            if (token.style <= 2)
                out.AppendNumber(value, token.style);
            else
                out.Append(NameOf(lang(), token.field, token.style == 5, value));
            break;
        case DTF_WeekDay:
            out.Append(NameOf(lang(), token.field, token.style == 5, value));
            break;
        case DTF_Year:
            if (token.style == 1)
                out.AppendNumber(value % 10, 1);
            else if (token.style == 2)
                WriteTwoDigitYear(out, value, lang().GetTwoDigitYearMax());
            else
                out.AppendNumber(value, 4);
            break;
        case DTF_Hour:
        case DTF_Hour12:
        case DTF_Minute:
        case DTF_Second:
            out.AppendNumber(value, token.style);
            break;
        case DTF_AmPm:
            if (token.style == 5)
                out.Append(value == 0 ? lang().GetAMDesignator() : lang().GetPMDesignator());
            break;
        case DTF_DayOfYear:
            if (token.style == 3)
                out.AppendNumber(value, 3);
            break;
        case DTF_Week:
            if (token.style == 2) {
                out.AppendChar('W');
                out.AppendNumber(value, 2);
            }
            break;
        case DTF_DayInWeek:
            if (token.style == 1)
                out.AppendNumber(value, 1);
            break;
        case DTF_ZoneOffset:
            WriteOffset(out, value, token.style);
            break;
        case DTF_TimeZone:
            out.Append(ETimeZoneTable::NameOfCode(value));
            break;
        case DTF_Fraction:
            WriteFraction(out, value, token.style);
            break;
        default:
            break;
        }
        out.Append(token.literal);
    }
    return out.Take();
}

// --- Parsing -----------------------------------------------------------------------------

bool EDateTimeFormat::Parse(Chaine& text, DateTimeFields& fields) const
{
    // Reading goes into a local first, so the caller's map is touched only once the outcome for
    // the whole text is known.
    DateTimeValues read;
    if (!Parse(text, read)) {
        dtfields::Clear(fields);
        return false;
    }
    dtfields::Assign(fields, read);
    return true;
}

// Reads from the start of text, token by token. On success the part that was read is removed from
// text, and what remains shows the caller whether anything followed; on failure text is unchanged
// and read is reset.
bool EDateTimeFormat::Parse(Chaine& text, DateTimeValues& read) const
{
    read = DateTimeValues();
    if (!m_body)
        return false;
    LazyLanguage lang(m_language);

    const char* p = text.GetString();
    for (const Token& token : m_body->tokens) {
        const int field = token.field;
        int value = 0;
        if (*p == 0) {
            // A field needs at least one character left, even an offset that might read nothing.
            // Text that stops before the pattern's last field therefore fails.
            if (field != DTF_None)
                return Failed(read);
            read.Set(DTF_None, 0);
            continue;
        }
        bool ok = true;
        if (field == DTF_None) {
            // A literal-only token reads nothing of its own.
        } else if (field == DTF_TimeZone) {
            int length = 0;
            value = ETimeZoneTable::MatchNameAt(p, length);
            ok = value != 0;
            p += length;
        } else if (field == DTF_ZoneOffset) {
            // ReadOffset reports no error, so when no offset stands here the field is still
            // recorded, with the value 0.
            value = ReadOffset(p, token.style);
        } else if ((field == DTF_Month || field == DTF_WeekDay || field == DTF_AmPm) &&
                   (token.style == 5 || token.style == 6)) {
            const bool abbreviated = token.style == 5;
            if (field == DTF_AmPm) {
                const ELanguage& l = lang();
                value = ReadName(p, 2, [&](unsigned i) {
                    return i == 0 ? l.GetAMDesignator() : l.GetPMDesignator();
                });
            } else {
                const PTableau<Chaine>& names = field == DTF_WeekDay
                                                    ? lang().GetDayNames(abbreviated)
                                                    : lang().GetMonthNames(abbreviated);
                value = ReadName(p, names.Size(), [&](unsigned i) { return names.GetAt(i); });
            }
            ok = value != 0;
        } else {
            const bool fraction = field == DTF_Fraction;
            if (field == DTF_Week && token.style == 2) {
                // The W written ahead of the week number in this style must be present and is not
                // part of the number.
                if (*p != 'W')
                    return Failed(read);
                ++p;
            }
            int most = 1;
            switch (token.style) {
            // A one-letter number may take a second digit when a literal follows to mark its end,
            // so d/M reads 12/3 as day 12. With no literal it takes one digit and leaves the next
            // to the following field. A one-letter year takes one digit in either case.
            case 1: most = (field == DTF_Year || token.literal.IsEmpty()) ? 1 : 2; break;
            case 2: most = fraction ? 3 : 2; break;
            case 3: most = fraction ? 6 : 3; break;
            case 4: most = fraction ? 9 : 4; break;
            default: break;
            }
            // A four-digit year accepts three digits, so 987 passes and 87 fails; other numbers
            // need at least one digit.
            const int least = (token.style == 4 && field == DTF_Year) ? 3 : 1;
            int digits = 0;
            while (digits < most && IsDigit(p[digits])) {
                value = value * 10 + (p[digits] - '0');
                ++digits;
            }
            ok = digits >= least;
            p += digits;
            // Scales what was read to nanoseconds: 5 becomes 500000000 and 123 becomes 123000000.
            // At most nine digits are read, so the value fits an int.
            if (ok && fraction)
                for (int i = digits; i < 9; ++i)
                    value *= 10;
            if (ok && field == DTF_Year && (token.style == 1 || token.style == 2)) {
                // Places the digits in the language's hundred-year window. With 2049, century is
                // 49 and the base 2000: 24 becomes 2024, while 87 first becomes 2087 and, being 49
                // or more, goes back to 1987.
                const int windowMax = lang().GetTwoDigitYearMax();
                const int century = windowMax % 100;
                value += windowMax - century;
                if (value - (windowMax - century) >= century)
                    value -= 100;
            }
        }
        if (!ok)
            return Failed(read);
        // The literal must follow exactly; the text's terminator stops a longer literal.
        for (const char* l = token.literal.GetString(); *l != 0; ++l, ++p)
            if (*p != *l)
                return Failed(read);
        // Stored only after the literal has matched too. A field that occurs twice in the pattern
        // is set again by its later token.
        read.Set(field, value);
    }
    if (read.present == 0)
        return false;
    // The pattern's language goes in only after the whole text was read, so a failed read carries
    // none.
    read.Set(DTF_Language, m_language);
    // p points into text's own characters, so the count has to be worked out before text is
    // replaced.
    text = text.Mid(static_cast<int>(p - text.GetString()));
    return true;
}
