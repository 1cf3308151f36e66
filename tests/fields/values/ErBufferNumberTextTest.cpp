#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "fields/values/ErBuffer.h"
#include "foundation/locale/ELoc.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::Make;
using testvalues::Typed;

struct ParseCase {
    const char* intent;
    int16_t type;
    const char* text;
    int64_t held;
};

const ParseCase kParseCases[] = {
    {"UInt8 keeps the low byte of 300", ErType::UInt8, "300", 44},
    {"spaces anywhere are dropped", ErType::Int32, "1 234", 1234},
    {"digits up to the first other character", ErType::Int32, "12abc", 12},
    {"no digits read as 0", ErType::Int16, "abc", 0},
    {"Int8 keeps the low byte of the 32-bit reading", ErType::Int8, "-129", 127},
    {"a 32-bit reading saturates", ErType::Int32, "99999999999", 2147483647},
    {"UInt32 reads unsigned", ErType::UInt32, "4294967295", 4294967295},
    {"UInt32 negates modulo 2^32", ErType::UInt32, "-1", 4294967295},
    {"Int64 reads all 64 bits", ErType::Int64, "5000000000", 5000000000},
    {"Int64 with grouping spaces", ErType::Int64, "9 223 372 036 854 775 807", std::numeric_limits<int64_t>::max()},
    {"Int64 minimum", ErType::Int64, "-9223372036854775808", std::numeric_limits<int64_t>::min()},
    {"Int64 beyond its range saturates", ErType::Int64, "99999999999999999999", std::numeric_limits<int64_t>::max()},
    {"UInt64 largest", ErType::UInt64, "18446744073709551615", -1},
    {"UInt64 negates modulo 2^64", ErType::UInt64, "-2", -2},
};

TEST(ErBufferNumberText, IntegersFromText)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type);
        value->SetChaine(Chaine(c.text));
        EXPECT_EQ(value->GetInt64(), c.held);
    }
}

struct PrintCase {
    const char* intent;
    int16_t type;
    int64_t value;
    const char* text;
};

const PrintCase kPrintCases[] = {
    {"signed byte", ErType::Int8, -128, "-128"},
    {"unsigned 16 bits", ErType::UInt16, 65535, "65535"},
    {"Int32", ErType::Int32, -2147483648LL, "-2147483648"},
    {"UInt32 prints unsigned", ErType::UInt32, 4294967295, "4294967295"},
    {"Int64 prints all 64 bits", ErType::Int64, 4294967296, "4294967296"},
    {"Int64 minimum", ErType::Int64, std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    {"UInt64 largest", ErType::UInt64, -1, "18446744073709551615"},
};

TEST(ErBufferNumberText, IntegersAsText)
{
    for (const PrintCase& c : kPrintCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Typed(c.type, c.value);
        EXPECT_EQ(std::string(value->GetChaine()), c.text);
        // And back.
        const auto back = Make(c.type);
        back->SetChaine(value->GetChaine());
        EXPECT_EQ(back->GetInt64(), value->GetInt64());
    }
}

TEST(ErBufferNumberText, DoublesBothWays)
{
    struct Case {
        const char* intent;
        int16_t type;
        const char* text;
        double held;
        const char* shown;
    } cases[] = {
        {"a comma separates decimals, spaces group digits", ErType::Double, "1 234,5", 1234.5, "1234.5"},
        {"a point too", ErType::Double, "-0.25", -0.25, "-0.25"},
        {"an exponent", ErType::Double, "-3e2", -300.0, "-300"},
        {"nothing readable gives 0", ErType::Double, "abc", 0.0, "0"},
        {"a single prints as its own short text", ErType::Float, "0.1", static_cast<double>(0.1f), "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type);
        value->SetChaine(Chaine(c.text));
        EXPECT_EQ(value->GetDouble(), c.held);
        EXPECT_EQ(std::string(value->GetChaine()), c.shown);
    }
}

// The yes and no words are those of the interface language.
class ErBufferBooleanText : public ::testing::Test {
private:
    testvalues::InterfaceLanguage m_french{1036};
};

TEST_F(ErBufferBooleanText, UnreadTextKeepsTheValue)
{
    struct Case {
        const char* intent;
        bool before;
        const char* text;
        bool after;
    } cases[] = {
        {"\"peut-\xEAtre\" is neither yes nor no", true, "peut-\xEAtre", true},
        {"nor for a false value", false, "peut-\xEAtre", false},
        {"one letter is the first of a word: o for Oui", false, "o", true},
        {"n for Non", true, "n", false},
        {"whole words without case", false, "VRAI", true},
        {"an empty text is not read", true, "", true},
    };
    for (int16_t type : {ErType::Bool, ErType::bdBool}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.intent);
            const auto value = Typed(type, c.before ? 1 : 0);
            value->SetChaine(Chaine(c.text));
            EXPECT_EQ(value->GetBool(), c.after);
        }
    }
}

TEST_F(ErBufferBooleanText, TextIsTheYesOrNoWord)
{
    EXPECT_EQ(std::string(Typed(ErType::Bool, 1)->GetChaine()), "Oui");
    EXPECT_EQ(std::string(Typed(ErType::bdBool, 0)->GetChaine()), "Non");
}

TEST(ErBufferNumberTextJoin, TextPlusNumberJoinsTheirTexts)
{
    const auto label = Make(ErType::ZString, 10);
    label->SetChaine(Chaine("Total "));
    const auto count = Typed(ErType::Int32, -42);
    int32_t size = 0;
    EXPECT_EQ(label->GetResultType('+', *count, &size), ErType::ZString);
    EXPECT_EQ(size, 10) << "6 + 3 characters and a terminator";
    const auto joined = label->Operate('+', *count);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetType(), ErType::ZString);
    EXPECT_EQ(std::string(joined->GetChaine()), "Total -42");

    // The number on the left computes instead: the text is read as a number.
    EXPECT_EQ(count->GetResultType('+', *label, &size), ErType::Double);
}

} // namespace
