#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fields/values/ErBuffer.h"
#include "foundation/memory/CSBlob.h"
#include "foundation/time/ETimeZone.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/foundation/time/TimeTestValues.h"

namespace {

using testvalues::Make;
using testvalues::Typed;

bdDate DateOf(int day, int month, int year)
{
    bdDate d;
    d.day = static_cast<uint8_t>(day);
    d.month = static_cast<uint8_t>(month);
    d.year = static_cast<uint16_t>(year);
    return d;
}

TEST(ErBufferDefaults, DatesAreDayNumbers)
{
    const auto value = Make(ErType::Int32);
    value->SetDate(DateOf(1, 1, 2000));
    EXPECT_EQ(value->GetInt64(), 2451545);
    const bdDate back = Typed(ErType::Int64, 2451546)->GetDate();
    EXPECT_EQ(back.day, 2);
    EXPECT_EQ(back.month, 1);
    EXPECT_EQ(back.year, 2000);
    EXPECT_TRUE(Typed(ErType::Int32, 0)->GetDate().IsNull());
}

TEST(ErBufferDefaults, StampsAreLocalDays)
{
    bdTime lateEvening;
    lateEvening.hour = 23;
    lateEvening.minute = 30;
    const ETimeStamp stamp(DateOf(1, 1, 2000), lateEvening, ETimeZone::Local());
    const auto value = Make(ErType::Int32);
    value->SetTimeStamp(stamp);
    EXPECT_EQ(value->GetInt64(), 2451545) << "the local day, the time dropped";
    value->SetTimeStamp(timetest::Universal(1999, 12, 31, 23, 30, 0));
    EXPECT_EQ(value->GetInt64(), 2451545) << "half past midnight on 1 January in the test zone";

    const ETimeStamp midnight = Typed(ErType::Int64, 2451546)->GetTimeStamp();
    EXPECT_EQ(midnight, timetest::Universal(2000, 1, 1, 23, 0, 0)) << "local midnight of 2 January";
    const bdDate day = midnight.GetDate(ETimeZone::Local());
    EXPECT_EQ(day.day, 2);
    EXPECT_EQ(day.year, 2000);
    const bdTime time = midnight.GetTime(ETimeZone::Local());
    EXPECT_EQ(time.hour, 0);
    EXPECT_EQ(time.minute, 0);
}

TEST(ErBufferDefaults, TimesAreSeconds)
{
    struct Case {
        const char* intent;
        int64_t seconds;
        int hour, minute, second;
    } cases[] = {
        {"hours past a day are taken modulo 24", 90061, 1, 1, 1},
        {"midnight", 0, 0, 0, 0},
        {"a negative count goes back from midnight", -1, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const bdTime t = Typed(ErType::Int64, c.seconds)->GetTime();
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.hundredths, 0);
    }

    // A time set into a number counts from 1970 today and reads back as the same time.
    bdTime noon;
    noon.hour = 12;
    noon.minute = 34;
    noon.second = 56;
    noon.hundredths = 78;
    const auto value = Make(ErType::Int64);
    value->SetTime(noon);
    EXPECT_EQ(value->GetInt64(), noon.GetSecondsSince1970());
    const bdTime back = value->GetTime();
    EXPECT_EQ(back.hour, 12);
    EXPECT_EQ(back.minute, 34);
    EXPECT_EQ(back.second, 56);
}

TEST(ErBufferDefaults, BlobsCarryTheText)
{
    const auto value = Typed(ErType::Int32, 42);
    EBlobHolder text;
    value->GetBlobText(text);
    EXPECT_TRUE(text.HasBlob());
    ASSERT_EQ(text.GetSize(), 3u) << "with its terminating zero";
    EXPECT_EQ(std::memcmp(text.GetData(), "42", 3), 0);

    EBlobHolder rich;
    value->GetBlobRichText(rich);
    EXPECT_TRUE(rich.HasBlob());
    const std::string rtf(reinterpret_cast<const char*>(rich.GetData()), rich.GetSize());
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("42"), std::string::npos);
    EXPECT_EQ(rtf.back(), '\0');

    const auto back = Make(ErType::Int32);
    back->SetBlobRichText(rich);
    EXPECT_EQ(back->GetInt64(), 42) << "the plain text of the rich text, then read";
    const auto fromText = Make(ErType::Int16);
    fromText->SetBlobText(text);
    EXPECT_EQ(fromText->GetInt64(), 42);

    EBlobHolder empty;
    fromText->SetBlobText(empty);
    EXPECT_EQ(fromText->GetInt64(), 42) << "an empty blob changes nothing";
    fromText->SetBlobRichText(empty);
    EXPECT_EQ(fromText->GetInt64(), 42);
}

TEST(ErBufferDefaults, BytesAndMediaBlobs)
{
    const auto value = Typed(ErType::Int32, 0x04030201);
    EBlobHolder bytes;
    value->GetBlob(bytes);
    ASSERT_EQ(bytes.GetSize(), 4u);
    EXPECT_EQ(std::memcmp(bytes.GetData(), "\x01\x02\x03\x04", 4), 0);

    EBlobHolder image;
    image.SetData("xyz", 3);
    value->GetBlobImage(image);
    EXPECT_EQ(image.GetSize(), 0u) << "emptied";
    EXPECT_TRUE(image.HasBlob());

    // Media, byte blobs and GUIDs set the empty value.
    value->SetBlob(bytes);
    EXPECT_EQ(value->GetInt64(), 0);
    const auto guid = Typed(ErType::Int16, 5);
    guid->SetGuid(EGuid());
    EXPECT_TRUE(guid->IsEmpty());
    const auto video = Typed(ErType::Double, 5);
    video->SetBlobVideo(bytes);
    EXPECT_TRUE(video->IsEmpty());
}

TEST(ErBufferDefaults, NarrowGettersCutTheInteger)
{
    const auto value = Typed(ErType::Int64, 0x1234567890ABCDEF);
    EXPECT_EQ(value->GetChar(), static_cast<int8_t>(0xEF));
    EXPECT_EQ(value->GetUChar(), 0xEF);
    EXPECT_EQ(value->GetShort(), static_cast<int16_t>(0xCDEF));
    EXPECT_EQ(value->GetUShort(), 0xCDEF);
    EXPECT_EQ(value->GetUInt64(), 0x1234567890ABCDEFu);
}

} // namespace
