#include <gtest/gtest.h>

#include <string>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "foundation/strings/Wildcard.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Captures(const PTableau<Chaine>& a)
{
    std::string out = "[";
    for (unsigned i = 0; i < a.Size(); ++i)
        out += std::string(i ? "|" : "") + a.GetAt(i).GetString();
    return out + "]";
}

struct WildcardCase {
    const char* intent;
    const char* pattern;
    const char* text;
    int start;
    bool noCase;
    int position; // -1: no match
    const char* result;
    const char* captures;
};

const WildcardCase kWildcardCases[] = {
    {"'*' takes the shortest run", "a*c", "xxabcabc", 0, false, 2, "abc", "[b]"},
    {"'#' is a decimal digit", "##/##", "le 12/05", 0, false, 3, "12/05", "[]"},
    {"'#' is nothing else", "#", "ab", 0, false, -1, "", "[]"},
    {"a negated set with a range", "[!0-9]*", "12ab", 0, false, 2, "ab", "[b]"},
    {"an empty match counts as none", "*", "", 0, false, -1, "", "[]"},
    {"a final '*' takes the rest", "*", "abc", 1, false, 1, "bc", "[bc]"},
    {"'?' with the no-case option", "A?C", "abc", 0, true, 0, "abc", "[]"},
    {"letters are exact without it", "A?C", "abc", 0, false, -1, "", "[]"},
    {"a backquoted star is a star", "`*x", "a*x", 0, false, 1, "*x", "[]"},
    {"and nothing else", "`*x", "abx", 0, false, -1, "", "[]"},
    {"a set that is not closed ends with the pattern", "[ab", "xb", 0, false, 1, "b", "[]"},
    {"the first '*' stops at the first place the rest fits", "*-*", "a-b-c", 0, false, 0, "a-b-c", "[a|b-c]"},
    {"captures come in pattern order", "*:*:*", "1:2:3", 0, false, 0, "1:2:3", "[1|2|3]"},
    {"the variable pattern", "${*}", "x ${name} y ${b}", 0, false, 2, "${name}", "[name]"},
    {"searching from a start", "${*}", "x ${name} y ${b}", 3, false, 12, "${b}", "[b]"},
    {"a run of stars counts as one", "a**c", "abc", 0, false, 0, "abc", "[b]"},
    {"a final '*' left when the text ran out adds no capture", "ab*", "ab", 0, false, 0, "ab", "[]"},
    {"a '*' whose rest never fits", "a*z", "abc", 0, false, -1, "", "[]"},
    {"a range then a digit", "[a-c]#", "xd1b2", 0, false, 3, "b2", "[]"},
    {"ranges fold with the no-case option", "[A-C]", "xb", 0, true, 1, "b", "[]"},
    {"ranges are exact without it", "[A-C]", "xb", 0, false, -1, "", "[]"},
    {"range bounds compare as signed bytes", "[a-\xE9]", "b\xE9", 0, false, -1, "", "[]"},
    {"so a high range holds the accented letters", "[\x80-\xFF]", "a\xE9", 0, false, 1, "\xE9", "[]"},
    {"an empty set matches any character", "[]x", "ax", 0, false, 0, "ax", "[]"},
    {"an empty negated set too", "[!]", "q", 0, false, 0, "q", "[]"},
    {"a backquote escapes a set member", "[`]]", "a]", 0, false, 1, "]", "[]"},
    {"a backquote escapes an upper bound", "[+-`-]", "x,", 0, false, 1, ",", "[]"},
    {"a '-' before ']' is a member", "[a-]", "x-", 0, false, 1, "-", "[]"},
    {"a backquote ending the pattern is any character", "a`", "ab", 0, false, 0, "ab", "[]"},
    {"literal parentheses and quotes", "f(\"*\",\"*\")", "do f(\"a\",\"b c\") now", 0, false, 3, "f(\"a\",\"b c\")", "[a|b c]"},
    {"accented letters fold", "\xC9t\xC9", "\xE9t\xE9", 0, true, 0, "\xE9t\xE9", "[]"},
    {"a start beyond the text", "a", "a", 2, false, -1, "", "[]"},
};

} // namespace

TEST(Wildcard, TableOfCases)
{
    for (const WildcardCase& c : kWildcardCases) {
        const Chaine text(c.text);
        Chaine result("stale");
        int position = 99;
        PTableau<Chaine> captures;
        captures.Add(Chaine("stale"));
        const bool found = text.FindWildcard(result, c.pattern, position, &captures, c.start, c.noCase);
        EXPECT_EQ(found, c.position >= 0) << c.intent;
        EXPECT_EQ(position, c.position) << c.intent;
        EXPECT_STREQ(result.GetString(), c.result) << c.intent;
        EXPECT_EQ(Captures(captures), c.captures) << c.intent;
    }
}

TEST(Wildcard, MatchCountsCharactersAndHonoursTheWholeFlag)
{
    EXPECT_EQ(WildcardMatch("abc", "a?", false, false, nullptr), 2) << "the pattern may stop early";
    EXPECT_EQ(WildcardMatch("abc", "a?", false, true, nullptr), 0) << "unless the whole text must match";
    EXPECT_EQ(WildcardMatch("abc", "a*", false, true, nullptr), 3);
    EXPECT_EQ(WildcardMatch("abcbc", "*c", false, true, nullptr), 5) << "the whole flag reaches inner matches";
    EXPECT_EQ(WildcardMatch("abcbc", "*c", false, false, nullptr), 3);
    EXPECT_EQ(WildcardMatch("", "", false, true, nullptr), 0) << "an empty match is no match";
    EXPECT_EQ(WildcardMatch("ab", "abc", false, false, nullptr), 0) << "the text ran out before the pattern";
}

TEST(Wildcard, MatchPutsCapturesInFront)
{
    PTableau<Chaine> captures;
    captures.Add(Chaine("old"));
    EXPECT_EQ(WildcardMatch("k=v;", "*=*;", false, false, &captures), 4);
    EXPECT_EQ(Captures(captures), "[k|v|old]");
    EXPECT_EQ(WildcardMatch("x", "y*", false, false, &captures), 0);
    EXPECT_EQ(Captures(captures), "[k|v|old]") << "a failed match adds nothing";
}

TEST(Wildcard, FindPatternIsExactAndCaptureGivesTheFirstStar)
{
    const Chaine header("Famille [FR,DE] : x");
    Chaine captured("stale");
    EXPECT_EQ(header.FindWildcardCapture("`[*`]", captured), 8);
    EXPECT_EQ(captured, "FR,DE");
    EXPECT_EQ(header.FindWildcardCapture("F#", captured), -1);
    EXPECT_TRUE(captured.IsEmpty());
    EXPECT_EQ(header.FindWildcardCapture(" : ?", captured), 15);
    EXPECT_TRUE(captured.IsEmpty()) << "no '*': the capture is empty";

    Chaine result;
    int position = 0;
    EXPECT_FALSE(header.FindPattern(result, "famille", position, nullptr));
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(header.FindWildcard(result, "famille", position, nullptr, 0, true));
    EXPECT_EQ(result, "Famille");
}

TEST(Wildcard, ManyStarsOverALongTextEndWithoutGoingBack)
{
    // Forty stars over 10 KB: a matcher that goes back over every star's runs never ends.
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "*a";
    const std::string as(10000, 'a');
    Chaine result;
    int position = 0;
    PTableau<Chaine> captures;
    EXPECT_FALSE(Chaine(as.c_str()).FindWildcard(result, (pattern + "b").c_str(), position, &captures, 0, false));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(WildcardMatch(as.c_str(), (pattern + "b").c_str(), false, true, nullptr), 0);

    // The same stars find their shortest runs when the text does end in 'b'.
    const std::string text = as + "b";
    ASSERT_TRUE(Chaine(text.c_str()).FindWildcard(result, (pattern + "b").c_str(), position, &captures, 0, false));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(result.GetLength(), static_cast<int>(text.size()));
    ASSERT_EQ(captures.Size(), 40u);
    EXPECT_TRUE(captures.GetAt(0).IsEmpty());
    EXPECT_EQ(captures.GetAt(39).GetLength(), 10000 - 40) << "the last star takes what the others left";
}

TEST(Wildcard, ANulByteEndsTheTextAMatchMayTake)
{
    const Chaine text("ab\0cd", 5);
    Chaine result;
    int position = 0;
    PTableau<Chaine> captures;
    EXPECT_FALSE(text.FindWildcard(result, "b?", position, &captures, 0, false)) << "'?' is no NUL byte";
    ASSERT_TRUE(text.FindWildcard(result, "*d", position, &captures, 0, false)) << "the search goes on after it";
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(result == "cd");
    EXPECT_EQ(Captures(captures), "[c]");
}
