// A number next to a Chaine in + or - must not compile: it would append a control byte or
// give a pointer into the string's text. Each form is checked with a requires-expression, so
// accepting one again fails the build of this test program.
#include <cstdint>
#include <gtest/gtest.h>

#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

template <class T>
constexpr bool kAddsRight = requires(const Chaine& a, T n) { a + n; };
template <class T>
constexpr bool kAddsLeft = requires(const Chaine& a, T n) { n + a; };
template <class T>
constexpr bool kSubtracts = requires(const Chaine& a, T n) { a - n; };

template <class T>
constexpr bool kRefused = !kAddsRight<T> && !kAddsLeft<T> && !kSubtracts<T>;

enum Colour { kRed = 1 };
enum class Shade : uint8_t { kDark = 1 };

static_assert(kRefused<int>, "Chaine + int appended a control byte");
static_assert(kRefused<long>);
static_assert(kRefused<unsigned>);
static_assert(kRefused<int16_t>);
static_assert(kRefused<uint16_t>);
static_assert(kRefused<int64_t>);
static_assert(kRefused<size_t>);
static_assert(kRefused<bool>);
static_assert(kRefused<signed char>);
static_assert(kRefused<unsigned char>);
static_assert(kRefused<const int&>);
static_assert(kRefused<Colour>);
static_assert(kRefused<Shade>);

// The legitimate forms stay.
static_assert(kAddsRight<char> && kAddsLeft<char>);
static_assert(kAddsRight<const char*> && kAddsLeft<const char*>);
static_assert(kAddsRight<Chaine> && kAddsLeft<Chaine>);
static_assert(requires(Chaine& a, const char* p) { a += p; });
static_assert(requires(const Chaine& a) { static_cast<const char*>(a); });

} // namespace

TEST(ChaineOperands, CharAndTextAppendsStillWork) {
    const Chaine page("Page ");
    EXPECT_STREQ(page + '7', "Page 7");
    EXPECT_STREQ('[' + page, "[Page ");
    EXPECT_STREQ(page + "12", "Page 12");
    EXPECT_STREQ(Chaine("a") + page, "aPage ");
    Chaine numbered;
    numbered.Format("%s%d", page.GetString(), 12);
    EXPECT_STREQ(numbered, "Page 12");
}

// Reading past the terminator is a caller's fault that debug builds stop at once.
TEST(ChaineOperandsDeathTest, AnIndexPastTheTerminatorAssertsInDebugBuilds)
{
    const Chaine text("ab");
    EXPECT_EQ(text[2], '\0') << "the terminator may be read";
    EXPECT_DEBUG_DEATH(static_cast<void>(text[3]), "index");
    EXPECT_DEBUG_DEATH(static_cast<void>(text.GetAt(-1)), "index");
}
