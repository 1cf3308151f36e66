#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/CaseTables.h"
#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string R(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
std::string R(int v) { return std::to_string(v); }
std::string R(uint32_t v) { return std::to_string(v); }
std::string R(bool v) { return v ? "true" : "false"; }
std::string R(char c) { return c ? std::string(1, c) : std::string("\\0"); }
std::string R(const PTableau<Chaine>& a)
{
    std::string out = "[";
    for (unsigned i = 0; i < a.Size(); ++i)
        out += (i ? "|" : "") + R(a.GetAt(i));
    return out + "]";
}

struct EditCase {
    const char* intent;
    const char* input;
    std::function<std::string(Chaine&)> run; // renders the result; "x|y" for a result and the string
    const char* expected;
};

const EditCase kEditCases[] = {
    // Search
    {"a character among the characters", "abc", [](Chaine& s) { return R(s.Contains('b')); }, "true"},
    {"the terminator is not searched by Contains", "abc", [](Chaine& s) { return R(s.Contains('\0')); }, "false"},
    {"FindChar from a start", "abcabc", [](Chaine& s) { return R(s.FindChar('c', false, 3)); }, "5"},
    {"FindChar folds with the no-case flag", "abc", [](Chaine& s) { return R(s.FindChar('C', true, 0)); }, "2"},
    {"FindChar is exact without it", "abc", [](Chaine& s) { return R(s.FindChar('C', false, 0)); }, "-1"},
    {"FindChar at the count finds the zero character", "abc", [](Chaine& s) { return R(s.FindChar('\0', false, 3)); }, "3"},
    {"FindChar at the count finds nothing else", "abc", [](Chaine& s) { return R(s.FindChar('c', false, 3)); }, "-1"},
    {"FindChar beyond the terminator", "abc", [](Chaine& s) { return R(s.FindChar('\0', false, 4)); }, "-1"},
    {"FindChar folds accented letters", "d\xE9j\xE0", [](Chaine& s) { return R(s.FindChar('\xC0', true, 0)); }, "3"},
    {"ReverseFindChar from the end", "abcabc", [](Chaine& s) { return R(s.ReverseFindChar('a', false, -1)); }, "3"},
    {"ReverseFindChar at or before start", "abcabc", [](Chaine& s) { return R(s.ReverseFindChar('a', false, 2)); }, "0"},
    {"ReverseFindChar from far beyond starts at the terminator", "abcabc", [](Chaine& s) { return R(s.ReverseFindChar('\0', false, 100)); }, "6"},
    {"ReverseFindChar without case", "abcabc", [](Chaine& s) { return R(s.ReverseFindChar('B', true, -1)); }, "4"},
    {"Find a text", "abcabc", [](Chaine& s) { return R(s.Find("bc")); }, "1"},
    {"Find from a start", "abcabc", [](Chaine& s) { return R(s.Find("bc", false, 2)); }, "4"},
    {"Find without case", "abcABC", [](Chaine& s) { return R(s.Find("Bc", true, 2)); }, "4"},
    {"Find fails when the text cannot fit after start", "abcabc", [](Chaine& s) { return R(s.Find("abc", false, 4)); }, "-1"},
    {"an empty text is found at start", "abc", [](Chaine& s) { return R(s.Find("", false, 2)); }, "2"},
    {"an empty text is found at the end", "abc", [](Chaine& s) { return R(s.Find("", false, 3)); }, "3"},
    {"but not beyond", "abc", [](Chaine& s) { return R(s.Find("", false, 4)); }, "-1"},
    {"a negative start finds nothing", "abc", [](Chaine& s) { return R(s.Find("a", false, -1)); }, "-1"},
    {"Find of a text longer than the string", "ab", [](Chaine& s) { return R(s.Find("abc")); }, "-1"},
    {"MatchAt compares n characters", "abc", [](Chaine& s) { return R(s.MatchAt("bcx", 2, false, 1)); }, "true"},
    {"MatchAt never reads past the end", "abc", [](Chaine& s) { return R(s.MatchAt("cd", 2, false, 2)); }, "false"},
    {"MatchAt without case", "abc", [](Chaine& s) { return R(s.MatchAt("BC", 2, true, 1)); }, "true"},
    {"MatchAt of nothing", "abc", [](Chaine& s) { return R(s.MatchAt("zz", 0, false, 1)); }, "true"},
    {"FindOneOf a set", "abcx", [](Chaine& s) { return R(s.FindOneOf("xc")); }, "2"},
    {"FindOneOf of an empty set", "abc", [](Chaine& s) { return R(s.FindOneOf("")); }, "-1"},
    {"FindOneOf from beyond the end", "abc", [](Chaine& s) { return R(s.FindOneOf("a", 5)); }, "-1"},
    {"FindNotOneOf", "aabac", [](Chaine& s) { return R(s.FindNotOneOf("ab")); }, "4"},
    {"FindNotOneOf never finds the terminator", "aa", [](Chaine& s) { return R(s.FindNotOneOf("a")); }, "-1"},
    {"CharEquals folds Latin-1 letters", "", [](Chaine&) { return R(Chaine::CharEquals('\xE9', '\xC9', true)); }, "true"},
    {"eth is not folded", "", [](Chaine&) { return R(Chaine::CharEquals('\xF0', '\xD0', true)); }, "false"},
    {"StartsWith a prefix", "abc", [](Chaine& s) { return R(s.StartsWith("ab")); }, "true"},
    {"StartsWith a longer text", "abc", [](Chaine& s) { return R(s.StartsWith("abcd")); }, "false"},
    {"every string starts with the empty text", "abc", [](Chaine& s) { return R(s.StartsWith("")); }, "true"},

    // Replacement and removal
    {"replaced text is not matched again", "aaa", [](Chaine& s) { return R(s.Replace("aa", "ba")); }, "baa"},
    {"occurrences do not overlap", "aaaa", [](Chaine& s) { return R(s.Replace("aa", "ba")); }, "baba"},
    {"a longer replacement", "banana", [](Chaine& s) { return R(s.Replace("a", "xyz")); }, "bxyznxyznxyz"},
    {"a shorter replacement", "bananas", [](Chaine& s) { return R(s.Replace("ana", "-")); }, "b-nas"},
    {"Replace without case", "BANana", [](Chaine& s) { return R(s.Replace("an", "o", true)); }, "Booa"},
    {"Replace from a start", "banana", [](Chaine& s) { return R(s.Replace("a", "o", false, 3)); }, "banono"},
    {"an empty new text removes", "banana", [](Chaine& s) { return R(s.Replace("an", "")); }, "ba"},
    {"an empty old text changes nothing", "abc", [](Chaine& s) { return R(s.Replace("", "x")); }, "abc"},
    {"old equal to new changes nothing", "abc", [](Chaine& s) { return R(s.Replace("b", "b")); }, "abc"},
    {"the whole string replaced", "ab", [](Chaine& s) { return R(s.Replace("ab", "xyz")); }, "xyz"},
    {"ReplaceFirst gives the position", "banana", [](Chaine& s) { const auto r = R(s.ReplaceFirst("an", "AN", false, 2)); return r + "|" + R(s); }, "3|banANa"},
    {"ReplaceFirst without a match", "banana", [](Chaine& s) { const auto r = R(s.ReplaceFirst("x", "y")); return r + "|" + R(s); }, "-1|banana"},
    {"ReplaceRange", "abcd", [](Chaine& s) { return R(s.ReplaceRange(1, 2, "XYZ")); }, "aXYZd"},
    {"ReplaceRange past the end changes nothing", "abcd", [](Chaine& s) { return R(s.ReplaceRange(5, 1, "x")); }, "abcd"},
    {"ReplaceRange keeps to the string", "abcd", [](Chaine& s) { return R(s.ReplaceRange(2, 10, "x")); }, "abx"},
    {"RemoveAll continues behind a removal", "aabb", [](Chaine& s) { return R(s.RemoveAll("ab")); }, "ab"},
    {"RemoveAll without case", "xAbyab", [](Chaine& s) { return R(s.RemoveAll("aB", true)); }, "xy"},
    {"RemoveAll from a start", "aaaa", [](Chaine& s) { return R(s.RemoveAll("a", false, 2)); }, "aa"},
    {"RemoveAll of everything", "abab", [](Chaine& s) { return R(s.RemoveAll("ab")); }, ""},
    {"Remove of a string is case-sensitive", "abcAB", [](Chaine& s) { return R(s.Remove(Chaine("ab"))); }, "cAB"},
    {"Remove a character", "banana", [](Chaine& s) { return R(s.Remove('a')); }, "bnn"},
    {"RemoveChars of a set", "banana!", [](Chaine& s) { return R(s.RemoveChars("an")); }, "b!"},
    {"RemoveChars of an empty set", "abc", [](Chaine& s) { return R(s.RemoveChars("")); }, "abc"},
    {"ReplaceChar from a start", "banana", [](Chaine& s) { return R(s.ReplaceChar('a', 'o', 2)); }, "banono"},
    {"Delete inside", "abcd", [](Chaine& s) { return R(s.Delete(1, 2)); }, "ad"},
    {"Delete reaching the end cuts", "abcd", [](Chaine& s) { return R(s.Delete(2, 10)); }, "ab"},
    {"Delete at the terminator", "abcd", [](Chaine& s) { return R(s.Delete(4, 1)); }, "abcd"},
    {"RemoveAt returns the character", "abc", [](Chaine& s) { const auto r = R(s.RemoveAt(1)); return r + "|" + R(s); }, "b|ac"},
    {"RemoveAt at the count", "abc", [](Chaine& s) { const auto r = R(s.RemoveAt(3)); return r + "|" + R(s); }, "\\0|abc"},
    {"Insert inside", "abc", [](Chaine& s) { return R(s.Insert(1, "xy")); }, "axybc"},
    {"Insert past the end pads with spaces", "ab", [](Chaine& s) { return R(s.Insert(5, "x")); }, "ab   x"},
    {"Insert at the end appends", "ab", [](Chaine& s) { return R(s.Insert(2, "x")); }, "abx"},
    {"Insert of nothing", "ab", [](Chaine& s) { return R(s.Insert(9, "")); }, "ab"},
    {"Insert at a negative position", "ab", [](Chaine& s) { return R(s.Insert(-1, "x")); }, "ab"},
    {"InsertChar past the end", "ab", [](Chaine& s) { return R(s.InsertChar(4, 'z')); }, "ab  z"},
    {"InsertChar at the start", "ab", [](Chaine& s) { return R(s.InsertChar(0, 'z')); }, "zab"},

    // Fields and lists
    {"Split with a trailing separator", "a;b;", [](Chaine& s) { return R(s.Split(';')); }, "[a|b|]"},
    {"Split with a leading separator", ";a", [](Chaine& s) { return R(s.Split(';')); }, "[|a]"},
    {"Split of the empty string gives no element", "", [](Chaine& s) { return R(s.Split(';')); }, "[]"},
    {"Split without separator gives one element", "abc", [](Chaine& s) { return R(s.Split(';')); }, "[abc]"},
    {"consecutive separators give empty elements", "a;;b", [](Chaine& s) { return R(s.Split(';')); }, "[a||b]"},
    {"Split of a lone separator", ";", [](Chaine& s) { return R(s.Split(';')); }, "[|]"},
    {"Split without case", "axbXc", [](Chaine& s) { return R(s.Split('X', true)); }, "[a|b|c]"},
    {"GetField", "a;b;c", [](Chaine& s) { return R(s.GetField(';', 1)); }, "b"},
    {"field 0 without separator is the whole string", "a", [](Chaine& s) { return R(s.GetField(';', 0)); }, "a"},
    {"a missing field is empty", "a", [](Chaine& s) { return R(s.GetField(';', 1)); }, ""},
    {"the field after a trailing separator", "a;", [](Chaine& s) { return R(s.GetField(';', 1)) + "|" + R(s.GetField(';', 2)); }, "|"},
    {"GetField without case", "axbXc", [](Chaine& s) { return R(s.GetField('X', 2, true)); }, "c"},
    {"GetFieldEx with the rest flag", "a;b;c", [](Chaine& s) { return R(s.GetFieldEx(';', 1, false, true)); }, "b;c"},
    {"ExtractField of the last field keeps the separator before it", "a;b;c", [](Chaine& s) { const auto r = R(s.ExtractField(';', 2)); return r + "|" + R(s); }, "c|a;b;"},
    {"ExtractField 0 takes the separator after it", "a;b;c", [](Chaine& s) { const auto r = R(s.ExtractField(';', 0)); return r + "|" + R(s); }, "a|b;c"},
    {"ExtractField of a middle field", "a;b;c", [](Chaine& s) { const auto r = R(s.ExtractField(';', 1)); return r + "|" + R(s); }, "b|a;c"},
    {"ExtractField 0 without separator empties", "abc", [](Chaine& s) { const auto r = R(s.ExtractField(';', 0)); return r + "|" + R(s); }, "abc|"},
    {"ExtractField of a missing field", "a;b", [](Chaine& s) { const auto r = R(s.ExtractField(';', 3)); return r + "|" + R(s); }, "|a;b"},
    {"ExtractLine trims carriage returns", "\r\rab\r\r\ncd", [](Chaine& s) { const auto r = R(s.ExtractLine(0)); return r + "|" + R(s); }, "ab|cd"},
    {"ExtractLine of a middle line", "a\r\nb\r\nc", [](Chaine& s) { const auto r = R(s.ExtractLine(1)); return r + "|" + R(s); }, "b|a\r\nc"},
    {"BeforeFirst and AfterFirst", "k=v=w", [](Chaine& s) { return R(s.BeforeFirst('=')) + "|" + R(s.AfterFirst('=')); }, "k|v=w"},
    {"BeforeFirst and AfterFirst without the character", "kv", [](Chaine& s) { return R(s.BeforeFirst('=')) + "|" + R(s.AfterFirst('=')); }, "kv|"},
    {"AfterFirst without case", "kXv", [](Chaine& s) { return R(s.AfterFirst('x', true)); }, "v"},
    {"AfterLast", "a.b.c", [](Chaine& s) { return R(s.AfterLast('.')) + "|" + R(s.AfterLast('/')); }, "c|"},

    // Trimming, padding, quoting
    {"TrimLeftChar", "xxaxx", [](Chaine& s) { return R(s.TrimLeftChar('x')); }, "axx"},
    {"TrimRightChar", "xxaxx", [](Chaine& s) { return R(s.TrimRightChar('x')); }, "xxa"},
    {"trimming a string of that character only", "xxx", [](Chaine& s) { return R(s.TrimLeftChar('x')); }, ""},
    {"TrimRightAny of a set", "a b \t ", [](Chaine& s) { return R(s.TrimRightAny(" \t")); }, "a b"},
    {"PadLeft right-aligns", "42", [](Chaine& s) { return R(s.PadLeft(5, '0')); }, "00042"},
    {"PadRight", "ab", [](Chaine& s) { return R(s.PadRight(4, '.')); }, "ab.."},
    {"padding a long enough string", "abc", [](Chaine& s) { return R(s.PadLeft(2, '0')); }, "abc"},
    {"PadCenter with even slack", "ab", [](Chaine& s) { return R(s.PadCenter(6, '*')); }, "**ab**"},
    {"PadCenter with odd slack gives the right side more", "abc", [](Chaine& s) { return R(s.PadCenter(6, '*')); }, "*abc**"},
    {"Quote doubles the quote inside", "a\"b", [](Chaine& s) { return R(s.Quote('"')); }, "\"a\"\"b\""},
    {"Quote of the empty string", "", [](Chaine& s) { return R(s.Quote('\'')); }, "''"},

    // Lines
    {"WordWrap at a space", "abc defgh", [](Chaine& s) { return R(s.WordWrap(5)); }, "abc\r\ndefgh\r\n"},
    {"WordWrap cuts a long word at the width", "abcdefghij", [](Chaine& s) { return R(s.WordWrap(5)); }, "abcde\r\nfghij\r\n"},
    {"after a cut at the width the next space stays", "abc defgh ij", [](Chaine& s) { return R(s.WordWrap(5)); }, "abc\r\ndefgh\r\n ij\r\n"},
    {"a space at the start of a window gives an empty line", " abcdef", [](Chaine& s) { return R(s.WordWrap(3)); }, "\r\nabc\r\ndef\r\n"},
    {"WordWrap keeps lines and drops their carriage returns", "ab\r\ncd\n", [](Chaine& s) { return R(s.WordWrap(5)); }, "ab\r\ncd\r\n"},
    {"WordWrap of an empty line", "ab\n\ncd", [](Chaine& s) { return R(s.WordWrap(5)); }, "ab\r\n\r\ncd\r\n"},
    {"WordWrap of the empty string", "", [](Chaine& s) { return R(s.WordWrap(5)); }, ""},
    {"a width of 0 wraps nothing (and ends)", "abc def", [](Chaine& s) { return R(s.WordWrap(0)); }, "abc def\r\n"},
    {"ToCRLF of bare line feeds", "a\nb\r\nc\n", [](Chaine& s) { return R(s.ToCRLF()); }, "a\r\nb\r\nc\r\n"},
    {"ToCRLF of a leading line feed", "\nx", [](Chaine& s) { return R(s.ToCRLF()); }, "\r\nx"},

    // Hexadecimal
    {"SetHex keeps leading zeros", "", [](Chaine& s) { return R(s.SetHex(255)); }, "000000FF"},
    {"SetHex of the top bit", "", [](Chaine& s) { return R(s.SetHex(0xDEADBEEFu)); }, "DEADBEEF"},
    {"GetHex of lower-case digits", "ff", [](Chaine& s) { return R(s.GetHex()); }, "255"},
    {"GetHex reads 8 digits at most", "12345678FF", [](Chaine& s) { return R(s.GetHex()); }, "305419896"},
    {"GetHex stops at the first other character", "1aG7", [](Chaine& s) { return R(s.GetHex()); }, "26"},
    {"GetHex of no digit", "xyz", [](Chaine& s) { return R(s.GetHex()); }, "0"},
    {"SetHexBytes, high nibble first", "", [](Chaine& s) { return R(s.SetHexBytes("\x01\xAB\xF0", 3)); }, "01ABF0"},
    {"SetHexBytes of nothing", "x", [](Chaine& s) { return R(s.SetHexBytes("\x01", 0)); }, ""},
};

} // namespace

TEST(ChaineEditing, TableOfCases)
{
    for (const EditCase& c : kEditCases) {
        Chaine s(c.input);
        const Chaine holder(s); // every edit must leave other holders of the buffer alone
        EXPECT_EQ(c.run(s), c.expected) << c.intent << " on \"" << c.input << "\"";
        EXPECT_EQ(holder, c.input) << c.intent << ": a shared copy was written";
        EXPECT_EQ(static_cast<int>(std::strlen(s.GetString())), s.GetLength()) << c.intent << ": length";
    }
}

TEST(ChaineEditing, OutOfRangeGivesTheStaticEmptyString)
{
    const Chaine s("a;b");
    EXPECT_EQ(s.GetField(';', 5).GetString(), Chaine::EmptyString().GetString());
    Chaine t(s);
    EXPECT_EQ(t.ExtractField(';', 4).GetString(), Chaine::EmptyString().GetString());
    EXPECT_EQ(t, "a;b");
    EXPECT_EQ(Chaine("abc").GetField(';', -1).GetString(), Chaine::EmptyString().GetString());
}

TEST(ChaineEditing, JoinUndoesSplit)
{
    for (const char* text : {"a;b;", ";a", "a;;b", ";", "x"}) {
        const Chaine source(text);
        Chaine joined("old");
        joined.Join(source.Split(';'), ';');
        EXPECT_EQ(joined, text) << text;
    }
    Chaine s("old");
    EXPECT_TRUE(s.Join(PTableau<Chaine>(), ',').IsEmpty()) << "an empty array gives the empty string";
    PTableau<Chaine> parts;
    parts.Add(Chaine("a"));
    parts.Add(s = "b");
    EXPECT_EQ(s.Join(parts, '+'), "a+b") << "the array may hold the string itself";
}

TEST(ChaineEditing, SplitAtFirstFillsBothHalves)
{
    Chaine before("old"), after("old");
    EXPECT_TRUE(Chaine("key=value").SplitAtFirst('=', before, after));
    EXPECT_EQ(before, "key");
    EXPECT_EQ(after, "value");
    before = "old";
    after = "untouched";
    EXPECT_FALSE(Chaine("novalue").SplitAtFirst('=', before, after));
    EXPECT_EQ(before, "novalue");
    EXPECT_EQ(after, "untouched") << "without the character the second half is left alone";
    Chaine self("a:b");
    EXPECT_TRUE(self.SplitAtFirst(':', self, after)) << "the string itself may receive a half";
    EXPECT_EQ(self, "a");
    EXPECT_EQ(after, "b");
}

TEST(ChaineEditing, EmbeddedZeroBytes)
{
    Chaine s("a\0b\0c", 5);
    EXPECT_TRUE(s.Contains('\0'));
    EXPECT_EQ(s.FindChar('\0', false, 2), 3);
    s.Remove('\0');
    EXPECT_EQ(s.GetLength(), 3) << "removing the zero character removes embedded zero bytes only";
    EXPECT_EQ(s, "abc");
}

TEST(ChaineEditing, NeedlesInsideTheEditedString)
{
    // The texts passed may point into the string's own buffer, which the edit rewrites.
    Chaine s("abab");
    s.Replace(s.GetString() + 2, "xy"); // "ab" -> "xy" in place
    EXPECT_EQ(s, "xyxy");
    Chaine t("abcabc");
    t.RemoveAll(t.GetString() + 3);
    EXPECT_EQ(t, "");
    Chaine u("ab");
    u.Insert(6, u.GetString());
    EXPECT_EQ(u, "ab    ab");
    Chaine v("abcd");
    v.ReplaceRange(0, 1, v.GetString() + 1);
    EXPECT_EQ(v, "bcdbcd");
}

TEST(ChaineEditing, HexBytesDecoding)
{
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(Chaine("01aBF").GetHexBytes(buffer, 4), 2) << "pairs only; the odd digit is ignored";
    EXPECT_EQ(buffer[0], 0x01);
    EXPECT_EQ(buffer[1], 0xAB);
    EXPECT_EQ(buffer[2], 0) << "fewer bytes than the size: the buffer is zero-filled first";
    EXPECT_EQ(buffer[3], 0);

    unsigned char two[2] = {9, 9};
    EXPECT_EQ(Chaine("0102030405").GetHexBytes(two, 2), 2) << "never more than the size";
    EXPECT_EQ(two[1], 0x02);

    unsigned char odd[1] = {0};
    EXPECT_EQ(Chaine("zz").GetHexBytes(odd, 1), 1);
    EXPECT_EQ(odd[0], 0xEF) << "a non-digit counts -1: 16 * -1 - 1 = -17, which is 0xEF mod 256";
    EXPECT_EQ(Chaine("0102").GetHexBytes(nullptr, 5), 2) << "a null buffer decodes nothing, same count";

    Chaine s;
    const unsigned char all[] = {0x00, 0x7F, 0x80, 0xFF};
    s.SetHexBytes(all, 4);
    unsigned char back[4] = {};
    ASSERT_EQ(s.GetHexBytes(back, 4), 4);
    EXPECT_EQ(std::memcmp(all, back, 4), 0);
}

// Find and Replace against plain reference algorithms over many small random texts, where the
// edge positions (start, end, overlaps) come up often.
TEST(ChaineEditing, FindAndReplaceAgreeWithReferences)
{
    std::mt19937 rng(12345);
    const auto text = [&](int maxLength, const char* alphabet) {
        const std::size_t k = std::strlen(alphabet);
        std::string out(static_cast<std::size_t>(rng() % static_cast<unsigned>(maxLength + 1)), ' ');
        for (char& ch : out)
            ch = alphabet[rng() % k];
        return out;
    };
    const auto fold = [](std::string s) {
        for (char& ch : s)
            ch = casefold::Upper(ch);
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string hay = text(24, "abAB\xE9\xC9");
        const std::string needle = text(3, "abAB\xE9\xC9");
        const int start = static_cast<int>(rng() % 28);
        const Chaine s(hay.c_str());
        const bool noCase = rng() % 2;
        const std::string h = noCase ? fold(hay) : hay;
        const std::string n = noCase ? fold(needle) : needle;

        std::size_t expected = static_cast<std::size_t>(start) + n.size() > h.size() ? std::string::npos
                                                                                       : std::string_view(h).find(n, start);
        ASSERT_EQ(s.Find(needle.c_str(), noCase, start), expected == std::string::npos ? -1 : static_cast<int>(expected))
            << hay << " / " << needle << " from " << start;

        if (needle.empty() || static_cast<std::size_t>(start) > hay.size())
            continue;
        const std::string with = text(3, "xyz");
        std::string reference = hay.substr(0, static_cast<std::size_t>(start));
        std::size_t from = static_cast<std::size_t>(start);
        for (std::size_t at; (at = h.find(n, from)) != std::string::npos; from = at + n.size())
            reference += hay.substr(from, at - from) + with;
        reference += hay.substr(from);
        Chaine r(s);
        r.Replace(needle.c_str(), with.c_str(), noCase, start);
        ASSERT_EQ(R(r), reference) << hay << " / " << needle << " -> " << with << " from " << start;
        ASSERT_EQ(s, hay.c_str());
    }
}

TEST(ChaineEdit, BeginsWithNoCaseTable)
{
    struct Case {
        const char* intent;
        const char* text;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"letters of either case match", "Facture.mod", "FACT", true},
        {"accented letters fold through the table", "\xE9t\xE9", "\xC9T", true},
        {"an empty prefix begins every string", "abc", "", true},
        {"a prefix longer than the string does not", "ab", "abc", false},
        {"a differing character does not", "abd", "abc", false},
        {"a null prefix counts as empty", "abc", nullptr, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(c.text).BeginsWithNoCase(c.prefix), c.expected) << c.intent;
}

TEST(ChaineEdit, GetBufferAtWritesIntoUnsharedStorage)
{
    Chaine original("abc");
    Chaine copy = original;
    char* at = copy.GetBufferAt(1);
    ASSERT_NE(at, nullptr);
    *at = 'X';
    EXPECT_EQ(copy, Chaine("aXc"));
    EXPECT_EQ(original, Chaine("abc")) << "the shared buffer was copied first";
    EXPECT_EQ(copy.GetBufferAt(3), copy.GetString() + 3) << "the terminator's place";
    EXPECT_EQ(copy.GetBufferAt(4), nullptr);
    EXPECT_EQ(copy.GetBufferAt(-1), nullptr);
}
