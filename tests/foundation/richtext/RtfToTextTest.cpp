#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Bytes(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

std::string RtfToText(const std::string& rtf)
{
    Chaine s(rtf.data(), static_cast<int>(rtf.size()));
    return Bytes(s.RtfToText());
}

struct Case {
    const char* intent;
    std::string rtf;
    std::string text;
};

void Check(const Case& c) { EXPECT_EQ(RtfToText(c.rtf), c.text) << c.intent << "\n  input: " << c.rtf; }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

} // namespace

TEST(RtfToText, TextAndParagraphs)
{
    const Case cases[] = {
        {"the last paragraph end adds nothing", "{\\rtf1\\ansi Hello\\par World\\par }", "Hello\r\nWorld"},
        {"an empty text stays empty", "", ""},
        {"text outside the outermost group is dropped", "abc{\\rtf1 x}def", "x"},
        {"k paragraph ends give k breaks before the next text", "{\\rtf1 a\\par\\par\\sect\\page b}",
         "a\r\n\r\n\r\n\r\nb"},
        {"line breaks and tabs of the source are not text", "{\\rtf1 a\r\nb\tc}", "abc"},
        {"\\line breaks at once", "{\\rtf1 a\\line}", "a\r\n"},
        {"one blank ends a control word, the next is text", "{\\rtf1\\fs20  x\\b0 y}", " xy"},
        {"control words are case-sensitive", "{\\rtf1 a\\PAR b}", "ab"},
        {"a word cut by the end of the text is still handled", "{\\rtf1 a\\tab", "a\t"},
        {"a backslash at the very end is nothing", "{\\rtf1 a\\", "a"},
        {"unbalanced closing braces are ignored", "}}{\\rtf1 a}}}b", "a"},
        {"groups left open at the end are freed", "{\\rtf1 a{{{b", "ab"},
        {"the fixed symbols", "{\\rtf1 \\{\\}\\\\\\-\\_\\|\\~\\:}", "{}\\--  :"},
        {"the typographic words", "{\\rtf1\\endash\\emdash\\enspace\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "-- *''\"\""},
        {"control bytes and '~' are text", "{\\rtf1 \x01~\x7F}", "\x01~\x7F"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, HexadecimalSymbols)
{
    const Case cases[] = {
        {"\\'e9 gives the byte", "{\\rtf1 caf\\'e9}", "caf\xE9"},
        {"either case of hexadecimal digit", "{\\rtf1 \\'E9\\'c8}", "\xE9\xC8"},
        {"a blank written in hexadecimal is dropped", "{\\rtf1 a\\'20b}", "ab"},
        {"a carriage return written in hexadecimal is dropped", "{\\rtf1 a\\'0db}", "ab"},
        {"one digit gives a low value, dropped, and both characters are passed", "{\\rtf1 a\\'9zb}", "ab"},
        {"no digit gives 0", "{\\rtf1 a\\'zzb}", "ab"},
        {"cut by the end of the text", "{\\rtf1 a\\'e", "a"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, UnknownWordsAndHiddenGroups)
{
    const Case cases[] = {
        {"a Unicode escape is ignored and its fallback shows", "{\\rtf1 caf\\u233?}", "caf?"},
        {"a group marked \\* is dropped", "{\\rtf1 a{\\*\\x text}b}", "ab"},
        {"an unknown group is read", "{\\rtf1 a{\\x text}b}", "atextb"},
        {"the document tables are dropped",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\stylesheet{Normal;}}{\\info{\\title T}}body}",
         "body"},
        {"headers and footers of one page side are dropped", "{\\rtf1{\\headerl L}{\\footerr R}body}", "body"},
        {"an index entry is dropped", "{\\rtf1 a{\\xe entry}b}", "ab"},
        {"an object gives its result", "{\\rtf1 {\\object{\\*\\objdata 0102}{\\result R}}}", "R"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, CharacterSetsAndCapitals)
{
    const Case cases[] = {
        {"OEM text is converted", "{\\rtf1\\pc \\'82t\\'82}", "\xE9t\xE9"},
        {"code page 437 is OEM text", "{\\rtf1\\ansicpg437 \\'82}", "\xE9"},
        {"code page 850 is not converted", "{\\rtf1\\pc\\ansicpg850 \\'82}", "\x82"},
        {"other code pages are not converted", "{\\rtf1\\pc\\ansicpg1250 \\'82}", "\x82"},
        {"before any character set word nothing is converted", "{\\rtf1 \\'82\\'8e}", "\x82\x8E"},
        {"Mac text goes through the Mac table", "{\\rtf1\\mac \\'8e\\'a5}", "\xE9\x95"},
        {"\\pca is ANSI", "{\\rtf1\\mac\\pca \\'8e}", "\x8E"},
        {"the character set ends with its group", "{\\rtf1 {\\mac \\'8e}\\'8e}", "\xE9\x8E"},
        {"capitals until \\plain", "{\\rtf1\\caps ab\\'e9\\plain c}", "AB\xC9" "c"},
        {"small capitals end with their group", "{\\rtf1{\\scaps x}y}", "Xy"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, BinaryData)
{
    const Case cases[] = {
        {"the counted bytes are skipped", "{\\rtf1 a\\bin3 {}\\b}", "ab"},
        {"a count beyond the text ends the pass", "{\\rtf1 a\\bin999 b}", "a"},
        {"a negative count skips nothing", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"a count past the 32-bit range ends the pass", "{\\rtf1 a\\bin99999999999999999999 b}", "a"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, FootnotesHeadersAndFooters)
{
    const Case cases[] = {
        {"a numbered note in French", "{\\rtf1 a{\\footnote b}c}",
         "a (cf note n\xB0" "1) c\r\n\r\nNotes :\r\n1.__  b\r\n\r\n"},
        {"the paragraph end of a note separates it from a note right after it",
         "{\\rtf1 a{\\footnote b\\par}{\\footnote d}c}",
         "a (cf note n\xB0" "1)  (cf note n\xB0" "2) c\r\n\r\nNotes :\r\n1.__  b\r\n2.__  d\r\n\r\n"},
        {"header before and footer after the body", "{\\rtf1{\\header H}B{\\footer F}}", "H\r\n\r\nB\r\n\r\nF"},
        {"an empty header and footer add nothing", "{\\rtf1{\\header }B{\\footer}}", "B"},
        {"a note in a Mac text keeps its reference intact", "{\\rtf1\\mac a{\\footnote \\'8e}}",
         "a (cf note n\xB0" "1) \r\n\r\nNotes :\r\n1.__  \xE9\r\n\r\n"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, Fields)
{
    const Case cases[] = {
        {"a hyperlink gives its address, not its shown text",
         "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://example.org/a\"}{\\fldrslt here}} now}",
         "see http://example.org/a now"},
        {"the word HYPERLINK in any case, blanks and breaks around it",
         "{\\rtf1{\\field{\\*\\fldinst  hyperlink \"x\" \\\\o \"tip\" \\line}{\\fldrslt y}}}", "x"},
        {"an address without closing quote runs to the end", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"abc }{\\fldrslt y}}}",
         "abc"},
        {"a page field gives its result", "{\\rtf1 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}.}", "Page 3."},
        {"a second field after a hyperlink shows its result",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt v}}-{\\field{\\*\\fldinst DATE}{\\fldrslt d}}}", "u-d"},
        {"an address in a Mac text is converted once", "{\\rtf1\\mac{\\field{\\*\\fldinst HYPERLINK \"caf\\'8e\"}{\\fldrslt x}}}",
         "caf\xE9"},
    };
    for (const Case& c : cases)
        Check(c);
}

// Text that is not shown (a bookmark, a list number, a field instruction) must not take
// the line break of the paragraph before it.
TEST(RtfToText, HiddenTextKeepsThePendingLineBreak)
{
    const Case cases[] = {
        {"a bookmark at the start of a paragraph", "{\\rtf1 a\\par {\\*\\bkmkstart x}b}", "a\r\nb"},
        {"list numbers", "{\\rtf1 one\\par {\\pntext *\\tab}two\\par {\\pntext *\\tab}three}", "one\r\ntwo\r\nthree"},
        {"a hyperlink at the start of a paragraph",
         "{\\rtf1 a\\par {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt v}}}", "a\r\nu"},
        {"a page field at the start of a paragraph", "{\\rtf1 a\\par {\\field{\\*\\fldinst PAGE}{\\fldrslt 2}}}", "a\r\n2"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, TableRows)
{
    const Case cases[] = {
        {"two cells of 16 characters",
         "{\\rtf1\\trowd\\cellx1440\\cellx2880\\intbl A\\cell B\\cell\\row}",
         "|A" + Blanks(14) + "|B" + Blanks(14) + "|\r\n"},
        {"a long cell wraps at its last blank and the other cell is blank below",
         "{\\rtf1\\trowd\\cellx1440\\cellx2880\\intbl aaaa bbbb cccc dddd\\cell B\\cell\\row}",
         "|aaaa bbbb cccc |B" + Blanks(14) + "|\r\n|dddd" + Blanks(11) + "|" + Blanks(15) + "|\r\n"},
        {"a word longer than the column is cut",
         "{\\rtf1\\trowd\\cellx1440\\intbl abcdefghijklmnopq\\cell\\row}", "|abcdefghijklmno|\r\n|pq" + Blanks(13) + "|\r\n"},
        {"a line break inside a cell", "{\\rtf1\\trowd\\cellx540\\intbl ab\\line cd\\cell\\row}", "|ab   |\r\n|cd   |\r\n"},
        {"the row starts on a new line after a paragraph",
         "{\\rtf1 before\\par\\trowd\\cellx540\\intbl x\\cell\\row after}", "before\r\n|x    |\r\nafter"},
        {"a cell without a boundary takes the previous width",
         "{\\rtf1\\trowd\\cellx540\\intbl a\\cell b\\cell\\row}", "|a    |b    |\r\n"},
        {"a row without any boundary uses 10 characters", "{\\rtf1\\intbl a\\cell\\row}", "|a        |\r\n"},
        {"a row without cells is one frame", "{\\rtf1\\trowd\\row}", "|\r\n"},
        {"the widths stay for the next row", "{\\rtf1\\trowd\\cellx540\\intbl a\\cell\\row\\intbl b\\cell\\row}",
         "|a    |\r\n|b    |\r\n"},
        {"a hyperlink inside a cell gives its address in the cell",
         "{\\rtf1\\trowd\\cellx540\\intbl {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt v}}\\cell\\row}", "|u    |\r\n"},
        {"a page field inside a cell gives its result only",
         "{\\rtf1\\trowd\\cellx540\\intbl {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\cell\\row}", "|7    |\r\n"},
        {"a row in a dropped group gives nothing", "{\\rtf1{\\*\\trowd\\cellx540\\intbl a\\cell\\row}b}", "b"},
        // Cell texts are emptied at every row end, a dropped one included: a cell ended in a
        // dropped group stores nothing and must not show what an earlier row left there.
        {"a row ended in a dropped group leaves no text to the next row",
         "{\\rtf1\\trowd\\cellx540\\intbl a\\cell{\\*\\row}\\intbl {\\*\\cell}\\row}", "|     |\r\n"},
        {"a cell ended in a dropped group is blank, not the cell above",
         "{\\rtf1\\trowd\\cellx540\\cellx1080\\intbl a\\cell b\\cell\\row\\intbl c\\cell{\\*\\cell}\\row}",
         "|a    |b    |\r\n|c    |     |\r\n"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, HostileColumnWidths)
{
    const Case cases[] = {
        {"a width of 0 wraps one character a line", "{\\rtf1\\trowd\\cellx10\\intbl abc\\cell\\row}", "|a|\r\n|b|\r\n|c|\r\n"},
        {"boundaries that go backwards", "{\\rtf1\\trowd\\cellx900\\cellx90\\intbl a\\cell bc\\cell\\row}",
         "|a        |b|\r\n|" + Blanks(9) + "|c|\r\n"},
        {"a negative boundary", "{\\rtf1\\trowd\\cellx-2147483648\\intbl ab\\cell\\row}", "|a|\r\n|b|\r\n"},
        {"an absurd width is laid out 1024 characters wide", "{\\rtf1\\trowd\\cellx99999999999\\intbl a\\cell\\row}",
         "|a" + Blanks(1023) + "|\r\n"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(RtfToText, HostileRowsStayInProportionToTheInput)
{
    // Two 1024-character columns and a cell of many lines: laid out in columns this would
    // be some megabytes of blanks; the row is written cell after cell instead.
    std::string rtf = "{\\rtf1\\trowd\\cellx999999\\cellx9999999\\intbl ";
    for (int i = 0; i < 4000; ++i)
        rtf += "x\\line ";
    rtf += "\\cell y\\cell\\row}";
    const std::string text = RtfToText(rtf);
    EXPECT_LT(text.size(), 32 * rtf.size() + (std::size_t{1} << 20));
    EXPECT_EQ(text.substr(0, 6), "|x|\r\n|");
    EXPECT_EQ(text.substr(text.size() - 5), "|y|\r\n") << "no cell text is lost";
}

TEST(RtfToText, DeepNestingHasNoLimit)
{
    std::string rtf(200000, '{');
    rtf += "deep";
    rtf += std::string(100000, '}');
    rtf += "\\par still";
    EXPECT_EQ(RtfToText(rtf), "deep\r\nstill");
}

TEST(RtfFragmentToText, ReadsAPieceWithTheDefaultHead)
{
    Chaine piece("x\\par y \\'e9");
    EXPECT_EQ(Bytes(piece.RtfFragmentToText()), "x\r\ny \xE9");
}

TEST(MacToAnsi, MapsTheHighHalfOnly)
{
    Chaine s("A\x8E\xA5\xCA\xD5\xFF");
    const Chaine shared(s);
    EXPECT_EQ(Bytes(s.MacToAnsi()), "A\xE9\x95\xA0\x92\x20");
    EXPECT_EQ(Bytes(shared), "A\x8E\xA5\xCA\xD5\xFF") << "a shared buffer is copied first";
}
