#include "platform/win/TimeZoneInformation.h"

#include <mutex>

#include "platform/sys/Environment.h"
#include "platform/sys/FileSystem.h"

namespace win {

namespace {

// Reads the parts of a POSIX TZ text from left to right.
class RuleReader {
public:
    explicit RuleReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Take(char c)
    {
        if (AtEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // "<...>" of letters, digits and signs, or a run of letters; three characters at least.
    bool Name(std::string& name)
    {
        const size_t start = m_pos;
        if (Take('<')) {
            while (!AtEnd() && (IsAlnum(m_text[m_pos]) || m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (m_pos - start - 1 < 3 || !Take('>')) {
                m_pos = start;
                return false;
            }
            name.assign(m_text.substr(start + 1, m_pos - start - 2));
            return true;
        }
        while (!AtEnd() && IsAlpha(m_text[m_pos]))
            ++m_pos;
        if (m_pos - start < 3) {
            m_pos = start;
            return false;
        }
        name.assign(m_text.substr(start, m_pos - start));
        return true;
    }

    // [+|-]hh[:mm[:ss]] in seconds, hours at most maxHours.
    bool Duration(int maxHours, int32_t& seconds)
    {
        const size_t start = m_pos;
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        int hours = 0, minutes = 0, secs = 0;
        if (!Number(3, maxHours, hours) || (Take(':') && (!Number(2, 59, minutes) || (Take(':') && !Number(2, 59, secs))))) {
            m_pos = start;
            return false;
        }
        seconds = sign * ((hours * 60 + minutes) * 60 + secs);
        return true;
    }

    // Up to maxDigits digits, at least one, the value at most maxValue.
    bool Number(int maxDigits, int maxValue, int& value)
    {
        value = 0;
        int digits = 0;
        while (!AtEnd() && digits < maxDigits && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos++] - '0');
            ++digits;
        }
        return digits > 0 && value <= maxValue;
    }

    bool NextIsOffsetStart() const
    {
        return !AtEnd() && (m_text[m_pos] == '+' || m_text[m_pos] == '-' || (m_text[m_pos] >= '0' && m_text[m_pos] <= '9'));
    }

private:
    static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool IsAlnum(char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

    std::string_view m_text;
    size_t m_pos = 0;
};

// One transition rule. Only the month-week-day form has a recurring Windows equivalent.
struct Transition {
    bool recurring = false;
    sys::SystemTime when{};
};

bool ReadTransition(RuleReader& reader, Transition& out)
{
    out = Transition{};
    int month = 0, week = 0, day = 0, number = 0;
    if (reader.Take('M')) {
        if (!reader.Number(2, 12, month) || month < 1 || !reader.Take('.') || !reader.Number(1, 5, week) ||
            week < 1 || !reader.Take('.') || !reader.Number(1, 6, day))
            return false;
        out.recurring = true;
    } else if (reader.Take('J')) {
        if (!reader.Number(3, 365, number) || number < 1)
            return false;
    } else if (!reader.Number(3, 365, number)) {
        return false;
    }
    int32_t seconds = 2 * 3600;
    if (reader.Take('/') && !reader.Duration(167, seconds))
        return false;
    if (seconds < 0)
        out.recurring = false; // the day before the rule's day: no recurring equivalent
    if (out.recurring) {
        out.when.wMonth = static_cast<uint16_t>(month);
        out.when.wDay = static_cast<uint16_t>(week);
        out.when.wDayOfWeek = static_cast<uint16_t>(day);
        out.when.wHour = static_cast<uint16_t>(seconds / 3600);
        out.when.wMinute = static_cast<uint16_t>(seconds / 60 % 60);
        out.when.wSecond = static_cast<uint16_t>(seconds % 60);
    }
    return true;
}

std::mutex g_filesLock;
ZoneFiles g_files;

// Only a regular file is read: TZ may name a pipe or a device, whose opening or reading
// would never end.
std::optional<std::string> ReadZoneFileRule(const std::string& path)
{
    // Zone files are a few kilobytes; anything far larger is not one.
    constexpr std::size_t kMaxBytes = 1 << 20;
    sys::FileHandle file = sys::FileHandle::OpenNativeForReading(path);
    if (!file.IsOpen())
        return std::nullopt;
    std::string bytes(kMaxBytes + 1, '\0');
    const std::optional<std::size_t> n = file.Read(bytes.data(), bytes.size());
    if (!n || *n > kMaxBytes)
        return std::nullopt;
    bytes.resize(*n);
    return ZoneFileFooter(bytes);
}

TimeZoneInformation Universal()
{
    TimeZoneInformation info;
    info.StandardName = "UTC";
    return info;
}

std::optional<TimeZoneInformation> FromRule(const std::optional<std::string>& rule)
{
    TimeZoneInformation info;
    if (rule && ParsePosixTimeZone(*rule, info))
        return info;
    return std::nullopt;
}

} // namespace

bool ParsePosixTimeZone(std::string_view rule, TimeZoneInformation& info)
{
    RuleReader reader(rule);
    TimeZoneInformation result;
    int32_t standardOffset = 0;
    if (!reader.Name(result.StandardName) || !reader.Duration(24, standardOffset))
        return false;
    // Windows keeps whole minutes.
    result.Bias = standardOffset / 60;
    if (!reader.AtEnd()) {
        if (!reader.Name(result.DaylightName))
            return false;
        int32_t daylightOffset = standardOffset - 3600;
        if (reader.NextIsOffsetStart() && !reader.Duration(24, daylightOffset))
            return false;
        Transition start, end;
        if (reader.Take(',')) {
            if (!ReadTransition(reader, start) || !reader.Take(',') || !ReadTransition(reader, end))
                return false;
        } else {
            // No rules given: the ones POSIX systems fall back to (second Sunday of March,
            // first Sunday of November, both at 02:00).
            RuleReader fallback("M3.2.0,M11.1.0");
            ReadTransition(fallback, start);
            fallback.Take(',');
            ReadTransition(fallback, end);
        }
        if (!reader.AtEnd())
            return false;
        if (start.recurring && end.recurring) {
            result.DaylightDate = start.when;
            result.StandardDate = end.when;
            result.DaylightBias = daylightOffset / 60 - result.Bias;
        }
    }
    info = std::move(result);
    return true;
}

std::optional<std::string> ZoneFileFooter(std::string_view bytes)
{
    if (bytes.size() < 6 || bytes.substr(0, 4) != "TZif" || bytes[4] < '2' || bytes.back() != '\n')
        return std::nullopt;
    const size_t open = bytes.rfind('\n', bytes.size() - 2);
    if (open == std::string_view::npos || open + 2 >= bytes.size())
        return std::nullopt;
    std::string footer(bytes.substr(open + 1, bytes.size() - open - 2));
    for (const char c : footer)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return std::nullopt;
    return footer;
}

TimeZoneInformation GetTimeZoneInformation()
{
    const ZoneFiles files = GetZoneFiles();
    const std::optional<std::string> tz = sys::GetEnvironmentVariable("TZ");
    if (!tz)
        return FromRule(ReadZoneFileRule(files.localZoneFile)).value_or(Universal());
    std::string_view name = *tz;
    if (name.empty())
        return Universal();
    if (name.front() == ':') {
        name.remove_prefix(1);
        if (name.empty())
            return FromRule(ReadZoneFileRule(files.localZoneFile)).value_or(Universal());
    } else if (std::optional<TimeZoneInformation> info = FromRule(std::string(name))) {
        return *info;
    }
    const std::string path = name.front() == '/' ? std::string(name) : files.zoneFolder + "/" + std::string(name);
    return FromRule(ReadZoneFileRule(path)).value_or(Universal());
}

void SetZoneFiles(const ZoneFiles& files)
{
    std::lock_guard<std::mutex> lock(g_filesLock);
    g_files = files;
}

ZoneFiles GetZoneFiles()
{
    std::lock_guard<std::mutex> lock(g_filesLock);
    return g_files;
}

} // namespace win
