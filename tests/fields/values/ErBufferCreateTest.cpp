#include <gtest/gtest.h>

#include "fields/values/ErBuffer.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

struct CreateCase {
    const char* intent;
    int16_t code;
    int32_t size;
    int16_t type;      // the class made
    int32_t keptSize;  // the size it keeps
};

const CreateCase kCreateCases[] = {
    {"a 64-bit integer has no default size", ErType::Int64, -1, ErType::Int64, 0},
    {"a 64-bit integer is made usable with its size", ErType::Int64, 8, ErType::Int64, 8},
    {"an unsigned 64-bit integer has no default size either", ErType::UInt64, -1, ErType::UInt64, 0},
    {"code 3 has no class: raw bytes of its default size", 3, -1, ErType::Raw, 8},
    {"code 8 has no class", 8, -1, ErType::Raw, 4},
    {"code 10 has no class", 10, -1, ErType::Raw, 256},
    {"code 11 has no class", 11, -1, ErType::Raw, 256},
    {"code 17 has no class", 17, -1, ErType::Raw, 4},
    {"code 24 has no class", 24, -1, ErType::Raw, 256},
    {"code 31 has no class and is past the size table", 31, -1, ErType::Raw, 256},
    {"a code above the table gives raw bytes", 40, -1, ErType::Raw, 256},
    {"a code below the table gives raw bytes", -2, -1, ErType::Raw, 256},
    {"-1 itself, read as 65535, takes 256", ErType::Raw, -1, ErType::Raw, 256},
    {"a size given is kept", ErType::Raw, 3, ErType::Raw, 3},
    {"a size beyond 16 bits is held at the largest size, never negative", ErType::ZString, 40000, ErType::ZString, 32767},
    {"the largest size itself", ErType::Raw, 32767, ErType::Raw, 32767},
    {"the smallest below it that wraps in 16 bits", ErType::Raw, 32768, ErType::Raw, 32767},
    {"ZString", ErType::ZString, -1, ErType::ZString, 256},
    {"Autre", ErType::Autre, -1, ErType::Autre, 256},
    {"Chaine is raised to 4 bytes", ErType::Chaine, 2, ErType::Chaine, 4},
    {"Int32", ErType::Int32, -1, ErType::Int32, 4},
    {"Double", ErType::Double, -1, ErType::Double, 8},
    {"bdBool", ErType::bdBool, -1, ErType::bdBool, 4},
    {"Int8", ErType::Int8, -1, ErType::Int8, 1},
    {"UInt8", ErType::UInt8, -1, ErType::UInt8, 1},
    {"Int16", ErType::Int16, -1, ErType::Int16, 2},
    {"UInt16", ErType::UInt16, -1, ErType::UInt16, 2},
    {"UInt32", ErType::UInt32, -1, ErType::UInt32, 4},
    {"Bool", ErType::Bool, -1, ErType::Bool, 1},
    {"Int", ErType::Int, -1, ErType::Int, 4},
    {"Float", ErType::Float, -1, ErType::Float, 4},
    {"Dec32", ErType::Dec32, -1, ErType::Dec32, 4},
    {"Dec64", ErType::Dec64, -1, ErType::Dec64, 8},
    {"a currency has no default size", ErType::Currency, -1, ErType::Currency, 0},
};

TEST(ErBufferCreate, ClassAndSizeByTypeCode)
{
    for (const CreateCase& c : kCreateCases) {
        SCOPED_TRACE(c.intent);
        const std::unique_ptr<ErBuffer> value = ErBuffer::Create(c.code, c.size, false);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), c.type);
        EXPECT_EQ(value->GetSize(), c.keptSize);
        EXPECT_EQ(value->GetData(), nullptr) << "no storage before Allocate";
    }
}

TEST(ErBufferCreate, DefaultSizeLessValuesHaveNoStorage)
{
    const std::unique_ptr<ErBuffer> value = ErBuffer::Create(ErType::Int64, -1, false);
    value->Allocate();
    EXPECT_EQ(value->GetData(), nullptr);
    value->SetInt64(42);
    EXPECT_EQ(value->GetInt64(), 0) << "nothing to write into";
    EXPECT_TRUE(value->IsEmpty());

    const std::unique_ptr<ErBuffer> usable = testvalues::Make(ErType::Int64, 8);
    usable->SetInt64(42);
    EXPECT_EQ(usable->GetInt64(), 42);
}

TEST(ErBufferCreate, AllocateZeroesAndFreeReleases)
{
    const std::unique_ptr<ErBuffer> value = ErBuffer::Create(ErType::Raw, 5, false);
    value->Allocate();
    ASSERT_NE(value->GetData(), nullptr);
    const auto* bytes = static_cast<const unsigned char*>(value->GetData());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bytes[i], 0);
    value->Free();
    EXPECT_EQ(value->GetData(), nullptr);
}

TEST(ErBufferCreate, ValueSmallerThanItsTypeKeepsItsLowBytes)
{
    // An Int32 made with 2 bytes: nothing is written past them.
    const std::unique_ptr<ErBuffer> value = testvalues::Make(ErType::Int32, 2);
    value->SetInt64(0x12345678);
    EXPECT_EQ(value->GetInt64(), 0x5678);
}

TEST(ErBufferCreate, UpperCaseFlagIsKept)
{
    EXPECT_TRUE(ErBuffer::Create(ErType::Raw, -1, true)->IsUpperCase());
    EXPECT_FALSE(ErBuffer::Create(ErType::Raw, -1, false)->IsUpperCase());
}

struct ClassCase {
    int16_t type;
    int16_t arith;
    int16_t group;
};

const ClassCase kClassCases[] = {
    {ErType::Raw, ErArith::Integer, ErGroup::None},
    {ErType::ZString, ErArith::Floating, ErGroup::Text},
    {ErType::Autre, ErArith::Floating, ErGroup::Text},
    {ErType::Chaine, ErArith::Floating, ErGroup::Text},
    {ErType::Int32, ErArith::Integer, ErGroup::Number},
    {ErType::Double, ErArith::Floating, ErGroup::Number},
    {ErType::bdBool, ErArith::Integer, ErGroup::Number},
    {ErType::Int8, ErArith::Integer, ErGroup::Number},
    {ErType::UInt8, ErArith::Integer, ErGroup::Number},
    {ErType::Int16, ErArith::Integer, ErGroup::Number},
    {ErType::UInt16, ErArith::Integer, ErGroup::Number},
    {ErType::UInt32, ErArith::Integer, ErGroup::Number},
    {ErType::Bool, ErArith::Integer, ErGroup::Number},
    {ErType::Int, ErArith::Integer, ErGroup::Number},
    {ErType::Float, ErArith::Floating, ErGroup::Number},
    {ErType::Int64, ErArith::Signed64, ErGroup::Number},
    {ErType::UInt64, ErArith::Unsigned64, ErGroup::Number},
    {ErType::Dec32, ErArith::Fixed, ErGroup::Number},
    {ErType::Dec64, ErArith::Fixed, ErGroup::Number},
    {ErType::Currency, ErArith::Fixed, ErGroup::Number},
};

TEST(ErBufferCreate, ArithmeticTypeAndTypeGroup)
{
    for (const ClassCase& c : kClassCases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<ErBuffer> value = testvalues::Make(c.type);
        EXPECT_EQ(value->GetType(), c.type);
        EXPECT_EQ(value->GetArithType(), c.arith);
        EXPECT_EQ(value->GetTypeGroup(), c.group);
    }
}

} // namespace
