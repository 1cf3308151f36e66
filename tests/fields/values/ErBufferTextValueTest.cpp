#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErBufferCharacter.h"
#include "foundation/memory/CSBlob.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::Make;
using testvalues::Text;

std::string Bytes(const ErBuffer& value)
{
    return std::string(static_cast<const char*>(value.GetData()), static_cast<size_t>(value.GetSize()));
}

struct StoreCase {
    const char* intent;
    int16_t type;
    int32_t size;
    bool upperCase;
    bool assign; // through Assign from a shared text rather than SetChaine
    const char* text;
    std::string bytes;
    const char* shown;
};

const StoreCase kStoreCases[] = {
    {"a zero-terminated text keeps size - 1 characters", ErType::ZString, 4, false, false, "abcdef",
     std::string("abc\0", 4), "abc"},
    {"a fixed-width text fills its width without terminator", ErType::Str, 4, false, false, "abcdef", "abcd", "abcd"},
    {"shorter fixed-width text is padded with zero bytes", ErType::Str, 4, false, false, "ab", std::string("ab\0\0", 4),
     "ab"},
    {"upper case on entering a zero-terminated text", ErType::ZString, 4, true, false, "abcdef",
     std::string("ABC\0", 4), "ABC"},
    {"upper case on entering a fixed-width text", ErType::Str, 4, true, false, "abcdef", "ABCD", "ABCD"},
    {"an upper-cased copy into a fixed-width text keeps a terminator", ErType::Str, 4, true, true, "abcdef",
     std::string("ABC\0", 4), "ABC"},
    {"an unflagged copy into a fixed-width text fills its width", ErType::Str, 4, false, true, "abcdef", "abcd",
     "abcd"},
    {"the other text code stores as the zero-terminated one", ErType::Autre, 4, false, true, "abcdef",
     std::string("abc\0", 4), "abc"},
};

TEST(ErBufferTextValue, StorageRules)
{
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.intent);
        auto value = Make(c.type, c.size, c.upperCase);
        if (c.assign)
            value->Assign(*Text(ErType::Chaine, c.text));
        else
            value->SetChaine(Chaine(c.text));
        EXPECT_EQ(Bytes(*value), c.bytes);
        EXPECT_EQ(std::string(value->GetChaine()), c.shown);
    }
}

TEST(ErBufferTextValue, FixedWidthLimitsAndEmptiness)
{
    const auto value = Text(ErType::Str, "abcd", 4);
    value->SetMax();
    EXPECT_EQ(Bytes(*value), std::string(4, '\xFF')) << "no terminator in the largest value";
    EXPECT_EQ(value->GetChaine().GetLength(), 4);
    EXPECT_FALSE(value->IsEmpty());
    value->SetEmpty();
    EXPECT_EQ(Bytes(*value), std::string(4, '\0'));
    EXPECT_TRUE(value->IsEmpty());
}

// Other types enter the text values as their text.
struct EnterCase {
    const char* intent;
    int16_t type;
    int32_t size;
    void (*set)(ErBuffer&);
    const char* shown;
};

const EnterCase kEnterCases[] = {
    {"a double in a text has two decimals", ErType::ZString, -1, [](ErBuffer& v) { v.SetDouble(12.9); }, "12.90"},
    {"a double in a fixed-width text is its integer part", ErType::Str, -1, [](ErBuffer& v) { v.SetDouble(12.9); }, "12"},
    {"beyond 32 bits the integer part is whole", ErType::Str, -1, [](ErBuffer& v) { v.SetDouble(-5e9 - 0.5); },
     "-5000000000"},
    {"a shared text writes a double as a text does", ErType::Chaine, -1, [](ErBuffer& v) { v.SetDouble(-0.125); },
     "-0.13"},
    {"a boolean in a text is the interface's yes word", ErType::ZString, -1, [](ErBuffer& v) { v.SetBool(true); }, "Oui"},
    {"and its no word", ErType::Chaine, -1, [](ErBuffer& v) { v.SetBool(false); }, "Non"},
    {"a boolean in a fixed-width text is a digit", ErType::Str, -1, [](ErBuffer& v) { v.SetBool(true); }, "1"},
    {"and 0 for false", ErType::Str, -1, [](ErBuffer& v) { v.SetBool(false); }, "0"},
    {"a signed byte as its code", ErType::ZString, -1, [](ErBuffer& v) { v.SetChar(-3); }, "-3"},
    {"seven decimals cut to two, with a comma", ErType::ZString, -1,
     [](ErBuffer& v) { v.SetDecimal64(EDecimal64::FromRaw(123456789)); }, "12,34"},
    {"a fixed-width text takes the decimal's integer part", ErType::Str, -1,
     [](ErBuffer& v) { v.SetDecimal64(EDecimal64::FromRaw(123456789)); }, "12"},
    {"a currency amount goes through its double", ErType::ZString, -1,
     [](ErBuffer& v) { v.SetCurrency(ECurrency(2.5)); }, "2.50"},
    {"64-bit integers are written whole", ErType::ZString, -1, [](ErBuffer& v) { v.SetInt64(5000000000); },
     "5000000000"},
    {"unsigned 64-bit integers too", ErType::Chaine, -1,
     [](ErBuffer& v) { v.SetUInt64(std::numeric_limits<uint64_t>::max()); }, "18446744073709551615"},
    {"the text of a number is cut to the field like any text", ErType::ZString, 4,
     [](ErBuffer& v) { v.SetInt64(-123456); }, "-12"},
};

TEST(ErBufferTextValue, OtherTypesEnterAsText)
{
    const testvalues::InterfaceLanguage french(1036);
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type, c.size);
        c.set(*value);
        EXPECT_EQ(std::string(value->GetChaine()), c.shown);
    }
}

struct ReadCase {
    const char* intent;
    int16_t type;
    const char* text;
    int64_t integer;
    double real;
};

const ReadCase kReadCases[] = {
    {"grouping spaces and a decimal comma", ErType::ZString, "1 234,5", 1234, 1234.5},
    {"a fixed-width text reads the same way", ErType::Str, "1 234,5", 1234, 1234.5},
    {"so does a shared text", ErType::Chaine, "1 234,5", 1234, 1234.5},
    {"digits up to the first other character", ErType::ZString, "42abc", 42, 42.0},
    {"no digits read as zero", ErType::ZString, "abc", 0, 0.0},
    {"64-bit integers are read whole", ErType::ZString, "-5000000000", -5000000000, -5e9},
};

TEST(ErBufferTextValue, NumbersReadFromText)
{
    const testvalues::InterfaceLanguage french(1036);
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Text(c.type, c.text);
        EXPECT_EQ(value->GetInt64(), c.integer);
        EXPECT_DOUBLE_EQ(value->GetDouble(), c.real);
    }
    const auto decimal = Text(ErType::Str, "12,3456");
    EXPECT_EQ(decimal->GetDecimal32().GetRaw(), 12345);
    EXPECT_EQ(decimal->GetDecimal64().GetRaw(), 123456000);
    EXPECT_TRUE(Text(ErType::ZString, "oui")->GetBool());
    EXPECT_FALSE(Text(ErType::ZString, "non")->GetBool());
    EXPECT_FALSE(Text(ErType::ZString, "peut-\xEAtre")->GetBool()) << "an unknown word reads as false";
}

TEST(ErBufferTextValue, ComparedWithANumberAsText)
{
    using testvalues::ExpectOrder;
    const auto five = testvalues::Typed(ErType::Int32, 5);
    ExpectOrder(*Text(ErType::ZString, "5"), *five, testvalues::kEqual);
    ExpectOrder(*Text(ErType::ZString, "05"), *five, testvalues::kLess);
    ExpectOrder(*Text(ErType::Str, "5", 4), *five, testvalues::kEqual);
    // The left value governs: the number reads the text as a number.
    ExpectOrder(*five, *Text(ErType::ZString, "05"), testvalues::kEqual);
}

TEST(ErBufferTextValue, FixedWidthTextComparesItsText)
{
    using testvalues::ExpectOrder;
    const auto full = Text(ErType::Str, "abcdef", 4);
    ExpectOrder(*full, *Text(ErType::Chaine, "abcd"), testvalues::kEqual);
    ExpectOrder(*full, *Text(ErType::Chaine, "abcde"), testvalues::kLess);
    ExpectOrder(*full, *Text(ErType::Chaine, "abc"), testvalues::kGreater);
}

TEST(ErBufferTextValue, SharedTextAndTextBlobs)
{
    EBlobHolder blob;
    blob.SetData("abc\0def", 7);
    const auto value = Text(ErType::Chaine, "old", -1, true);
    value->SetBlobText(blob);
    EXPECT_EQ(value->GetChaine(), "ABC") << "up to the first zero byte, through the upper-case rule";
    value->SetBlobText(EBlobHolder());
    EXPECT_TRUE(value->GetChaine().IsEmpty()) << "an empty blob gives the empty text";

    EBlobHolder out;
    out.SetWord(0x0F);
    Text(ErType::Chaine, "xy")->GetBlobText(out);
    EXPECT_EQ(out.GetSize(), 3u) << "the text and its terminator";
    EXPECT_EQ(out.GetWord() & 0xFF, EBlobHolder::kHasBlob) << "the value flags cleared, has-blob set";
}

// ---- Character ----

struct CharacterCase {
    const char* intent;
    void (*set)(ErBuffer&);
    int8_t held;
    const char* shown;
    int64_t number;
    bool empty;
};

const CharacterCase kCharacterCases[] = {
    {"\"0x\" and hexadecimal digits give that code", [](ErBuffer& v) { v.Assign(*Text(ErType::ZString, "0x41")); },
     'A', "A", 0, true},
    {"a control code shows as eight hexadecimal digits", [](ErBuffer& v) { v.Assign(*Text(ErType::ZString, "0x9")); },
     9, "0x00000009", 0, true},
    {"the low byte of a larger code", [](ErBuffer& v) { v.Assign(*Text(ErType::ZString, "0x1FF")); }, -1, "\xFF", 0,
     true},
    {"any other text gives its first character", [](ErBuffer& v) { v.Assign(*Text(ErType::ZString, "xyz")); }, 'x',
     "x", 0, true},
    {"the empty text gives 0", [](ErBuffer& v) { v.Assign(*Text(ErType::ZString, "")); }, 0, "0x00000000", 0, true},
    {"a digit reads as its value and is not empty", [](ErBuffer& v) { v.SetChaine(Chaine("7")); }, '7', "7", 7,
     false},
    {"0 is a digit but an empty value", [](ErBuffer& v) { v.SetChaine(Chaine("0")); }, '0', "0", 0, true},
    {"a number keeps the first character of its text", [](ErBuffer& v) { v.SetInt64(65); }, '6', "6", 6, false},
    {"so does a double", [](ErBuffer& v) { v.SetDouble(-2.5); }, '-', "-", 0, true},
    {"a boolean is a digit", [](ErBuffer& v) { v.SetBool(true); }, '1', "1", 1, false},
    {"a signed byte is upper-cased whatever the flag", [](ErBuffer& v) { v.SetChar('q'); }, 'Q', "Q", 0, true},
    {"the largest character", [](ErBuffer& v) { v.SetMax(); }, 127, "\x7F", 0, true},
    {"the smallest is the signed minimum", [](ErBuffer& v) { v.SetMin(); }, -128, "\x80", 0, true},
};

TEST(ErBufferCharacterValue, Conversions)
{
    for (const CharacterCase& c : kCharacterCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(ErType::Character);
        EXPECT_EQ(value->GetSize(), 1);
        c.set(*value);
        EXPECT_EQ(*static_cast<const int8_t*>(value->GetData()), c.held);
        EXPECT_EQ(std::string(value->GetChaine()), c.shown);
        EXPECT_EQ(value->GetInt64(), c.number);
        EXPECT_DOUBLE_EQ(value->GetDouble(), static_cast<double>(c.number));
        EXPECT_EQ(value->IsEmpty(), c.empty);
    }
}

TEST(ErBufferCharacterValue, UpperCaseFlag)
{
    const auto flagged = Make(ErType::Character, -1, true);
    flagged->Assign(*Text(ErType::ZString, "a"));
    EXPECT_EQ(flagged->GetChaine(), "A");
    flagged->SetChaine(Chaine("\xE9t\xE9"));
    EXPECT_EQ(flagged->GetChaine(), "\xC9") << "text entering goes through the upper-case table";
    const auto plain = Make(ErType::Character);
    plain->Assign(*Text(ErType::ZString, "a"));
    EXPECT_EQ(plain->GetChaine(), "a");
}

TEST(ErBufferCharacterValue, ComparesWithTheCharacterOfTheOther)
{
    using testvalues::ExpectOrder;
    const auto a = Make(ErType::Character);
    a->SetChaine(Chaine("A"));
    ExpectOrder(*a, *Text(ErType::ZString, "0x41"), testvalues::kEqual);
    ExpectOrder(*a, *Text(ErType::Chaine, "Apple"), testvalues::kEqual);
    ExpectOrder(*a, *Text(ErType::Chaine, "B"), testvalues::kLess);
    // Signed bytes: a high character orders below ASCII.
    ExpectOrder(*a, *Text(ErType::Chaine, "\xE9"), testvalues::kGreater);
    EXPECT_EQ(ErBufferCharacter::CharacterOf(*testvalues::Typed(ErType::Int32, 65)), '6');

    int32_t size = 0;
    EXPECT_EQ(a->GetResultType('+', *a, &size), ErType::ZString);
    EXPECT_EQ(size, 3);
    const auto joined = a->Operate('+', *Text(ErType::ZString, "bc"));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetChaine(), "Abc");
}

// ---- Raw bytes ----

TEST(ErBufferRawValue, TextEntersOverTheOldBytes)
{
    const auto raw = Text(ErType::Raw, "abcdef", 3);
    EXPECT_EQ(Bytes(*raw), "abc");
    raw->SetChaine(Chaine("a"));
    EXPECT_EQ(Bytes(*raw), "abc") << "'a' and the two previous bytes";
    raw->SetChaine(Chaine("xy"));
    EXPECT_EQ(Bytes(*raw), "xyc");
    EXPECT_EQ(raw->GetChaine(), "xyc");
    const auto flagged = Text(ErType::Raw, "ab", 2, true);
    EXPECT_EQ(Bytes(*flagged), "AB");
}

TEST(ErBufferRawValue, NumbersAreTheirBytes)
{
    const auto raw = Make(ErType::Raw, 8);
    raw->SetDouble(-2.75);
    EXPECT_DOUBLE_EQ(raw->GetDouble(), -2.75);
    raw->SetInt64(-2);
    EXPECT_EQ(raw->GetInt64(), -2) << "the first four bytes, sign-extended";
    EXPECT_EQ(raw->GetShort(), -2);
    EXPECT_EQ(raw->GetUChar(), 0xFE);
    EXPECT_TRUE(raw->GetBool());
    raw->SetDecimal64(EDecimal64::FromRaw(-77));
    EXPECT_EQ(raw->GetDecimal64().GetRaw(), -77);
    raw->SetInt64(0x100000000LL);
    EXPECT_FALSE(raw->GetBool()) << "the first four bytes only";

    bdDate date;
    date.SetJulianDay(2451545);
    raw->SetDate(date);
    EXPECT_EQ(raw->GetDate().GetJulianDay(), 2451545u);

    // A raw value shorter than the number keeps its first bytes.
    const auto small = Make(ErType::Raw, 2);
    small->SetInt64(0x0102030405060708LL);
    EXPECT_EQ(Bytes(*small), "\x08\x07");
}

TEST(ErBufferRawValue, GettersNeedEnoughBytes)
{
    // Three bytes hold no integer, date, time or double: each reads as zero, and nothing
    // past the value is read.
    const auto raw = Text(ErType::Raw, "\x01\x02\x03", 3);
    EXPECT_EQ(raw->GetInt64(), 0);
    EXPECT_FALSE(raw->GetBool());
    EXPECT_EQ(raw->GetFloat(), 0.0f);
    EXPECT_EQ(raw->GetDouble(), 0.0);
    EXPECT_EQ(raw->GetDecimal32().GetRaw(), 0);
    EXPECT_EQ(raw->GetDecimal64().GetRaw(), 0);
    EXPECT_TRUE(raw->GetDate().IsNull());
    EXPECT_EQ(raw->GetTime().hour + raw->GetTime().minute + raw->GetTime().second, 0);
    EXPECT_EQ(raw->GetShort(), 0x0201) << "two bytes are enough for a short";
    EXPECT_EQ(raw->GetChar(), 1);

    const auto none = ErBuffer::Create(ErType::Raw, 8, false);
    EXPECT_EQ(none->GetInt64(), 0) << "no storage reads as zero";
    EXPECT_TRUE(none->GetChaine().IsEmpty());
}

TEST(ErBufferRawValue, AssignTakesBytesOnlyFromByteValuesAndBlobs)
{
    const auto raw = Make(ErType::Raw, 4);
    raw->Assign(*testvalues::Typed(ErType::Int32, 0x64636261));
    EXPECT_EQ(Bytes(*raw), "abcd") << "the integer's own bytes";

    const auto blob = Make(ErType::Blob);
    blob->SetChaine(Chaine("wxyz!"));
    raw->Assign(*blob);
    EXPECT_EQ(Bytes(*raw), "wxyz") << "a blob's bytes, through the blob";

    raw->Assign(*Text(ErType::Chaine, "pq"));
    EXPECT_EQ(Bytes(*raw), "pqyz") << "a shared text gives its characters, not its object";

    raw->SetMax();
    raw->Assign(*Make(ErType::Guid));
    EXPECT_EQ(Bytes(*raw), std::string(4, '\xFF')) << "a GUID of no size gives no bytes";
}

// ---- Dates and times through text ----

class ErBufferTextInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!timetest::FrenchFormatting())
            GTEST_SKIP() << "the process already formats in another language; run this test alone";
    }
};

TEST_F(ErBufferTextInFrench, DatesAndTimesAsText)
{
    const bdDate date = timetest::D(2018, 3, 7);
    const bdTime time = timetest::T(8, 5, 30, 50);
    struct Case {
        const char* intent;
        int16_t type;
        int32_t size;
    } const cases[] = {
        {"zero-terminated", ErType::ZString, -1},
        {"fixed-width", ErType::Str, 10},
        {"shared", ErType::Chaine, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type, c.size);
        value->SetDate(date);
        EXPECT_EQ(value->GetChaine(), "07/03/2018");
        EXPECT_EQ(timetest::DateText(value->GetDate()), "2018-03-07");
        value->SetTime(time);
        EXPECT_EQ(value->GetChaine(), "08:05:30") << "no hundredths";
        EXPECT_EQ(timetest::TimeText(value->GetTime()), "08:05:30.00");
    }
    const auto character = Make(ErType::Character);
    character->SetDate(date);
    EXPECT_EQ(character->GetChaine(), "0");

    // The zero-terminated text reads its time as colon-separated parts, hundredths too.
    EXPECT_EQ(timetest::TimeText(Text(ErType::ZString, "10:20:30:40")->GetTime()), "10:20:30.40");
    EXPECT_TRUE(Text(ErType::ZString, "31/02/2018")->GetDate().IsNull()) << "no such day: the null date";
    EXPECT_TRUE(Text(ErType::ZString, "")->GetDate().IsNull());
}

} // namespace
