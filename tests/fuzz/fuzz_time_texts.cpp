// Seeded fuzz loop: date, time and zone texts built from the pieces the readers look for
// (digits, separators, names, "T", "Z", "W", signs) and cut anywhere. Deducing a pattern
// must end without throwing, give tokens only on success, and give a pattern that then reads
// the text without fault; POSIX zone rules must parse or be refused, never half-read.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "foundation/strings/Chaine.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/ETimeStamp.h"
#include "foundation/time/ETimeZone.h"
#include "platform/win/TimeZoneInformation.h"

namespace {

const char* const kDatePieces[] = {"12", "03", "2018", "7", "0", "31", "123", "20181231", "311218", "123456789",
                                   "/", "-", ".", ":", " ", ",", "+", "(", "T", "Z", "W", "W05", "h", " h ",
                                   "GMT", "IST", "EST", "Mar", "mars", "Wed", "PM", "AM", "juil.", "x", "\xE9"};
const char* const kRulePieces[] = {"CET", "<+0330>", "<", ">", "-", "+", "1", "10", "167", ":30", ":", ",",
                                   "M3.5.0", "M10.5.0", "M13.1.0", "J60", "300", "/3", "/-1", "/26", "CEST",
                                   ".", "M", "x"};

template <size_t N>
std::string Build(std::mt19937& rng, const char* const (&pieces)[N], unsigned maxPieces)
{
    std::string text;
    const unsigned n = rng() % maxPieces;
    for (unsigned i = 0; i < n; ++i)
        text += pieces[rng() % N];
    // Cut anywhere, so that pieces end half-way.
    if (!text.empty() && rng() % 3 == 0)
        text.resize(rng() % text.size());
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 rng(1144);
    long rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = Build(rng, kDatePieces, 12);
        const int language = rng() % 2 ? 1036 : 1033;
        const Chaine subject(text.c_str());
        EDateTimeFormat pattern;
        const bool deduced = pattern.Deduce(subject, language);
        bool bad = deduced == pattern.IsEmpty() || (text.empty() && deduced);
        for (int i = 0; i < pattern.GetTokenCount() && !bad; ++i) {
            const EDateTimeFormat::Token& t = pattern.GetToken(i);
            bad = t.field < 0 || t.field > 15 || (t.field == 0 && i != 0) || t.style < 0 || t.style > 6;
        }
        if (deduced && !bad) {
            // The pattern reads no more than the text, and a stamp built from what it read
            // formats back without fault.
            Chaine rest(subject);
            DateTimeFields fields;
            pattern.Parse(rest, fields);
            bad = rest.GetLength() > subject.GetLength();
            ETimeStamp stamp;
            if (stamp.SetFields(fields))
                stamp.Format(EDateTimeFormat(9), ETimeZone(9));
        }
        // Read without a pattern, a text that none fits leaves the null stamp.
        ETimeStamp read(42);
        EDateTimeFormat current;
        if (!read.Parse(subject) && !read.IsNull() && !current.Deduce(subject))
            bad = true;
        if (bad) {
            std::fprintf(stderr, "deduction fault after %ld rounds: \"%s\"\n", rounds, text.c_str());
            return 1;
        }

        const std::string rule = Build(rng, kRulePieces, 8);
        win::TimeZoneInformation info;
        info.Bias = 77;
        const bool parsed = win::ParsePosixTimeZone(rule, info);
        if ((!parsed && info.Bias != 77) ||
            (parsed && (info.Bias < -1440 || info.Bias > 1440 || info.DaylightDate.wMonth > 12 ||
                        info.StandardDate.wMonth > 12 || info.DaylightDate.wHour > 167))) {
            std::fprintf(stderr, "zone rule fault after %ld rounds: \"%s\"\n", rounds, rule.c_str());
            return 1;
        }
        ++rounds;
    }
    std::printf("fuzz_time_texts: %ld rounds\n", rounds);
    return 0;
}
