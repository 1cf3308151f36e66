#include "foundation/time/bdTime.h"

#include "foundation/time/EDate.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/TimeFields.h"
#include "platform/sys/Clock.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A text of 1 to 10 digits between optional blanks, as a number; -1 for any other text.
int64_t LoneNumber(const char* p)
{
    while (IsBlank(*p))
        ++p;
    int64_t value = 0;
    int digits = 0;
    for (; IsDigit(*p); ++p, ++digits)
        if (digits < 10) // a longer run is refused below, and would overflow
            value = value * 10 + (*p - '0');
    while (IsBlank(*p))
        ++p;
    return (*p == 0 && digits >= 1 && digits <= 10) ? value : -1;
}

} // namespace

bdTime& bdTime::FromText(const char* text)
{
    *this = bdTime();
    if (text == nullptr)
        return *this;
    int parts[4] = {0, 0, 0, 0};
    const char* p = text;
    for (int& part : parts) {
        if (*p == 0)
            break;
        if (!IsDigit(*p))
            return *this;
        if (p[1] != ':' && p[1] != 0) {
            if (!IsDigit(p[1]))
                return *this;
            part = (p[0] - '0') * 10 + (p[1] - '0');
            p += 2;
        } else {
            part = p[0] - '0';
            p += 1;
        }
        if (*p != 0)
            ++p; // the separator
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return *this;
    hour = static_cast<uint8_t>(parts[0]);
    minute = static_cast<uint8_t>(parts[1]);
    second = static_cast<uint8_t>(parts[2]);
    hundredths = static_cast<uint8_t>(parts[3]);
    return *this;
}

Chaine bdTime::Format(int preset) const
{
    return Format(EDateTimeFormat::NumericTime(preset));
}

Chaine bdTime::Format(const EDateTimeFormat& pattern) const
{
    DateTimeValues values = pattern.MakeFieldValues();
    values.Fill(timefields::Values({hour, minute, second, hundredths}));
    return pattern.Format(values);
}

void bdTime::GetFields(DateTimeFields& fields) const
{
    dtfields::Update(fields, timefields::Values({hour, minute, second, hundredths}));
}

bool bdTime::SetFields(const DateTimeFields& fields)
{
    return SetValues(dtfields::Gather(fields));
}

bool bdTime::SetValues(const DateTimeValues& values)
{
    timefields::Clock clock;
    if (!timefields::Read(values, false, clock))
        return false;
    timefields::Store(clock, *this);
    return true;
}

bool bdTime::Parse(const Chaine& text, int preset)
{
    if (preset != -1)
        return Parse(text, EDateTimeFormat::NumericTime(preset));
    const int64_t lone = LoneNumber(text);
    if (lone >= 0 && lone < 24) {
        *this = bdTime();
        hour = static_cast<uint8_t>(lone);
        return true;
    }
    EDateTimeFormat pattern;
    if (pattern.Deduce(text))
        return Parse(text, pattern);
    *this = bdTime();
    return text.IsEmpty();
}

bool bdTime::Parse(const Chaine& text, const EDateTimeFormat& pattern)
{
    Chaine rest(text);
    DateTimeValues values;
    pattern.Parse(rest, values);
    return SetValues(values);
}

int64_t bdTime::GetSecondsSince1970() const
{
    EDate today(2);
    const int64_t days = today.GetDayNumber() - EDate::kUnixDayNumber;
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}
