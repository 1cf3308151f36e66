#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErBufferBlob.h"
#include "foundation/memory/CSBlob.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::Make;
using testvalues::Text;

// Blobs and GUIDs have no order: the three inclusive tests are false, so their negations
// are true.
constexpr testvalues::Order kNoOrder{false, false, false, true, true, true};
constexpr testvalues::Order kEqualGuids{true, false, false, false, true, true};

const EBlobHolder& HolderOf(const ErBuffer& value) { return *static_cast<const EBlobHolder*>(value.GetData()); }

std::string HeldBytes(const ErBuffer& value)
{
    const EBlobHolder& holder = HolderOf(value);
    return std::string(reinterpret_cast<const char*>(holder.GetData()), holder.GetReadableSize());
}

EBlobHolder BlobOf(const std::string& bytes, uint32_t flags = 0)
{
    EBlobHolder blob;
    blob.SetData(bytes.data(), static_cast<uint32_t>(bytes.size()));
    blob.SetWord(blob.GetWord() | flags);
    return blob;
}


// ---- Byte blobs ----

TEST(ErBufferBlobValue, NumbersAreTheirBytes)
{
    const auto blob = Make(ErType::Blob);
    blob->SetDouble(1234.5678);
    EXPECT_EQ(HolderOf(*blob).GetSize(), 8u);
    EXPECT_DOUBLE_EQ(blob->GetDouble(), 1234.5678);
    EXPECT_TRUE(HolderOf(*blob).HasBlob());

    blob->SetInt64(-3);
    EXPECT_EQ(HolderOf(*blob).GetSize(), 8u);
    EXPECT_EQ(blob->GetInt64(), -3) << "the first four bytes, sign-extended";
    blob->SetBool(true);
    EXPECT_EQ(HeldBytes(*blob), "\x01");
    EXPECT_TRUE(blob->GetBool());
    EXPECT_EQ(blob->GetInt64(), 0) << "one byte is no integer";
    EXPECT_TRUE(blob->IsEmpty()) << "fewer than four bytes is an empty blob";
    blob->SetChar('x');
    EXPECT_EQ(blob->GetChar(), 'x');

    bdDate date;
    date.SetJulianDay(2451545);
    blob->SetDate(date);
    EXPECT_EQ(HolderOf(*blob).GetSize(), 4u);
    EXPECT_EQ(blob->GetDate().GetJulianDay(), 2451545u);
    EXPECT_FALSE(blob->IsEmpty());

    blob->SetChaine(Chaine("ab"));
    EXPECT_EQ(HeldBytes(*blob), std::string("ab\0", 3)) << "a text with its terminator";
    EXPECT_EQ(blob->GetChaine(), "ab");
}

TEST(ErBufferBlobValue, ShortBlobsReadAsZero)
{
    const auto blob = Make(ErType::Blob);
    blob->SetBlob(BlobOf("\x01\x02\x03\x04\x05\x06\x07"));
    EXPECT_EQ(blob->GetDouble(), 0.0) << "seven bytes hold no double";
    EXPECT_EQ(blob->GetDecimal64().GetRaw(), 0);
    EXPECT_EQ(blob->GetInt64(), 0x04030201);
    EXPECT_EQ(blob->GetShort(), 0x0201);

    const auto empty = Make(ErType::Blob);
    EXPECT_EQ(empty->GetInt64(), 0);
    EXPECT_TRUE(empty->GetDate().IsNull());
    EXPECT_TRUE(empty->GetChaine().IsEmpty());
}

TEST(ErBufferBlobValue, NoTwoBlobsAreEqual)
{
    const auto a = Make(ErType::Blob);
    const auto b = Make(ErType::Blob);
    a->SetBlob(BlobOf("same"));
    b->SetBlob(BlobOf("same"));
    testvalues::ExpectOrder(*a, *b, kNoOrder);
    testvalues::ExpectOrder(*a, *a, kNoOrder);
    for (char op : {'+', '-', '*', '/'})
        EXPECT_EQ(a->Operate(op, *b), nullptr) << op;
}

// ---- Own kind, other kinds ----

struct KindCase {
    const char* intent;
    int16_t type;
    void (ErBuffer::*set)(const EBlobHolder&);
    void (ErBuffer::*get)(EBlobHolder&) const;
    int16_t group;
};

const KindCase kKinds[] = {
    {"bytes", ErType::Blob, &ErBuffer::SetBlob, &ErBuffer::GetBlob, ErGroup::None},
    {"text", ErType::BlobText, &ErBuffer::SetBlobText, &ErBuffer::GetBlobText, ErGroup::Text},
    {"rich text", ErType::BlobRichText, &ErBuffer::SetBlobRichText, &ErBuffer::GetBlobRichText, ErGroup::Text},
    {"image", ErType::BlobImage, &ErBuffer::SetBlobImage, &ErBuffer::GetBlobImage, ErGroup::Media},
    {"sound", ErType::BlobSound, &ErBuffer::SetBlobSound, &ErBuffer::GetBlobSound, ErGroup::Media},
    {"video", ErType::BlobVideo, &ErBuffer::SetBlobVideo, &ErBuffer::GetBlobVideo, ErGroup::Media},
};

TEST(ErBufferBlobKinds, OwnKindCopiesBytesAndValueFlags)
{
    const std::string bytes("{\\rtf1 any\0bytes", 15);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.intent);
        const auto value = Make(k.type);
        EXPECT_EQ(value->GetTypeGroup(), k.group);
        EBlobHolder source = BlobOf(bytes, 0x7F);
        (value.get()->*k.set)(source);
        EXPECT_EQ(HeldBytes(*value), bytes);
        EXPECT_NE(HolderOf(*value).GetData(), source.GetData()) << "a copy, not a share";
        EXPECT_EQ(HolderOf(*value).GetWord() & 0xFF, 0x8Fu) << "flags 0-3 and has-blob, not 4-6";

        EBlobHolder out;
        out.SetWord(0x70);
        (value.get()->*k.get)(out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), out.GetSize()), bytes);
        EXPECT_EQ(out.GetWord() & 0xFF, 0xFFu) << "the destination keeps its own bits 4-6";

        EBlobHolder any;
        value->GetBlob(any);
        EXPECT_EQ(any.GetSize(), bytes.size()) << "every blob gives its bytes as a byte blob";

        // Assign asks the other value for this kind; CopySame takes the same kind's bytes.
        const auto copy = Make(k.type);
        copy->Assign(*value);
        EXPECT_EQ(HeldBytes(*copy), bytes);
        const auto same = Make(k.type);
        same->CopySame(*value);
        EXPECT_EQ(HeldBytes(*same), bytes);

        (value.get()->*k.set)(EBlobHolder());
        EXPECT_EQ(HolderOf(*value).GetSize(), 0u) << "an empty source empties the value";
        EXPECT_TRUE(HolderOf(*value).HasBlob());
    }
}

TEST(ErBufferBlobKinds, MediaTakeNothingButTheirOwnKind)
{
    for (int16_t type : {ErType::BlobImage, ErType::BlobSound, ErType::BlobVideo}) {
        SCOPED_TRACE(type);
        const auto media = Make(type);
        void (*const setters[])(ErBuffer&) = {
            [](ErBuffer& v) { v.SetChaine(Chaine("text")); },
            [](ErBuffer& v) { v.SetInt64(7); },
            [](ErBuffer& v) { v.SetDouble(2.5); },
            [](ErBuffer& v) { v.SetBlob(BlobOf("bytes")); },
            [](ErBuffer& v) { v.SetBlobText(BlobOf("text")); },
            [](ErBuffer& v) { v.SetBlobText(EBlobHolder()); },
        };
        for (auto set : setters) {
            EBlobHolder own = BlobOf("pixels");
            if (type == ErType::BlobImage)
                media->SetBlobImage(own);
            else if (type == ErType::BlobSound)
                media->SetBlobSound(own);
            else
                media->SetBlobVideo(own);
            ASSERT_EQ(HolderOf(*media).GetSize(), 6u);
            set(*media);
            EXPECT_EQ(HolderOf(*media).GetSize(), 0u);
        }
        EXPECT_TRUE(media->GetChaine().IsEmpty());
        EXPECT_EQ(media->GetInt64(), 0);
        EXPECT_TRUE(media->IsEmpty());
    }
}

TEST(ErBufferBlobKinds, RecordImageSharesOneBlob)
{
    const auto first = Make(ErType::BlobImage);
    first->SetBlobImage(BlobOf("picture", 0x05));
    EBlobHolder record;
    first->CopyTo(&record);
    const auto second = Make(ErType::BlobImage);
    second->CopyFrom(&record);

    EXPECT_EQ(record.GetBlob().RefCount(), 3) << "one CSBlob for the record and both values";
    EXPECT_EQ(HolderOf(*second).GetData(), HolderOf(*first).GetData()) << "no copy of the bytes";
    EXPECT_EQ(HolderOf(*second).GetWord(), HolderOf(*first).GetWord()) << "the whole word travels";

    // A record holder's field bits come in with CopyFrom.
    record.SetWord(record.GetWord() | 0x70);
    second->CopyFrom(&record);
    EXPECT_EQ(HolderOf(*second).GetWord() & 0x7F, 0x75u);

    const auto bare = ErBuffer::Create(ErType::BlobImage, -1, false);
    bare->CopyTo(&record);
    EXPECT_EQ(record.GetWord(), 0u) << "without storage the record's word is cleared";
}

// ---- Text blobs ----

TEST(ErBufferBlobText, HoldsTextWithItsTerminator)
{
    const auto text = Text(ErType::BlobText, "abc");
    EXPECT_EQ(HolderOf(*text).GetSize(), 4u);
    EXPECT_EQ(text->GetChaine(), "abc");
    EXPECT_FALSE(text->IsEmpty());
    text->SetEmpty();
    EXPECT_TRUE(text->IsEmpty());
    EXPECT_TRUE(HolderOf(*text).HasBlob());
    EXPECT_EQ(HolderOf(*text).GetSize(), 0u);

    const auto upper = Make(ErType::BlobText, -1, true);
    upper->SetChaine(Chaine("d\xE9j\xE0"));
    EXPECT_EQ(upper->GetChaine(), "D\xC9J\xC0");

    text->SetChaine(Chaine("abcd"));
    text->SetMax();
    EXPECT_EQ(HeldBytes(*text), std::string("\xFF\xFF\xFF\xFF\0", 5)) << "the count is kept";

    text->SetChaine(Chaine(""));
    EXPECT_TRUE(text->IsEmpty()) << "a lone terminator";
}

TEST(ErBufferBlobText, NumbersAndComparisonsThroughText)
{
    const testvalues::InterfaceLanguage french(1036);
    const auto text = Make(ErType::BlobText);
    text->SetDouble(12.9);
    EXPECT_EQ(text->GetChaine(), "12.90");
    text->SetInt64(-42);
    EXPECT_EQ(text->GetChaine(), "-42");
    EXPECT_EQ(text->GetInt64(), -42);
    text->SetBool(true);
    EXPECT_EQ(text->GetChaine(), "Oui");
    EXPECT_TRUE(text->GetBool());
    EXPECT_EQ(Make(ErType::BlobText)->GetInt64(), 0) << "no bytes read as zero";

    using testvalues::ExpectOrder;
    ExpectOrder(*Text(ErType::BlobText, "abc"), *Text(ErType::ZString, "abc"), testvalues::kEqual);
    ExpectOrder(*Text(ErType::BlobText, "abc"), *Text(ErType::Chaine, "abd"), testvalues::kLess);
    ExpectOrder(*Text(ErType::BlobText, "\xE9"), *Text(ErType::Chaine, "z"), testvalues::kGreater);
}

TEST(ErBufferBlobText, JoinsAsText)
{
    const auto text = Text(ErType::BlobText, "abc");
    text->Add(*testvalues::Typed(ErType::Int32, 12));
    EXPECT_EQ(text->GetChaine(), "abc12");
    int32_t size = 0;
    EXPECT_EQ(text->GetResultType('+', *text, &size), ErType::ZString);
    EXPECT_EQ(size, 11);
    const auto joined = text->Operate('+', *Text(ErType::Chaine, "!"));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetType(), ErType::ZString);
    EXPECT_EQ(joined->GetChaine(), "abc12!");
}

// ---- Rich text blobs ----

TEST(ErBufferBlobRichText, EmptinessIsDecidedOnTheStoredRtf)
{
    const auto rich = Text(ErType::BlobRichText, "");
    const Chaine stored(HolderOf(*rich).GetData(), static_cast<int>(HolderOf(*rich).GetSize()), true);
    EXPECT_TRUE(stored.StartsWith("{\\rtf1")) << "plain text stored as RTF with the default head";
    EXPECT_GE(stored.GetLength(), ErBufferBlobRichText::kMinRtfLength);
    EXPECT_FALSE(rich->IsEmpty()) << "the head alone is long enough";
    EXPECT_TRUE(rich->GetChaine().IsEmpty());

    const std::string short49 = "{\\rtf1 " + std::string(41, 'x') + "}";
    ASSERT_EQ(short49.size(), 49u);
    rich->SetBlobRichText(BlobOf(short49 + '\0'));
    EXPECT_TRUE(rich->IsEmpty()) << "49 characters of RTF are empty, whatever they say";
    rich->SetBlobRichText(BlobOf(short49 + "y"));
    EXPECT_FALSE(rich->IsEmpty());

    rich->SetEmpty();
    EXPECT_TRUE(rich->IsEmpty());
    EXPECT_TRUE(HolderOf(*rich).HasBlob());
}

TEST(ErBufferBlobRichText, ReadsAndJoinsPlainText)
{
    const auto rich = Text(ErType::BlobRichText, "Bonjour {tous}");
    EXPECT_EQ(rich->GetChaine(), "Bonjour {tous}") << "escaped on the way in, read back as plain text";
    rich->SetInt64(12);
    EXPECT_EQ(rich->GetChaine(), "12");
    EXPECT_EQ(rich->GetInt64(), 12);

    // Two rich texts join their plain texts, not their RTF sources.
    const auto left = Text(ErType::BlobRichText, "abc");
    left->Add(*Text(ErType::BlobRichText, "def"));
    EXPECT_EQ(left->GetChaine(), "abcdef");
    left->Add(*Text(ErType::ZString, "!"));
    EXPECT_EQ(left->GetChaine(), "abcdef!");

    int32_t size = 0;
    EXPECT_EQ(left->GetResultType('+', *left, &size), ErType::BlobRichText);
    EXPECT_EQ(size, 8);
    const auto joined = Text(ErType::BlobRichText, "x")->Operate('+', *Text(ErType::BlobRichText, "y"));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetType(), ErType::BlobRichText);
    EXPECT_EQ(joined->GetChaine(), "xy");
    EXPECT_EQ(left->Operate('-', *left), nullptr);

    // A text value reads a rich text as plain text; a text blob takes it through the text.
    const auto plain = Make(ErType::BlobText);
    plain->Assign(*left);
    EXPECT_EQ(plain->GetChaine(), "abcdef!");
    const auto back = Make(ErType::BlobRichText);
    back->Assign(*plain);
    EXPECT_EQ(back->GetChaine(), "abcdef!");
}

// ---- GUID ----

TEST(ErBufferGuidValue, TextInRecordByteOrder)
{
    const uint8_t bytes[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    const auto guid = Make(ErType::Guid);
    EXPECT_EQ(guid->GetSize(), 0) << "the GUID object is its storage";
    guid->SetGuid(EGuid(bytes));
    EXPECT_EQ(guid->GetChaine(), "{00112233-4455-6677-8899-AABBCCDDEEFF}");

    uint8_t record[16] = {};
    guid->CopyTo(record);
    EXPECT_EQ(std::memcmp(record, bytes, 16), 0) << "the record holds the 16 bytes as they are";
    const auto back = Make(ErType::Guid);
    back->CopyFrom(record);
    testvalues::ExpectOrder(*back, *guid, kEqualGuids);

    back->SetChaine(Chaine("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(back->IsEqual(*guid)) << "a GUID is never read from text";
    back->SetInt64(0);
    EXPECT_TRUE(back->IsEqual(*guid));
    back->SetBlob(BlobOf("any"));
    EXPECT_EQ(back->GetChaine(), "{00000000-0000-0000-0000-000000000000}") << "a blob gives the zero GUID";
    EXPECT_FALSE(back->IsEqual(*guid));
    EXPECT_TRUE(guid->IsEmpty()) << "every GUID counts as empty";

    const auto copy = Make(ErType::Guid);
    copy->Assign(*guid);
    EXPECT_TRUE(copy->IsEqual(*guid));
    int32_t size = 0;
    EXPECT_EQ(guid->GetResultType('+', *guid, &size), ErType::Undefined);
    EXPECT_EQ(guid->Operate('+', *guid), nullptr);

    const auto bare = ErBuffer::Create(ErType::Guid, -1, false);
    uint8_t cleared[16];
    std::memset(cleared, 0xAB, sizeof cleared);
    bare->CopyTo(cleared);
    const uint8_t zeros[16] = {};
    EXPECT_EQ(std::memcmp(cleared, zeros, 16), 0) << "no storage writes the zero GUID";
}

TEST(ErBufferGuidValue, OtherValuesGiveTheirFirst16BytesOnly)
{
    const auto guid = Make(ErType::Guid);
    const auto raw = Make(ErType::Raw, 20);
    raw->SetChaine(Chaine("0123456789abcdefXYZW"));
    guid->Assign(*raw);
    EXPECT_EQ(guid->GetChaine(), "{33323130-3534-3736-3839-616263646566}");
    EXPECT_TRUE(guid->IsEqual(*raw));

    const auto small = Make(ErType::Raw, 8);
    guid->Assign(*small);
    EXPECT_EQ(guid->GetChaine(), "{00000000-0000-0000-0000-000000000000}") << "too few bytes: the zero GUID";
    EXPECT_FALSE(guid->IsEqual(*small)) << "nothing past the smaller value is read";

    // However large its size says it is, a GUID gives at most its own 16 bytes.
    const auto wide = ErBuffer::Create(ErType::Guid, 256, false);
    wide->Allocate();
    EBlobHolder blob;
    wide->GetBlob(blob);
    EXPECT_EQ(blob.GetSize(), 16u);
    wide->Clear();
    EXPECT_EQ(wide->GetChaine(), "{00000000-0000-0000-0000-000000000000}");
}

} // namespace
