#include <gtest/gtest.h>

#include <string>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErBufferDisplay.h"
#include "foundation/locale/ELoc.h"
#include "foundation/memory/CSBlob.h"
#include "foundation/numbers/ECurrency.h"
#include "foundation/time/bdDate.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

using ervalue::FormatNumber;
using ervalue::NumberDisplay;
using ervalue::NumberMask;
using testvalues::Make;

constexpr NumberDisplay kDouble{15, 1e11};
constexpr NumberDisplay kFloat{12, 1e8};
constexpr NumberDisplay kDecimal{12, 0};

const ELanguage& French()
{
    static const ELanguage language(1036);
    return language;
}

TEST(ErBufferNumberDisplay, FrenchTexts)
{
    struct Case {
        const char* intent;
        double value;
        NumberDisplay display;
        int length, decimals;
        unsigned flags;
        const char* shown;
    } cases[] = {
        {"digits grouped by three with blanks, the monetary separator", 1234567.891, kDouble, 0, 2, 0, "1 234 567,89"},
        {"flag 1 leaves the integer part ungrouped", 1234567.891, kDouble, 0, 2, 1, "1234567,89"},
        {"integer digits that do not fit the width show the marker", 1234567.891, kDouble, 8, 2, 0, "+++"},
        {"the marker is cut to a narrower width", 1234567.891, kDouble, 2, 2, 0, "++"},
        {"a width that cuts only decimals keeps the integer part", 1234567.891, kDouble, 11, 2, 0, "1 234 567,8"},
        {"a width of the integer part alone", 1234567.891, kDouble, 9, 2, 0, "1 234 567"},
        {"above the display range: the marker, not a false zero", 2e11, kDouble, 0, 2, 0, "+++"},
        {"below the display range too", -2e11, kDouble, 0, 2, 0, "+++"},
        {"the range itself is displayed", 1e11, kDouble, 0, 0, 0, "100 000 000 000"},
        {"a single has the narrower range", 123456789, kFloat, 0, 2, 0, "+++"},
        {"a class without range shows any value that fits", 1999999.5, kDecimal, 0, 2, 0, "1 999 999,50"},
        {"the sign stays before the grouped digits", -123456, kDouble, 0, 2, 0, "-123 456,00"},
        {"five digits and a sign", -12345, kDouble, 0, 0, 0, "-12 345"},
        {"three digits are not grouped", -123, kDouble, 0, 1, 0, "-123,0"},
        {"negative decimals give two", 3.14159, kDouble, 0, -1, 0, "3,14"},
        {"no decimals, no separator; half rounds away from zero", 1234.5, kDouble, 0, 0, 0, "1 235"},
        {"a length at or above the class's width is the class's width", 123456789012.0, kDecimal, 40, 2, 0, "+++"},
        {"a width above a short text changes nothing", 12.5, kDouble, 10, 2, 0, "12,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FormatNumber(c.value, c.display, c.length, c.decimals, c.flags, French())), c.shown)
            << c.intent;
}

TEST(ErBufferNumberDisplay, WordsForm)
{
    const Chaine words = ervalue::AmountInWords(12.5, 2, French());
    EXPECT_EQ(std::string(words), "douze euros et cinquante centimes") << "with the language's currency unit words";
    EXPECT_EQ(FormatNumber(12.5, kDouble, 0, 2, ervalue::kFormatWords, French()), words);
    EXPECT_EQ(FormatNumber(12.5, kDouble, 5, 2, ervalue::kFormatWords, French()), words.Left(5)) << "cut to the length";
    EXPECT_EQ(FormatNumber(12.5, kDouble, 0, -1, ervalue::kFormatWords, French()), words)
        << "negative decimals give two";
}

TEST(ErBufferNumberDisplay, FrenchMasks)
{
    struct Case {
        const char* intent;
        int maxWidth;
        bool words;
        int length, decimals;
        const char* mask;
    } cases[] = {
        {"the class's width: nines, the separator, the decimals", 15, true, 0, 2, "999999999999,99"},
        {"a shorter length", 15, true, 5, 2, "99,99"},
        {"no room for the decimals: a nine and what fits of them", 15, true, 3, 2, "9,9"},
        {"a length of one", 15, true, 1, 2, "9"},
        {"a length above the class's width", 9, true, 20, 2, "999999,99"},
        {"negative decimals give two", 12, true, 0, -1, "999999999,99"},
        {"no decimals still ends with the separator", 12, false, 0, 0, "99999999999,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(NumberMask(c.maxWidth, c.words, c.length, c.decimals, 0, French())), c.mask) << c.intent;

    const Chaine words = "neuf cent quatre-vingt-dix-neuf euros et quatre-vingt-dix-neuf centimes";
    EXPECT_EQ(NumberMask(15, true, 0, 2, ervalue::kFormatWords, French()), words) << "words mask of 999.99";
    EXPECT_EQ(NumberMask(15, true, 4, 2, ervalue::kFormatWords, French()), words.Left(4));
    EXPECT_EQ(std::string(NumberMask(15, false, 0, 2, ervalue::kFormatWords, French())), "999999999999,99")
        << "a class without words form keeps the number mask";
}

TEST(ErBufferNumberDisplay, ValuesUseTheFormattingLanguage)
{
    const auto d = testvalues::Double(1234567.891);
    EXPECT_EQ(std::string(d->Format(0, 2, 0)), "1 234 567.89");
    EXPECT_EQ(std::string(d->Format(0, 2, 1)), "1234567.89");
    EXPECT_EQ(std::string(d->Format(8, 2, 0)), "+++");
    EXPECT_EQ(std::string(d->GetEditMask(0, 2, 0)), "999999999999.99");

    const auto beyond = testvalues::Double(2e11);
    EXPECT_EQ(std::string(beyond->Format(0, 2, 0)), "+++");
    const auto negative = testvalues::Double(-123456);
    EXPECT_EQ(std::string(negative->Format(0, 2, 0)), "-123 456.00");

    const auto f = Make(ErType::Float);
    f->SetDouble(123456789);
    EXPECT_EQ(std::string(f->Format(0, 2, 0)), "+++") << "beyond a single's display range";
    f->SetDouble(12345678);
    EXPECT_EQ(std::string(f->Format(0, 0, 0)), "12 345 678");
    EXPECT_EQ(std::string(f->GetEditMask(0, 2, 0)), "999999.99") << "a single's mask is 9 wide";
}

TEST(ErBufferNumberDisplay, FixedPointValues)
{
    const auto dec32 = Make(ErType::Dec32);
    dec32->SetDouble(-1999999.5);
    EXPECT_EQ(std::string(dec32->Format(0, 2, 0)), "-1 999 999.5") << "12 wide, decimals cut to it";
    EXPECT_EQ(std::string(dec32->Format(5, 2, 0)), "+++");
    EXPECT_EQ(std::string(dec32->GetEditMask(0, 2, 0)), "999999999.99");

    const auto dec64 = Make(ErType::Dec64);
    dec64->SetDouble(3000000000.5);
    EXPECT_EQ(std::string(dec64->Format(0, 1, 0)), "3 000 000 000.5") << "no display range of its own";
    EXPECT_EQ(std::string(dec64->Format(0, 1, 1)), "3000000000.5");
    EXPECT_EQ(std::string(dec64->GetEditMask(0, 2, 0)), "999999999999.99");
    EXPECT_EQ(std::string(dec64->Format(0, 2, ervalue::kFormatWords)), "three billion dollars and fifty cents");
}

TEST(ErBufferNumberDisplay, CurrencyKeepsEveryDigit)
{
    const auto amount = Make(ErType::Currency);
    amount->SetCurrency(ECurrency(1234.5678));
    struct Case {
        const char* intent;
        int length, decimals;
        std::string shown;
    } cases[] = {
        {"length 0: no width limit, every decimal", 0, -1, "1234.5678"},
        {"two decimals, rounded", 0, 2, "1234.57"},
        {"no decimals: the integer part", 0, 0, "1234"},
        {"a width that cuts decimals only", 6, 4, "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(amount->Format(c.length, c.decimals, 0)), c.shown) << c.intent;

    amount->SetCurrency(ECurrency(98765432109.25));
    EXPECT_EQ(std::string(amount->Format(0, 2, 0)), "98765432109.25")
        << "more than any number display's width, all of it";
    EXPECT_EQ(std::string(amount->Format(0, 2, ervalue::kFormatWords)), "98765432109.25")
        << "currency has no words form";
    EXPECT_EQ(std::string(amount->GetEditMask(0, 2, ervalue::kFormatWords)), "999999999999.99");
    EXPECT_EQ(std::string(amount->GetEditMask(4, 2, 0)), "9.99");
}

TEST(ErBufferMasks, ByClass)
{
    struct Case {
        const char* intent;
        int16_t type;
        int length;
        const char* mask;
    } cases[] = {
        {"16 bits: five digits", ErType::Int16, 0, "99999"},
        {"a length above the width", ErType::Int16, 12, "99999"},
        {"a shorter length", ErType::Int16, 2, "99"},
        {"a negative length", ErType::UInt16, -1, ""},
        {"8 bits: three digits", ErType::Int8, 0, "999"},
        {"unsigned 8 bits", ErType::UInt8, 3, "999"},
        {"32 bits: nine digits", ErType::Int32, 0, "999999999"},
        {"the other 32-bit integers", ErType::Int, 10, "999999999"},
        {"unsigned 32 bits", ErType::UInt32, 4, "9999"},
        {"64 bits keep nine digits", ErType::Int64, 0, "999999999"},
        {"unsigned 64 bits", ErType::UInt64, 0, "999999999"},
        {"a time", ErType::Time, 0, "99:99"},
        {"a time cut", ErType::Time, 2, "99"},
        {"a time longer than its mask", ErType::Time, 10, "99:99"},
        {"a time stamp", ErType::TimeStamp, 0, "99/99/9999 99:99"},
        {"a time stamp cut", ErType::TimeStamp, 10, "99/99/9999"},
        {"a date", ErType::Date, 0, "99/99/9999"},
        {"a date cut", ErType::Date, 5, "99/99"},
        {"a negative length", ErType::Date, -1, ""},
        {"a character", ErType::Character, 5, "X"},
        {"a GUID", ErType::Guid, 0, "XX"},
        {"a byte blob", ErType::Blob, 3, "XX"},
        {"a sound", ErType::BlobSound, 0, "XX"},
        {"a video", ErType::BlobVideo, 0, "XX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Make(c.type)->GetEditMask(c.length, 2, 0)), c.mask) << c.intent;
}

TEST(ErBufferMasks, SampleTexts)
{
    EXPECT_EQ(std::string(ervalue::SampleText(12, 256)), " ABCDEFGHI J");
    EXPECT_EQ(std::string(ervalue::SampleText(25, 256)), " ABCDEFGHI JKLMNOPQR STUV");
    EXPECT_EQ(std::string(ervalue::SampleText(0, 31)).substr(20), " STUVWXYZA ") << "letters start again after Z";
    EXPECT_EQ(std::string(ervalue::SampleText(-1, 256)), "");

    struct Case {
        const char* intent;
        int16_t type;
        int32_t size;
        int length;
        const char* mask;
    } cases[] = {
        {"a zero-terminated text of 4 bytes", ErType::ZString, 4, 0, " ABC"},
        {"its other type code", ErType::Autre, 4, 0, " ABC"},
        {"a length within the size", ErType::ZString, 40, 12, " ABCDEFGHI J"},
        {"a length above the size", ErType::ZString, 4, 30, " ABC"},
        {"a fixed-width text of 4 bytes shows one less", ErType::Str, 4, 0, " AB"},
        {"the sample for length 25", ErType::Str, 40, 25, " ABCDEFGHI JKLMNOPQR STUV"},
        {"raw bytes: Z for each", ErType::Raw, 5, 0, "ZZZZZ"},
        {"raw bytes cut to the length", ErType::Raw, 5, 3, "ZZZ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Make(c.type, c.size)->GetEditMask(c.length, 0, 0)), c.mask) << c.intent;
}

TEST(ErBufferMasks, Booleans)
{
    struct Case {
        int length;
        const char* mask;
    } cases[] = {{0, "ABC"}, {2, "AB"}, {10, "ABC"}, {-1, ""}};
    for (const int16_t type : {ErType::Bool, ErType::bdBool})
        for (const Case& c : cases)
            EXPECT_EQ(std::string(Make(type)->GetEditMask(c.length, 0, 0)), c.mask) << "length " << c.length;
}

TEST(ErBufferFormat, Dates)
{
    const auto date = Make(ErType::Date);
    bdDate day;
    day.day = 5;
    day.month = 3;
    day.year = 2024;
    date->SetDate(day);
    // The process language is English (United States).
    EXPECT_EQ(std::string(date->Format(0, 0, 0)), "03/05/2024") << "the numeric form";
    EXPECT_EQ(std::string(date->Format(2, 0, 0)), "03");
    EXPECT_EQ(std::string(date->Format(0, 0, ervalue::kFormatWords)), "Tuesday, March 05, 2024")
        << "the long form with the names of the day and the month";
    EXPECT_EQ(std::string(date->Format(4, 0, ervalue::kFormatWords)), "Tues");
    EXPECT_EQ(std::string(date->GetEditMask(0, 0, 0)), "99/99/9999");
    EXPECT_EQ(std::string(date->GetEditMask(0, 0, ervalue::kFormatWords)), "Wednesday, December 99, 9999")
        << "the widest names and nines";

    EXPECT_TRUE(Make(ErType::Date)->Format(0, 0, ervalue::kFormatWords).IsEmpty()) << "the null date shows nothing";
}

TEST(ErBufferFormat, OtherValues)
{
    const auto character = Make(ErType::Character);
    character->SetInt64(0);
    character->SetChaine(Chaine("\t"));
    EXPECT_EQ(std::string(character->Format(2, 0, 0)), "0x00000009") << "the length does not count";

    const auto str = Make(ErType::Str, 8);
    str->SetChaine("abcdefgh");
    EXPECT_EQ(std::string(str->Format(0, 0, 0)), "abcdefgh");
    EXPECT_EQ(std::string(str->Format(3, 0, 0)), "abc");

    const auto raw = Make(ErType::Raw, 3);
    raw->SetChaine("xyz");
    EXPECT_EQ(std::string(raw->Format(1, 0, 0)), "xyz") << "raw bytes whatever the length";

    const auto text = Make(ErType::BlobText);
    text->SetChaine("Payable sans escompte");
    EXPECT_EQ(std::string(text->Format(7, 0, 0)), "Payable");
    const auto rich = Make(ErType::BlobRichText);
    rich->SetChaine("gras");
    EXPECT_EQ(std::string(rich->Format(0, 0, 0)), "gras") << "the plain text of the rich text";

    const auto time = Make(ErType::Time);
    time->SetChaine("14:05:30");
    EXPECT_EQ(time->Format(0, 0, 0), time->GetChaine());
    EXPECT_EQ(time->Format(2, 0, 0), time->GetChaine().Left(2));

    for (const int16_t type : {ErType::Guid, ErType::Blob, ErType::BlobImage, ErType::BlobSound, ErType::BlobVideo}) {
        const auto value = Make(type);
        value->SetChaine("quelque chose");
        EXPECT_TRUE(value->Format(0, 0, 0).IsEmpty()) << type << " shows nothing";
    }
}

TEST(ErBufferFormat, TextsCutToTheLength)
{
    const auto i = testvalues::Typed(ErType::Int32, -4217);
    EXPECT_EQ(std::string(i->Format(0, 2, 0)), "-4217") << "no grouping, no decimals for integers";
    EXPECT_EQ(std::string(i->Format(3, 2, 0)), "-42");
    EXPECT_EQ(std::string(i->Format(-1, 2, 0)), "");

    const auto big = testvalues::Int64(-9000000000LL);
    EXPECT_EQ(std::string(big->Format(0, 0, 0)), "-9000000000") << "64-bit values whole";

    const auto z = Make(ErType::ZString, 16);
    z->SetChaine("Bonjour");
    EXPECT_EQ(std::string(z->Format(0, 0, 0)), "Bonjour");
    EXPECT_EQ(std::string(z->Format(3, 0, 0)), "Bon");

    const auto c = Make(ErType::Chaine);
    c->SetChaine("Rue du Lac");
    EXPECT_EQ(std::string(c->Format(3, 0, 0)), "Rue");
    EXPECT_EQ(std::string(c->Format(50, 0, 0)), "Rue du Lac");

    const auto b = Make(ErType::Bool);
    b->SetBool(true);
    EXPECT_EQ(std::string(b->Format(0, 0, 0)), "Oui") << "the interface language's word";
    EXPECT_EQ(std::string(b->Format(1, 0, 0)), "O");
}

// The memo texts are the module's strings in the interface language.
class ErBufferMemoMasks : public ::testing::Test {
protected:
    void SetUp() override { m_language = ELoc::GetLanguageID(); }
    void TearDown() override { ELoc::SetLanguage(m_language); }

private:
    uint16_t m_language = 0;
};

TEST_F(ErBufferMemoMasks, MemoAndImageTextsInBothLanguages)
{
    struct Case {
        int16_t type;
        const char* french;
        const char* swissGerman;
    } cases[] = {
        {ErType::BlobText, "Champ m\xE9mo\nde texte.", "Feld Text\nmemo."},
        {ErType::Chaine, "Champ m\xE9mo\nde texte.", "Feld Text\nmemo."},
        {ErType::BlobRichText, "Champ m\xE9mo\nde texte enrichi.", "Feld Text\nmemo erweitert"},
        {ErType::BlobImage, "Champ Image.", "Feld Bild"},
    };
    for (const Case& c : cases) {
        const auto value = Make(c.type);
        ELoc::SetLanguage(1036);
        EXPECT_EQ(std::string(value->GetEditMask(0, 0, 0)), c.french) << c.type;
        ELoc::SetLanguage(2055);
        EXPECT_EQ(std::string(value->GetEditMask(3, 0, 0)), c.swissGerman) << c.type << ": the length does not count";
    }
}

} // namespace
