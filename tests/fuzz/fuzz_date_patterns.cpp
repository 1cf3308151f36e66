// Seeded fuzz loop over date and time patterns and texts: compiling any pattern, writing any
// values and reading any text end within their bytes; a failed read leaves the text and an
// empty map, a successful one leaves a tail of the text; adding days agrees with Julian days.
// Usage: fuzz_date_patterns SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mt19937_64 g_rng;

int Below(int n) { return n <= 0 ? 0 : static_cast<int>(g_rng() % static_cast<uint64_t>(n)); }

[[noreturn]] void Fail(const char* what, const std::string& pattern, const std::string& text)
{
    std::fprintf(stderr, "fuzz_date_patterns: %s\n  pattern \"%s\"\n  text \"%s\"\n", what,
                 pattern.c_str(), text.c_str());
    std::abort();
}

std::string RandomText(const char* alphabet, int most)
{
    const int n = Below(most + 1);
    const int size = static_cast<int>(std::strlen(alphabet));
    std::string s;
    for (int i = 0; i < n; ++i)
        s += alphabet[Below(size)];
    return s;
}

const char kPatternLetters[] = "dMyhHmstDwWzZn'' :/.-T,";
const char kTextLetters[] = "0123456789 :/.-+TZWAPMamp,GMTESTjuilJanFeb\xE9";

void OnePattern()
{
    const std::string patternText = RandomText(kPatternLetters, 16);
    EDateTimeFormat pattern;
    pattern.Compile(patternText.c_str(), Below(2) ? 1033 : 2047, Below(2) != 0);

    DateTimeFields values = pattern.MakeFieldMap();
    for (unsigned i = 0; i < values.Size(); ++i)
        values[i].value = static_cast<int>(g_rng()) >> Below(31);
    const Chaine written = pattern.Format(values);

    for (int round = 0; round < 2; ++round) {
        const std::string text = round == 0 ? std::string(written.GetString())
                                            : RandomText(kTextLetters, 24);
        Chaine rest(text.c_str());
        DateTimeFields read;
        if (!pattern.Parse(rest, read)) {
            if (!read.IsEmpty())
                Fail("a failed read left fields", patternText, text);
            if (std::strcmp(rest, text.c_str()) != 0)
                Fail("a failed read changed the text", patternText, text);
        } else {
            const size_t left = static_cast<size_t>(rest.GetLength());
            if (left > text.size() || text.compare(text.size() - left, left, rest.GetString()) != 0)
                Fail("what is left is not a tail of the text", patternText, text);
            bdDate date;
            date.SetFields(read);
            bdTime time;
            time.SetFields(read);
            if (time.hour > 23 || time.minute > 59 || time.second > 59 || time.hundredths > 99)
                Fail("a read time is out of range", patternText, text);
        }
    }
}

void OneDateStep()
{
    bdDate d;
    d.year = static_cast<uint16_t>(1 + Below(9999));
    d.month = static_cast<uint8_t>(1 + Below(12));
    d.day = static_cast<uint8_t>(1 + Below(d.GetDaysInMonth()));
    const int days = Below(2'000'001) - 1'000'000;
    const int64_t target = static_cast<int64_t>(d.GetJulianDay()) + days;
    bdDate moved = d;
    moved.AddDays(days);
    const bool inRange = target >= 1721426 && target <= 5373484;
    if (inRange && (static_cast<int64_t>(moved.GetJulianDay()) != target || !moved.IsValid())) {
        char text[64];
        std::snprintf(text, sizeof text, "%d-%d-%d %+d", d.year, d.month, d.day, days);
        Fail("adding days disagrees with Julian days", "", text);
    }
    bdTime t;
    t.FromText(RandomText("0123456789::", 12).c_str());
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        Fail("FromText stored a time out of range", "", "");
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20180307;
    g_rng.seed(seed);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    uint64_t rounds = 0;
    while (Clock::now() < end) {
        for (int i = 0; i < 100; ++i) {
            OnePattern();
            OneDateStep();
        }
        rounds += 100;
    }
    std::printf("fuzz_date_patterns: %llu rounds, seed %llu\n",
                static_cast<unsigned long long>(rounds), static_cast<unsigned long long>(seed));
    return 0;
}
