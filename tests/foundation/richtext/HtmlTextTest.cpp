#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Bytes(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

Chaine Make(const std::string& text) { return Chaine(text.data(), static_cast<int>(text.size())); }

struct Case {
    const char* intent;
    std::string from;
    std::string to;
};

} // namespace

TEST(TextToHtml, EncodesEachByte)
{
    const Case cases[] = {
        {"the markup characters", "\"&<>", "&quot;&amp;&lt;&gt;"},
        {"a Latin-1 letter by its name", "caf\xE9", "caf&eacute;"},
        {"the first and last Latin-1 names", "\xA0\xFF", "&nbsp;&yuml;"},
        {"code page 1252 bytes 0x80 to 0x9F by value", "\x80\x9F", "&#128;&#159;"},
        {"CR LF is one break", "a\r\nb", "a<BR>b"},
        {"a tab is a blank", "a\tb", "a b"},
        {"other control bytes by value, DEL copied", std::string("\x01\x1F\x7F\0", 4), "&#1;&#31;\x7F&#0;"},
        {"plain ASCII is copied", "A-z 0~9", "A-z 0~9"},
    };
    for (const Case& c : cases) {
        Chaine s = Make(c.from);
        EXPECT_EQ(Bytes(s.TextToHtml()), c.to) << c.intent;
    }
}

TEST(HtmlToText, DecodesReferences)
{
    const Case cases[] = {
        {"a named reference", "a&amp;b", "a&b"},
        {"no-break space", "&nbsp;", "\xA0"},
        {"names are case-sensitive", "&Eacute;&eacute;", "\xC9\xE9"},
        {"a decimal reference", "&#65;", "A"},
        {"a decimal reference keeps its low 8 bits", "&#321;", "A"},
        {"ten digits are a number", "&#1234567890;", "\xD2"},
        {"eleven are not", "&#12345678901;", ""},
        {"nor are twenty, whose value would not fit in 64 bits", "a&#99999999999999999999;b&#-99999999999999999999;c",
         "abc"},
        {"blanks and a sign around the number", "&# +65 ;&#-1;", "A\xFF"},
        {"a ligature has two letters", "&oelig;&OElig;", "oeOE"},
        {"a hexadecimal reference is removed", "a&#x41;b", "ab"},
        {"an unknown name is removed", "a&bogus;b", "ab"},
        {"an empty name is removed", "a&;b", "ab"},
        {"a lone ampersand removes the rest", "fish & chips", "fish "},
        {"unless the rest is a name", "AT&amp", "AT&"},
        {"a numeric reference without ';' at the end is removed", "x&#65", "x"},
        {"a zero byte is never produced", "a&#0;b&#256;c&#-;d", "abcd"},
        {"breaks and blanks stay as they are", "a<BR>b c", "a<BR>b c"},
    };
    for (const Case& c : cases) {
        Chaine s = Make(c.from);
        EXPECT_EQ(Bytes(s.HtmlToText()), c.to) << c.intent;
    }
}

TEST(HtmlToText, UndoesTheEncodingOfEveryPrintableByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != '\t' && c != '\n' && c != '\r')
            all += static_cast<char>(c);
    Chaine s = Make(all);
    s.TextToHtml();
    EXPECT_EQ(Bytes(s.HtmlToText()), all);
}
