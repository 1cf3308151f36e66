#include <gtest/gtest.h>

#include <cstring>

#include "fields/values/ErBuffer.h"
#include "foundation/memory/CSBlob.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::Make;
using testvalues::Text;

TEST(ErBufferTextCreate, ChaineValueKeepsAtLeastFourBytes)
{
    const auto small = ErBuffer::Create(ErType::Chaine, 2, false);
    EXPECT_EQ(small->GetType(), ErType::Chaine);
    EXPECT_EQ(small->GetSize(), 4);
    EXPECT_EQ(ErBuffer::Create(ErType::Chaine, -1, false)->GetSize(), 4);
    EXPECT_EQ(ErBuffer::Create(ErType::Chaine, 300, false)->GetSize(), 300);
    EXPECT_EQ(ErBuffer::Create(ErType::ZString, -1, false)->GetSize(), 256);
    EXPECT_EQ(ErBuffer::Create(ErType::Autre, -1, false)->GetType(), ErType::Autre);

    // The size does not limit the text.
    const auto text = Text(ErType::Chaine, "longer than four bytes", 2);
    EXPECT_EQ(text->GetChaine(), "longer than four bytes");
}

struct UpperCase {
    const char* intent;
    int16_t type;
    int32_t size;
    const char* text;
    bool flag;
    const char* held;
};

const UpperCase kUpperCases[] = {
    {"text entering a flagged value is upper-cased", ErType::ZString, -1, "d\xE9" "but", true, "D\xC9" "BUT"},
    {"without the flag it keeps its case", ErType::ZString, -1, "d\xE9" "but", false, "d\xE9" "but"},
    {"the flag applies to shared texts too", ErType::Chaine, -1, "abc", true, "ABC"},
    {"and to the other text code", ErType::Autre, -1, "abc", true, "ABC"},
    {"a zero-terminated text keeps size - 1 characters", ErType::ZString, 4, "abcdef", true, "ABC"},
};

TEST(ErBufferTextUpperCase, OnSet)
{
    for (const UpperCase& c : kUpperCases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(Text(c.type, c.text, c.size, c.flag)->GetChaine(), c.held);
    }
}

TEST(ErBufferTextUpperCase, OnChangeOnlyNewTextIsConverted)
{
    for (int16_t type : {ErType::ZString, ErType::Chaine}) {
        SCOPED_TRACE(type);
        const auto value = Text(type, "abc");
        value->SetUpperCase(true);
        EXPECT_EQ(value->GetChaine(), "abc") << "stored text keeps its case";
        value->Assign(*Text(ErType::Chaine, "xyz"));
        EXPECT_EQ(value->GetChaine(), "XYZ");
        value->SetUpperCase(false);
        value->Add(*Text(ErType::ZString, "abc"));
        EXPECT_EQ(value->GetChaine(), "XYZabc");
    }
    // Numbers are never touched by the flag.
    const auto number = Make(ErType::Int32, -1, true);
    number->SetInt64(7);
    EXPECT_EQ(number->GetInt64(), 7);
}

TEST(ErBufferTextJoin, TextPlusTextIsAZeroTerminatedText)
{
    const auto left = Text(ErType::Chaine, "abc");
    const auto right = Text(ErType::ZString, "de", 10);
    int32_t size = 0;
    EXPECT_EQ(left->GetResultType('+', *right, &size), ErType::ZString);
    EXPECT_EQ(size, 6) << "both texts and a terminator";
    const auto joined = left->Operate('+', *right);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetType(), ErType::ZString);
    EXPECT_EQ(joined->GetSize(), 6);
    EXPECT_EQ(joined->GetChaine(), "abcde");

    for (char op : {'-', '*', '/', '%'}) {
        SCOPED_TRACE(op);
        EXPECT_EQ(left->GetResultType(op, *right, &size), ErType::Undefined);
        EXPECT_EQ(left->Operate(op, *right), nullptr);
    }
}

TEST(ErBufferTextJoin, ResultKeepsTheLeftFlag)
{
    const auto left = Text(ErType::ZString, "abc", -1, true);
    const auto joined = left->Operate('+', *Text(ErType::Chaine, "de"));
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->IsUpperCase());
    EXPECT_EQ(joined->GetChaine(), "ABCDE");
}

TEST(ErBufferTextStorage, ZeroTerminatedBuffer)
{
    const auto value = Text(ErType::ZString, "abcdef", 4);
    const auto* bytes = static_cast<const unsigned char*>(value->GetData());
    EXPECT_EQ(std::memcmp(bytes, "abc", 4), 0);
    value->SetMax();
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_FALSE(value->IsEmpty());
    value->SetEmpty();
    EXPECT_TRUE(value->IsEmpty());

    // A record image without a terminator is read no further than the buffer.
    const char image[4] = {'w', 'x', 'y', 'z'};
    value->CopyFrom(image);
    EXPECT_EQ(value->GetChaine(), "wxyz");
}

TEST(ErBufferTextStorage, ChaineRecordSlotSharesTheText)
{
    const auto value = Text(ErType::Chaine, "shared");
    Chaine slot;
    value->CopyTo(&slot);
    EXPECT_EQ(slot.GetString(), value->GetChaine().GetString()) << "one text, two holders";
    const auto back = Make(ErType::Chaine);
    back->CopyFrom(&slot);
    EXPECT_EQ(back->GetChaine(), "shared");
    back->Clear();
    EXPECT_TRUE(back->IsEmpty());
    back->SetMax();
    EXPECT_EQ(back->GetChaine().GetLength(), 256);

    EBlobHolder blob;
    value->GetBlob(blob);
    EXPECT_EQ(blob.GetSize(), 6u) << "the text's bytes, not the object's";
}

TEST(ErBufferTextCompare, ByteByByteUnsigned)
{
    using testvalues::ExpectOrder;
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        testvalues::Order order;
    } cases[] = {
        {"equal texts", Text(ErType::ZString, "abc"), Text(ErType::Chaine, "abc"), testvalues::kEqual},
        {"case counts", Text(ErType::ZString, "abc"), Text(ErType::Chaine, "ABC"), testvalues::kGreater},
        {"high characters sort above ASCII", Text(ErType::Chaine, "\xE9"), Text(ErType::ZString, "z"),
         testvalues::kGreater},
        {"a prefix sorts first", Text(ErType::Chaine, "ab"), Text(ErType::ZString, "abc"), testvalues::kLess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
}

} // namespace
