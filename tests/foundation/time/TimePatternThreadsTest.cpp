#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/locale/ELanguage.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

using namespace timetest;

// Compiled patterns are shared by every thread: the named Internet forms and the patterns
// of a language cache, copied and used at once.
TEST(TimePatternThreads, SharedPatternsFormatAndParseAtOnce)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 200; ++i) {
                const EDateTimeFormat rfc822(4);
                const EDateTimeFormat shortDate = ELanguage(1036).GetShortDatePattern();
                const bdDate d = D(2018, 3, 1 + (t + i) % 28);
                Chaine text = d.Format(shortDate);
                DateTimeFields fields;
                bdDate back = D(1, 1, 1);
                if (!shortDate.Parse(text, fields) || !back.SetFields(fields) ||
                    back.day != d.day)
                    ++wrong;
                const DateTimeFields stamp =
                    Fields({{DTF_WeekDay, 3}, {DTF_Day, 7}, {DTF_Month, 3}, {DTF_Year, 2018},
                            {DTF_Hour, 9}, {DTF_Minute, 5}, {DTF_Second, 0}, {DTF_TimeZone, 2}});
                if (!(rfc822.Format(stamp) == "Wed, 07 Mar 2018 09:05:00 GMT"))
                    ++wrong;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
