#include "foundation/time/EDateTimeDeducer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/locale/ELanguage.h"
#include "foundation/strings/CaseTables.h"
#include "foundation/time/DateTimeField.h"
#include "foundation/time/ETimeZone.h"

namespace {

constexpr int kInternetEnglish = 2047;
constexpr const char* kSeparators = " .,;:-+/()";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c)
{
    return c != 0 && std::strchr(kSeparators, c) != nullptr;
}

bool IsWordEnd(char c)
{
    return IsDigit(c) || IsSeparator(c);
}

size_t DigitRun(std::string_view text, size_t from = 0)
{
    size_t n = from;
    while (n < text.size() && IsDigit(text[n]))
        ++n;
    return n - from;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (casefold::Upper(a[i]) != casefold::Upper(b[i]))
            return false;
    return true;
}

bool IsHourMark(std::string_view text)
{
    return EqualsNoCase(text, "h") || EqualsNoCase(text, " h ");
}

// Saturates: only short runs have a value that matters, and a long one must not overflow.
int ValueOf(std::string_view digits)
{
    constexpr int kMost = 999999999;
    int v = 0;
    for (const char c : digits)
        v = v > kMost / 10 ? kMost : v * 10 + (c - '0');
    return v;
}

int ClockStyle(size_t digits)
{
    return digits == 1 ? 1 : 2;
}

int FractionStyle(size_t digits)
{
    if (digits <= 2)
        return 1;
    if (digits == 3)
        return 2;
    return digits <= 6 ? 3 : 4;
}

ELanguage LanguageOf(int language)
{
    return ELanguage(static_cast<uint32_t>(language));
}

using Order = std::vector<int>;

} // namespace

EDateTimeDeducer::EDateTimeDeducer(int language) : m_languages{language, kInternetEnglish} {}

bool EDateTimeDeducer::Deduce(const Chaine& text)
{
    m_tokens.clear();
    m_slots.clear();
    m_mode = 0;
    m_timeOver = false;
    m_text.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
    m_rest = m_text;
    if (m_rest.empty())
        return false;
    while (!m_rest.empty()) {
        const Step step = ScanOne();
        if (step == Step::kFail)
            return false;
        if (step == Step::kResolve)
            break;
    }
    if (!Resolve()) {
        m_tokens.clear();
        return false;
    }
    return true;
}

EDateTimeDeducer::Step EDateTimeDeducer::ScanOne()
{
    const char c = m_rest.front();
    if (IsDigit(c))
        return ScanDigits();
    if (m_timeOver && (c == '+' || c == '-')) {
        size_t n = 1;
        while (n < m_rest.size() && (IsDigit(m_rest[n]) || m_rest[n] == ':'))
            ++n;
        const std::string_view offset = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        Slot slot;
        slot.candidates = {DTF_ZoneOffset};
        slot.style = offset.find(':') != std::string_view::npos ? 4 : 2;
        return AddSlot(std::move(slot)) ? Step::kResolve : Step::kFail;
    }
    if (c == 'W' && m_rest.size() > 1 && IsDigit(m_rest[1])) {
        const size_t digits = DigitRun(m_rest, 1);
        m_rest.remove_prefix(1 + digits);
        Slot slot;
        slot.candidates = {DTF_Week};
        slot.style = digits >= 2 ? 2 : 1;
        return AddSlot(std::move(slot)) ? Step::kNext : Step::kFail;
    }
    return ScanWord();
}

EDateTimeDeducer::Step EDateTimeDeducer::ScanDigits()
{
    const size_t run = DigitRun(m_rest);
    if (!m_slots.empty() && m_slots.back().First() == DTF_Second && m_slots.back().literal == ".") {
        m_timeOver = true;
        Slot slot;
        slot.candidates = {DTF_Fraction};
        slot.style = FractionStyle(run);
        m_rest.remove_prefix(run);
        return AddSlot(std::move(slot)) ? Step::kNext : Step::kFail;
    }
    const size_t n = run > 8 && run < m_rest.size() ? 8 : run;
    // How the run is cut into numbers.
    std::array<size_t, 3> parts{};
    size_t count = 1;
    switch (n) {
    case 1:
    case 2:
    case 3:
    case 4: parts = {n, 0, 0}; break;
    case 6:
        parts = {2, 2, 2};
        count = 3;
        break;
    case 7:
        parts = {4, 3, 0};
        count = 2;
        break;
    case 8:
        // Year first when the last four digits can be a month and a day.
        parts = ValueOf(m_rest.substr(4, 4)) < 1232 ? std::array<size_t, 3>{4, 2, 2} : std::array<size_t, 3>{2, 2, 4};
        count = 3;
        if (!SetMode(2))
            return Step::kFail;
        break;
    default: return Step::kFail;
    }
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view digits = m_rest.substr(at, parts[i]);
        at += parts[i];
        // The text between this number and the next digit, or the rest of the text.
        size_t end = at;
        while (end < m_rest.size() && !IsDigit(m_rest[end]))
            ++end;
        if (!NumberSlot(digits, m_rest.substr(at, end - at)))
            return Step::kFail;
    }
    m_rest.remove_prefix(n);
    return Step::kNext;
}

bool EDateTimeDeducer::NumberSlot(std::string_view digits, std::string_view separator)
{
    const Slot* last = m_slots.empty() ? nullptr : &m_slots.back();
    const std::string_view lastLiteral = last ? std::string_view(last->literal) : std::string_view();
    const int lastField = last ? last->First() : -1;
    Slot slot;
    slot.style = ClockStyle(digits.size());
    if (IsHourMark(separator) || lastLiteral == "T" || (separator == ":" && lastLiteral != ":")) {
        slot.candidates = {DTF_Hour};
    } else if (lastField == DTF_Hour || lastField == DTF_Hour12) {
        if (IsHourMark(lastLiteral))
            m_timeOver = true;
        else if (lastLiteral == ":" || lastLiteral.empty())
            m_timeOver = m_timeOver || separator != lastLiteral;
        else
            return false;
        slot.candidates = {DTF_Minute};
    } else if (lastField == DTF_Minute) {
        if (lastLiteral != ":" && !lastLiteral.empty()) {
            m_timeOver = true;
            return PlainNumber(digits);
        }
        m_timeOver = m_timeOver || separator != lastLiteral;
        slot.candidates = {DTF_Second};
    } else if (lastField == DTF_Second) {
        // A fraction after "." was taken whole with its digit run.
        m_timeOver = true;
        return PlainNumber(digits);
    } else {
        return PlainNumber(digits);
    }
    return AddSlot(std::move(slot));
}

bool EDateTimeDeducer::PlainNumber(std::string_view digits)
{
    Slot slot;
    const int v = ValueOf(digits);
    switch (digits.size()) {
    case 1:
        slot.candidates = {DTF_Year};
        if (v != 0)
            slot.candidates.insert(slot.candidates.end(), {DTF_Month, DTF_Day});
        if (v >= 1 && v <= 7)
            slot.candidates.push_back(DTF_DayInWeek);
        slot.style = 1;
        break;
    case 2:
        slot.candidates = {DTF_Year};
        if (v >= 1 && v <= 12)
            slot.candidates.push_back(DTF_Month);
        if (v >= 1 && v <= 31)
            slot.candidates.push_back(DTF_Day);
        slot.style = 2;
        break;
    case 3:
        if (v < 1 || v > 366)
            return false;
        slot.candidates = {DTF_DayOfYear};
        slot.style = 3;
        break;
    case 4:
        slot.candidates = {DTF_Year};
        slot.style = 4;
        break;
    default: return false;
    }
    return AddSlot(std::move(slot));
}

EDateTimeDeducer::Step EDateTimeDeducer::ScanWord()
{
    if (IsSeparator(m_rest.front())) {
        // Once the time is over, a sign starts the zone offset rather than joining the
        // separators before it.
        size_t n = 0;
        while (n < m_rest.size() && IsSeparator(m_rest[n]) &&
               !(m_timeOver && (m_rest[n] == '+' || m_rest[n] == '-')))
            ++n;
        // Separators that end the text are no part of the pattern.
        if (n < m_rest.size())
            AppendLiteral(m_rest.substr(0, n));
        m_rest.remove_prefix(n);
        return Step::kNext;
    }
    size_t n = 0;
    while (n < m_rest.size() && !IsWordEnd(m_rest[n]))
        ++n;
    const std::string_view word = m_rest.substr(0, n);
    if (word == "T") {
        AppendLiteral(word);
        m_rest.remove_prefix(n);
        return Step::kNext;
    }
    if (word == "Z" || ETimeZone::CodeOfName(Chaine(word.data(), static_cast<int>(word.size()))) != 0) {
        Slot slot;
        slot.candidates = {word == "Z" ? DTF_ZoneOffset : DTF_TimeZone};
        slot.style = word == "Z" ? 2 : 5;
        m_rest.remove_prefix(n);
        return AddSlot(std::move(slot)) ? Step::kResolve : Step::kFail;
    }
    const Chaine rest(m_rest.data(), static_cast<int>(m_rest.size()));
    for (const int language : m_languages) {
        const ELanguage lang = LanguageOf(language);
        const Chaine name = lang.MatchName(rest);
        if (name.IsEmpty())
            continue;
        // The lists in the order the name matcher tries them.
        Slot slot;
        slot.style = 5;
        if (lang.FindMonthName(name, false) > 0) {
            slot.candidates = {DTF_Month};
            slot.style = 6;
        } else if (lang.FindDayName(name, false) > 0) {
            slot.candidates = {DTF_WeekDay};
            slot.style = 6;
        } else if (lang.FindMonthName(name, true) > 0) {
            slot.candidates = {DTF_Month};
        } else if (lang.FindDayName(name, true) > 0) {
            slot.candidates = {DTF_WeekDay};
        } else {
            slot.candidates = {DTF_AmPm};
        }
        m_languages = {language};
        if (slot.First() == DTF_Month && !SetMode(2))
            return Step::kFail;
        m_rest.remove_prefix(static_cast<size_t>(name.GetLength()));
        return AddSlot(std::move(slot)) ? Step::kNext : Step::kFail;
    }
    AppendLiteral(word);
    m_rest.remove_prefix(n);
    return Step::kNext;
}

void EDateTimeDeducer::AppendLiteral(std::string_view text)
{
    if (m_slots.empty()) {
        Slot slot;
        slot.candidates = {DTF_None};
        m_slots.push_back(std::move(slot));
    }
    m_slots.back().literal.append(text);
}

bool EDateTimeDeducer::SetMode(int mode)
{
    if (m_mode != 0 && m_mode != mode)
        return false;
    m_mode = mode;
    return true;
}

bool EDateTimeDeducer::AddSlot(Slot slot)
{
    if (slot.candidates.empty())
        return false;
    if (slot.candidates.size() == 1) {
        // A field that is certain here cannot be any earlier piece.
        const int field = slot.First();
        for (Slot& earlier : m_slots) {
            auto& c = earlier.candidates;
            c.erase(std::remove(c.begin(), c.end(), field), c.end());
            if (c.empty())
                return false;
        }
    }
    const auto offers = [&](int field) {
        return std::find(slot.candidates.begin(), slot.candidates.end(), field) != slot.candidates.end();
    };
    if (offers(DTF_DayOfYear)) {
        if (!SetMode(5))
            return false;
    } else if (offers(DTF_Week) && !SetMode(4)) {
        return false;
    }
    m_slots.push_back(std::move(slot));
    return true;
}

bool EDateTimeDeducer::Resolve()
{
    std::vector<Slot*> body;
    for (Slot& slot : m_slots)
        body.push_back(&slot);
    Slot* prefix = nullptr;
    if (!body.empty() && body.front()->First() == DTF_None) {
        prefix = body.front();
        body.erase(body.begin());
    }
    if (body.empty())
        return false;
    Slot* suffix = nullptr;
    for (size_t i = 0; i < body.size(); ++i) {
        const int field = body[i]->First();
        if (field == DTF_TimeZone || field == DTF_ZoneOffset) {
            if (i + 1 != body.size())
                return false;
            suffix = body[i];
        }
    }
    if (suffix)
        body.pop_back();
    // A zone alone says nothing of a date or a time.
    if (body.empty())
        return false;

    const auto isTime = [](const Slot* s) { return s->First() >= DTF_Hour && s->First() <= DTF_AmPm; };
    const auto start = std::find_if(body.begin(), body.end(), isTime);
    const auto end = std::find_if_not(start, body.end(), isTime);
    std::vector<Slot*> time(start, end);
    Slot* heldYear = nullptr;
    if (!time.empty()) {
        if (time.size() < 2 || time.size() > 5)
            return false;
        if (end != body.end()) {
            // The asctime order: the year after the time.
            if (end + 1 != body.end() || !(*end)->Only(DTF_Year))
                return false;
            heldYear = *end;
        }
    }
    std::vector<Slot*> date(body.begin(), start);
    if (heldYear)
        date.push_back(heldYear);
    for (const Slot* s : date)
        if (s->First() < DTF_Day || s->First() > DTF_DayInWeek)
            return false;
    if (date.size() == 1 || date.size() > 4)
        return false;
    if (!ResolveDate(date) || !ResolveTime(time))
        return false;

    const auto emit = [&](const Slot* s) {
        m_tokens.push_back({s->First(), s->style, Chaine(s->literal.data(), static_cast<int>(s->literal.size()))});
    };
    if (prefix)
        emit(prefix);
    for (const Slot* s : date)
        if (s != heldYear)
            emit(s);
    for (const Slot* s : time)
        emit(s);
    if (heldYear)
        emit(heldYear);
    if (suffix)
        emit(suffix);
    return true;
}

bool EDateTimeDeducer::ResolveDate(std::vector<Slot*>& group)
{
    if (group.empty())
        return true;
    std::vector<Order> orders;
    if (m_mode == 4) {
        orders = {{DTF_Year, DTF_Week}, {DTF_Year, DTF_Week, DTF_DayInWeek}};
    } else if (m_mode == 5) {
        orders = {{DTF_Year, DTF_DayOfYear}};
    } else {
        const Order mdy{DTF_Month, DTF_Day, DTF_Year}, dmy{DTF_Day, DTF_Month, DTF_Year},
            ymd{DTF_Year, DTF_Month, DTF_Day};
        const uint32_t own = LanguageOf(m_languages.front()).GetDateOrder();
        const Order* mine = own == 0 ? &mdy : own == 1 ? &dmy : own == 2 ? &ymd : nullptr;
        if (mine)
            orders.push_back(*mine);
        for (const Order* o : {&dmy, &mdy, &ymd})
            if (o != mine)
                orders.push_back(*o);
    }
    for (const Order& order : orders) {
        size_t skip = 0;
        if (group.size() == order.size() + 1 && group.front()->Only(DTF_WeekDay))
            skip = 1;
        else if (group.size() != order.size())
            continue;
        bool fits = true;
        for (size_t k = 0; k < order.size() && fits; ++k) {
            const auto& c = group[skip + k]->candidates;
            fits = std::find(c.begin(), c.end(), order[k]) != c.end();
        }
        if (!fits)
            continue;
        for (size_t k = 0; k < order.size(); ++k)
            group[skip + k]->candidates = {order[k]};
        return true;
    }
    return false;
}

bool EDateTimeDeducer::ResolveTime(std::vector<Slot*>& group)
{
    if (group.empty())
        return true;
    size_t first = 0, last = group.size();
    bool designator = false;
    if (group.front()->First() == DTF_AmPm) {
        designator = true;
        first = 1;
    } else if (group.back()->First() == DTF_AmPm) {
        designator = true;
        last = group.size() - 1;
    }
    if (first >= last || !group[first]->Only(DTF_Hour))
        return false;
    group[first]->candidates = {designator ? DTF_Hour12 : DTF_Hour};
    static constexpr int kFollowing[] = {DTF_Minute, DTF_Second, DTF_Fraction};
    if (last - first - 1 > std::size(kFollowing))
        return false;
    for (size_t i = first + 1, k = 0; i < last; ++i, ++k)
        if (group[i]->First() != kFollowing[k])
            return false;
    return true;
}
