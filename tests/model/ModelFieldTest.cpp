#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/lexer/ITagger.h"
#include "model/lexer/ModelField.h"
#include "tests/support/ChainePrinter.h"

namespace {

struct RecordingTagger : ITagger {
    std::vector<std::string> tags;
    void OnTag(const Chaine& text) override { tags.emplace_back(text.GetString(), text.GetLength()); }
};

std::string Str(const Chaine& c) { return std::string(c.GetString(), static_cast<std::size_t>(c.GetLength())); }

TEST(ModelField, ReaderTable)
{
    struct Case {
        const char* intent;
        const char* text;
        int version;
        std::string field;
        const char* rest;   // what the cursor points at afterwards
    };
    const Case cases[] = {
        {"a plain field ends at TAB", "abc\tdef", 29, "abc", "def"},
        {"a plain field ends at CR LF, which is consumed whole", "abc\r\ndef", 29, "abc", "def"},
        {"a lone LF is one separator", "abc\ndef", 29, "abc", "def"},
        {"a lone CR is one separator", "abc\rdef", 29, "abc", "def"},
        {"runs of CR LF before a field are skipped", "\r\n\r\n\r\nabc\tdef", 29, "abc", "def"},
        {"an empty field between two TABs", "\tdef", 29, "", "def"},
        {"the end of the text gives an empty field", "", 29, "", ""},
        {"a field at the end leaves the cursor at the end", "abc", 29, "abc", ""},
        {"a quoted field with \\@ and line ends inside", "@a\\@b\r\nc\nd@\tdef", 29, "a@b\r\nc\nd", "def"},
        {"a quoted field ended by CR LF", "@x@\r\ndef", 29, "x", "def"},
        {"a quoted field keeps TABs", "@a\tb@\tdef", 29, "a\tb", "def"},
        {"a backslash before anything but @ stays", "@a\\b\\@@\t", 29, "a\\b@", ""},
        {"an empty quoted field", "@@\tdef", 29, "", "def"},
        {"a quoted field at the very end", "@x@", 29, "x", ""},
        {"a quoted field without its closing @ stops at the end", "@abc\\@", 29, "abc@", ""},
        {"a quote after CR LF: the first character decides, the field is plain", "\r\n@x@\tdef", 29, "@x@",
         "def"},
        {"a tag before version 30 is an ordinary field", "@<zttag><a/></zttag>@\tdef", 29,
         "<zttag><a/></zttag>", "def"},
        {"from version 30 a tag is skipped", "@<zttag><a/></zttag>@\r\ndef\t", 30, "def", ""},
        {"a text shorter than 16 characters is no tag", "<zttag></zttag>\tdef", 30, "<zttag></zttag>", "def"},
        {"several tags in a row", "@<zttag><a/></zttag>@\r\n@<zttag><b/></zttag>@\r\n7\t", 30, "7", ""},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        Chaine field("stale");
        ReadModelField(field, cursor, c.version);
        EXPECT_EQ(Str(field), c.field) << c.intent;
        EXPECT_STREQ(cursor, c.rest) << c.intent;
        EXPECT_LE(cursor, c.text + std::strlen(c.text)) << c.intent;
    }
}

TEST(ModelField, TagsGoToTheHandler)
{
    const char* text = "@<zttag><muid id=\"1\"/></zttag>@\r\n@<zttag><x/></zttag>@\r\nname\t";
    RecordingTagger tagger;
    Chaine field;
    ReadModelField(field, text, 30, &tagger);
    EXPECT_EQ(Str(field), "name");
    EXPECT_EQ(tagger.tags, (std::vector<std::string>{"<zttag><muid id=\"1\"/></zttag>", "<zttag><x/></zttag>"}));

    // Before version 30 the handler is never called.
    const char* old = "@<zttag><x/></zttag>@\t";
    RecordingTagger untouched;
    ReadModelField(field, old, 29, &untouched);
    EXPECT_TRUE(untouched.tags.empty());
}

TEST(ModelField, Numbers)
{
    const char* cursor = "65537\t-12\t\tabc\t12abc\t4294967295\t-1\t65535\t";
    EXPECT_EQ(ReadModelNumber<uint16_t>(cursor, 30), 1) << "16-bit fields keep the low bits";
    EXPECT_EQ(ReadModelNumber<int32_t>(cursor, 30), -12) << "a signed height";
    EXPECT_EQ(ReadModelNumber<uint32_t>(cursor, 30), 0u) << "an empty field";
    EXPECT_EQ(ReadModelNumber<uint32_t>(cursor, 30), 0u) << "a field that is no number";
    EXPECT_EQ(ReadModelNumber<uint32_t>(cursor, 30), 12u) << "digits up to the first other character";
    EXPECT_EQ(ReadModelNumber<int32_t>(cursor, 30), -1) << "an unsigned 32-bit value in a signed field";
    EXPECT_EQ(ReadModelNumber<uint32_t>(cursor, 30), 4294967295u) << "-1 in an unsigned field";
    EXPECT_EQ(ReadModelNumber<int16_t>(cursor, 30), -1) << "a 16-bit signed field";
    EXPECT_EQ(ReadModelNumber<uint32_t>(cursor, 30), 0u) << "past the end";
}

TEST(ModelField, NumbersReadInPlaceAsTheFieldReaderReadsThem)
{
    struct Case {
        const char* text;
        const char* intent;
    } cases[] = {
        {"\r\n\r\n12\t\r\n7\r\n", "runs of empty lines before and after"},
        {"\t5\t", "an empty field does not reach into the next"},
        {" 7\t+8\t-9\r\n", "blanks and signs"},
        {"@31@\t@-2@\r\n4", "quoted numbers"},
        {"@<zttag><muid id=\"1\"/></zttag>@\r\n6\t", "a tag before a number"},
        {"<zttag><x/></zttag>\t3\t", "a plain tag"},
        {"<12\t\r4\n5", "a field that only starts like a tag; lone CR and LF"},
        {"@unclosed", "a quote that never closes"},
    };
    for (const Case& c : cases) {
        for (const int version : {29, 30}) {
            const char* inPlace = c.text;
            const char* copied = c.text;
            Chaine field;
            while (*copied) {
                ReadModelField(field, copied, version);
                EXPECT_EQ(ReadModelFieldNumber(inPlace, version), ModelFieldNumber(field)) << c.intent;
                ASSERT_EQ(inPlace, copied) << c.intent << ", version " << version;
            }
        }
    }
}

TEST(ModelField, WrittenFieldsReadBack)
{
    const char* const quoted[] = {"", "plain", "mail@example.ch", "@@", "a\\@b", "two\r\nlines\tand TAB",
                                  "back\\slash inside", "\\@"};
    for (const char* text : quoted) {
        Chaine line;
        ASSERT_TRUE(AppendModelQuoted(line, text)) << text;
        line += "\tnext";
        const char* cursor = line.GetString();
        Chaine field;
        ReadModelField(field, cursor, 30);
        EXPECT_EQ(Str(field), text);
        EXPECT_STREQ(cursor, "next") << text;
    }
    Chaine line;
    ASSERT_TRUE(AppendModelQuoted(line, "a@b"));
    EXPECT_EQ(Str(line), "@a\\@b@");
}

TEST(ModelField, TextsThatWouldNotReadBackAreRefused)
{
    struct Case {
        const char* intent;
        std::string text;
        bool plain;
    };
    const Case cases[] = {
        {"a quoted text ending with a backslash", "ends\\", false},
        {"a quoted text that looks like a tag", "<zttag><muid/></zttag>", false},
        {"a quoted text with a zero byte", std::string("a\0b", 3), false},
        {"a plain text that looks like a tag", "<zttag><muid/></zttag>", true},
        {"a plain text that must be quoted and ends with a backslash", "a\tb\\", true},
        {"a zero byte in a plain text", std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        Chaine line("kept\t");
        const Chaine text(c.text.data(), static_cast<int>(c.text.size()));
        const bool written = c.plain ? AppendModelText(line, text) : AppendModelQuoted(line, text);
        EXPECT_FALSE(written) << c.intent;
        EXPECT_EQ(Str(line), "kept\t") << c.intent;
    }
}

TEST(ModelField, PlainTextsThatWouldNotReadBackGoQuoted)
{
    struct Case {
        const char* intent;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"an ordinary text goes as it is", "Body", "Body"},
        {"an @ inside a plain text is harmless", "mail@home", "mail@home"},
        {"a trailing backslash is harmless in a plain text", "C:\\", "C:\\"},
        {"a leading @ would open a quoted field", "@Arial Unicode MS", "@\\@Arial Unicode MS@"},
        {"a TAB would end the field", "a\tb", "@a\tb@"},
        {"a line end would end the field", "a\r\nb", "@a\r\nb@"},
    };
    for (const Case& c : cases) {
        Chaine line;
        ASSERT_TRUE(AppendModelText(line, c.text)) << c.intent;
        EXPECT_EQ(Str(line), c.written) << c.intent;
        line += "\tnext";
        const char* cursor = line.GetString();
        Chaine field;
        ReadModelField(field, cursor, 30);
        EXPECT_EQ(Str(field), c.text) << c.intent;
        EXPECT_STREQ(cursor, "next") << c.intent;
    }
}

} // namespace
