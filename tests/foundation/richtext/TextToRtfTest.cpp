#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Bytes(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

Chaine Make(const std::string& text) { return Chaine(text.data(), static_cast<int>(text.size())); }

const std::string kEmptyDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman Arial;}}\\f0\\fs20 \\par }";

} // namespace

TEST(RtfEscape, EscapesByteByByte)
{
    struct {
        const char* intent;
        std::string text;
        std::string escaped;
    } const cases[] = {
        {"an empty text", "", ""},
        {"a CR LF line end is one paragraph end", "a\r\nb", "a\\par b"},
        {"a lone CR is dropped", "a\rb", "ab"},
        {"braces and backslashes", "{\\}", "\\{\\\\\\}"},
        {"a tab", "a\tb", "a\\tab b"},
        {"high bytes in lower-case hexadecimal", "\xE9\x80\xFF", "\\'e9\\'80\\'ff"},
        {"DEL and other control bytes are copied", std::string("\x7F\x01\x1F\0", 4), std::string("\x7F\x01\x1F\0", 4)},
    };
    for (const auto& c : cases) {
        Chaine s = Make(c.text);
        EXPECT_EQ(Bytes(s.RtfEscape()), c.escaped) << c.intent;
    }
}

TEST(TextToRtf, WrapsTheEscapedText)
{
    Chaine empty;
    EXPECT_EQ(Bytes(empty.TextToRtf(Chaine())), kEmptyDocument);

    Chaine s("x{");
    EXPECT_EQ(Bytes(s.TextToRtf(Chaine("\\ansi "))), "{\\rtf1\\ansi x\\{\\par }") << "a given head replaces the default";

    Chaine shared("y");
    const Chaine other(shared);
    shared.TextToRtf(Chaine());
    EXPECT_EQ(Bytes(other), "y") << "other holders keep the plain text";
}

TEST(TextToRtf, ReadsBackAsTheSameText)
{
    const std::string texts[] = {
        "",
        "one line",
        "two\r\nlines\r\n",
        "\r\n\r\nblank lines first",
        "tabs\tinside\t\tand at the end\t",
        "braces {nested {deep}} and \\backslashes\\ \\par not a word",
        "accents: \xE9t\xE9, \xC7" "a, \x80 \xFF, \xA0",
        " leading and trailing blanks ",
        "a blank after a line end\r\n indented\r\n\tand a tab",
        "digits after words\t5\r\n-6",
        std::string("control bytes \x01\x02\x1B\x7F and \0 zero", 29),
    };
    for (const std::string& text : texts) {
        Chaine s = Make(text);
        s.TextToRtf(Chaine());
        EXPECT_EQ(Bytes(s.RtfToText()), text) << "through " << Bytes(Make(text).TextToRtf(Chaine()));
    }
}
