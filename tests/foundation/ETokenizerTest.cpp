#include <gtest/gtest.h>

#include <string>

#include "foundation/files/ETokenizer.h"
#include "tests/support/ChainePrinter.h"

namespace {

// The tokens up to the end of the buffer: w(word), s(separator), q(quoted), other codes as
// numbers, line ends as 7@<line number after them>.
std::string Tokens(ETokenizer& t)
{
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
        Chaine text;
        const int code = t.NextToken(text);
        if (!out.empty())
            out += ' ';
        const std::string s(text.GetString(), static_cast<std::size_t>(text.GetLength()));
        switch (code) {
        case ETokenizer::kWord: out += "w(" + s + ")"; break;
        case ETokenizer::kSeparator: out += "s(" + s + ")"; break;
        case ETokenizer::kQuotedString: out += "q(" + s + ")"; break;
        case ETokenizer::kEndOfLine: out += "7@" + std::to_string(t.GetLineNumber()); break;
        default: out += std::to_string(code);
        }
        if (code == ETokenizer::kEndOfBuffer)
            break;
    }
    return out;
}

struct TokenCase {
    const char* intent;
    uint32_t options;
    const char* separators;
    const char* text;
    const char* tokens;
    int lines; // line number at the end
};

const TokenCase kTokenCases[] = {
    {"braces as tokens, blanks between words", 0x08, "=", "name = {a b}", "w(name) s(=) 3 w(a) w(b) 4 8", 0},
    {"blanks inside words (the plan reader's options)", 0x28, "=", "name = {a b}", "w(name ) s(=) w( ) 3 w(a b) 4 8", 0},
    {"a word ends at a parenthesis", 0x04, "", "abc(", "w(abc) 1 8", 0},
    {"brackets are tokens with their bit", 0x10, "", "[x]", "5 w(x) 6 8", 0},
    {"brackets are word characters without it", 0, "", "[x] (y)", "w([x]) w((y)) 8", 0},
    {"a run of blanks separates words", 0, "", "a  b", "w(a) w(b) 8", 0},
    {"with blanks in words the run stays", 0x20, "", "a  b", "w(a  b) 8", 0},
    {"a tab inside a word becomes a blank", 0x20, "", "a\tb", "w(a b) 8", 0},
    {"a tab before a word is skipped", 0x20, "", "\ta", "w(a) 8", 0},
    {"line ends returned and counted over blank lines", 0x01, "", "x\r\n\r\ny", "w(x) 7@2 w(y) 8", 2},
    {"line ends skipped but still counted", 0, "", "x\r\n\r\ny", "w(x) w(y) 8", 2},
    {"several blank lines in one line end", 0x01, "", "a\n\n\nb\n", "w(a) 7@3 w(b) 7@4 8", 4},
    {"a lone carriage return ends a line without counting", 0x01, "", "a\rb", "w(a) 7@0 w(b) 8", 0},
    {"line ends end words that hold blanks", 0x21, "", "# c d\nx", "w(# c d) 7@1 w(x) 8", 1},
    {"separators are one-character tokens", 0, ",;", "a,b;;c", "w(a) s(,) w(b) s(;) s(;) w(c) 8", 0},
    {"separators join a started word with their bit", 0x02, ",", "a,b ,c", "w(a,b) s(,) w(c) 8", 0},
    {"a backslash is a word character even as a separator", 0, "\\", "a\\b \\", "w(a\\b) w(\\) 8", 0},
    {"a backslash keeps the next character in the word", 0x28, "#>", "a\\#b>\\{c", "w(a\\#b) s(>) w(\\{c) 8", 0},
    {"a line feed after a backslash stays in the word and counts", 0, "", "a\\\nb c", "w(a\\\nb) w(c) 8", 1},
    {"other control characters are dropped", 0, "", "a\x01" "b\x1F", "w(ab) 8", 0},
    {"quoted strings", 0x40, "", "say \"hi there\"ok", "w(say) q(hi there) w(ok) 8", 0},
    {"a quote ends a started word", 0x40, "", "ab\"c\"", "w(ab) q(c) 8", 0},
    {"an unclosed quote still gives its token", 0x40, "", "x \"open end", "w(x) q(open end) 8", 0},
    {"an empty quoted string", 0x40, "", "\"\"", "q() 8", 0},
    {"line feeds inside a quoted string are counted", 0x40, "", "\"a\nb\" c", "q(a\nb) w(c) 8", 1},
    {"quoted sections belong to the word", 0x80, "", "a\"b c\"d e", "w(a\"b c\"d) w(e) 8", 0},
    {"a quote is a word character without options", 0, "", "\"x\"", "w(\"x\") 8", 0},
    {"an empty text", 0x01, "", "", "8", 0},
    {"blanks only", 0, "", "  \t ", "8", 0},
};

} // namespace

TEST(ETokenizer, TableOfCases)
{
    for (const TokenCase& c : kTokenCases) {
        ETokenizer t{Chaine(c.text)}; // a temporary text: the tokenizer keeps the buffer alive
        t.SetOptions(c.options);
        t.SetSeparators(c.separators);
        EXPECT_EQ(Tokens(t), c.tokens) << c.intent;
        EXPECT_EQ(t.GetLineNumber(), c.lines) << c.intent;
        Chaine text("stale");
        EXPECT_EQ(t.NextToken(text), ETokenizer::kEndOfBuffer) << c.intent << ": the end stays the end";
        EXPECT_TRUE(text.IsEmpty()) << c.intent;
    }
}

TEST(ETokenizer, SkipLinePassesTheLineAndItsLineEnds)
{
    ETokenizer t(Chaine("abc def\r\n\r\nxyz\n"));
    Chaine text;
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(t.SkipLine(), ETokenizer::kEndOfLine);
    EXPECT_EQ(t.GetLineNumber(), 2);
    EXPECT_EQ(t.GetTokenStart(), 3) << "the token start is where the skip began";
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(t.SkipLine(), ETokenizer::kEndOfBuffer);
    EXPECT_EQ(t.GetLineNumber(), 3);
    EXPECT_EQ(t.SkipLine(), ETokenizer::kEndOfBuffer);
}

TEST(ETokenizer, LineNumbersCountFromTheReadersStart)
{
    ETokenizer t(Chaine("a\nb"));
    t.SetLineNumber(10);
    t.SetOptions(ETokenizer::kReturnLineEnds);
    EXPECT_EQ(Tokens(t), "w(a) 7@11 w(b) 8");
}

TEST(ETokenizer, PushedBackLineNumberFollowsAMoveBack)
{
    ETokenizer t(Chaine("a\n\nb c"));
    Chaine text;
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    const int32_t lineBefore = t.GetLineNumber();
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    ASSERT_EQ(text, "b");
    EXPECT_EQ(t.GetLineNumber(), 2);

    // Reading the token again passes its line ends again; the pushed-back number undoes that.
    t.SetPosition(t.GetTokenStart());
    t.PushBackLineNumber(lineBefore);
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "b");
    EXPECT_EQ(t.GetLineNumber(), 2);

    t.SetPosition(0);
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(t.GetLineNumber(), 4) << "without a pushed-back number the lines count twice";
    ASSERT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "c");
    EXPECT_EQ(t.GetLineNumber(), 4) << "a pushed-back number is used once";
}

TEST(ETokenizer, SwitchingSeparatorsAndOptionsMidway)
{
    ETokenizer t(Chaine("<A:B> x"));
    t.SetSeparators("<");
    Chaine text;
    EXPECT_EQ(t.NextToken(text), ETokenizer::kSeparator);
    t.SetSeparators(":>");
    EXPECT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "A");
    EXPECT_EQ(t.NextToken(text), ETokenizer::kSeparator);
    EXPECT_EQ(text, ":");
    EXPECT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "B");
    EXPECT_EQ(t.NextToken(text), ETokenizer::kSeparator);
    t.SetSeparators("");
    EXPECT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "x");
}

TEST(ETokenizer, PositionsStayInsideTheText)
{
    ETokenizer t(Chaine("ab"));
    t.SetPosition(99);
    Chaine text;
    EXPECT_EQ(t.NextToken(text), ETokenizer::kEndOfBuffer);
    t.SetPosition(-5);
    EXPECT_EQ(t.NextToken(text), ETokenizer::kWord);
    EXPECT_EQ(text, "ab");
}
