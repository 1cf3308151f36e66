#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/memory/CSBlob.h"
#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Bytes(const CSBlob& b) { return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize()); }

void Fill(CSBlob& b, char c) { std::memset(b.GetWritableData(), c, b.GetSize()); }

} // namespace

TEST(CSBlob, CapacityByRequest)
{
    struct Case { uint32_t n; uint32_t capacity; const char* intent; };
    const Case cases[] = {
        {1, 256, "the smallest heap block"},
        {244, 256, "a full 256-byte heap block"},
        {245, 512, "one byte more takes the next step"},
        {4084, 4096, "the largest heap block: header and data fill 4,096"},
        {4085, 8192, "one byte more takes whole pages"},
        {8180, 8192, "two full pages"},
        {8181, 12288, "then a third page"},
    };
    for (const Case& c : cases) {
        CSBlob b;
        b.Allocate(c.n);
        EXPECT_EQ(b.GetCapacity(), c.capacity) << c.intent;
        EXPECT_EQ(b.GetSize(), c.n);
        EXPECT_EQ(b.RefCount(), 1);
        std::memset(b.GetWritableData(), 0x5A, c.n); // the whole size is writable
    }
    CSBlob none;
    none.Allocate(0);
    EXPECT_EQ(none.GetData(), nullptr) << "no block for 0 bytes";
}

TEST(CSBlob, SetSizeKeepsABlockBetweenHalfAndAllOfItsRoom)
{
    struct Case { uint32_t first; uint32_t second; bool kept; const char* intent; };
    const Case cases[] = {
        {200, 150, true, "room 244 holds 150 and is at most twice it"},
        {200, 100, false, "room 244 is more than twice 100"},
        {200, 122, true, "exactly twice is kept"},
        {200, 244, true, "the whole room is kept"},
        {200, 245, false, "more than the room takes a new block"},
        {5000, 8000, true, "a page block is kept the same way"},
    };
    for (const Case& c : cases) {
        CSBlob b;
        b.Allocate(c.first);
        const unsigned char* before = b.GetData();
        b.SetSize(c.second);
        EXPECT_EQ(b.GetData() == before, c.kept) << c.intent;
        EXPECT_EQ(b.GetSize(), c.second);
        EXPECT_GE(b.GetCapacity(), c.second + CSBlob::kHeaderSize);
    }
    CSBlob b;
    b.Allocate(10);
    b.SetSize(0);
    EXPECT_EQ(b.GetData(), nullptr) << "size 0 releases the block";
    b.SetSize(30);
    EXPECT_EQ(b.GetSize(), 30u) << "no block: one is allocated";
}

TEST(CSBlob, ResizeCarriesTheFirstBytesIntoANewBlock)
{
    CSBlob b;
    b.Allocate(200);
    Fill(b, 'a');
    b.Resize(1000);
    ASSERT_EQ(b.GetSize(), 1000u);
    EXPECT_EQ(Bytes(b).substr(0, 200), std::string(200, 'a'));
    std::memset(b.GetWritableData() + 200, 'b', 800);
    b.Resize(300); // room 1012 is more than twice 300: replaced, 300 bytes carried
    EXPECT_EQ(Bytes(b), std::string(200, 'a') + std::string(100, 'b'));
    EXPECT_EQ(b.GetCapacity(), 512u);
}

TEST(CSBlob, SharedBlocksAreCopiedBeforeWriting)
{
    CSBlob a;
    a.Allocate(16);
    Fill(a, 'x');
    CSBlob b(a);
    EXPECT_EQ(a.GetData(), b.GetData());
    EXPECT_EQ(a.RefCount(), 2);
    std::memset(b.GetWritableData(), 'y', 16);
    EXPECT_EQ(Bytes(a), std::string(16, 'x'));
    EXPECT_EQ(Bytes(b), std::string(16, 'y'));
    EXPECT_EQ(a.RefCount(), 1);

    CSBlob c;
    c = a;
    c = a; // the same block again changes nothing
    EXPECT_EQ(a.RefCount(), 2);
    c.Release();
    EXPECT_EQ(c.GetData(), nullptr);
    EXPECT_EQ(a.RefCount(), 1);
}

TEST(CSBlob, AKeptSharedBlockGetsAPrivateCopyWithRoomForTheNewSize)
{
    CSBlob a;
    a.Allocate(4000); // capacity 4,096, room 4,084
    a.SetSize(2042);  // kept: 4,084 is exactly twice 2,042
    Fill(a, 'k');
    CSBlob other(a);
    a.SetSize(4000); // the room would be kept, but the block is shared
    EXPECT_NE(a.GetData(), other.GetData());
    EXPECT_GE(a.GetCapacity(), 4000u + CSBlob::kHeaderSize) << "a copy of 2,042 bytes alone would be too small";
    std::memset(a.GetWritableData(), 'w', 4000);
    EXPECT_EQ(Bytes(other), std::string(2042, 'k'));
}

TEST(EBlobHolder, WordPacksSizeAndFlags)
{
    EBlobHolder h;
    EXPECT_EQ(h.GetWord(), 0u);
    EXPECT_FALSE(h.HasBlob());
    h.SetWord(0x70); // bits 4-6 belong to the owning field
    ASSERT_TRUE(h.SetData("abcd", 4));
    EXPECT_EQ(h.GetWord(), (4u << 8) | EBlobHolder::kHasBlob | 0x70u);
    EXPECT_EQ(std::memcmp(h.GetData(), "abcd", 4), 0);

    ASSERT_TRUE(h.SetData(nullptr, 0));
    EXPECT_EQ(h.GetSize(), 0u);
    EXPECT_TRUE(h.HasBlob());
    EXPECT_EQ(h.GetData(), nullptr);
}

TEST(EBlobHolder, SizesTheWordCannotRecordAreRefused)
{
    EBlobHolder h;
    ASSERT_TRUE(h.SetData("xyz", 3));
    std::vector<char> big(EBlobHolder::kMaxSize + 1u, 'b');
    EXPECT_FALSE(h.SetData(big.data(), EBlobHolder::kMaxSize + 1u)) << "never truncated to the low 24 bits";
    EXPECT_FALSE(h.SetSize(EBlobHolder::kMaxSize + 1u));
    EXPECT_EQ(h.GetSize(), 3u);
    EXPECT_EQ(std::memcmp(h.GetData(), "xyz", 3), 0);
    EXPECT_TRUE(h.SetData(big.data(), EBlobHolder::kMaxSize)) << "the largest recordable size";
    EXPECT_EQ(h.GetSize(), EBlobHolder::kMaxSize);
}

TEST(EBlobHolder, SetSize)
{
    EBlobHolder h;
    ASSERT_TRUE(h.SetData("hello", 5));
    const unsigned char* before = h.GetData();
    const uint32_t word = h.GetWord();
    EXPECT_TRUE(h.SetSize(5));
    EXPECT_EQ(h.GetData(), before) << "the recorded size changes nothing";
    EXPECT_EQ(h.GetWord(), word);
    EXPECT_TRUE(h.SetSize(3));
    EXPECT_EQ(h.GetSize(), 3u);
    EXPECT_EQ(std::memcmp(h.GetData(), "hel", 3), 0);
}

TEST(EBlobHolder, ResizeThroughOneHolderLeavesAnotherHoldersBytes)
{
    struct Case { uint32_t newSize; const char* intent; };
    const Case cases[] = {
        {150, "the block's room is kept: the writer gets a private copy"},
        {6, "the block is replaced"},
        {400, "the block grows into a new one"},
    };
    const std::string original(200, 'o');
    for (const Case& c : cases) {
        EBlobHolder a;
        ASSERT_TRUE(a.SetData(original.data(), 200));
        EBlobHolder b;
        b.SetWord(a.GetWord());
        b.GetBlob() = a.GetBlob();
        ASSERT_EQ(a.GetData(), b.GetData());

        ASSERT_TRUE(b.SetSize(c.newSize));
        std::memset(b.GetBuffer(), 'N', c.newSize);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.GetData()), a.GetSize()), original) << c.intent;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize()), std::string(c.newSize, 'N'));
    }
}

TEST(EBlobHolder, CopiesOwnBytesIntoItself)
{
    EBlobHolder h;
    std::string text(300, 'q');
    text[0] = 'a';
    ASSERT_TRUE(h.SetData(text.data(), 300));
    ASSERT_TRUE(h.SetData(h.GetData(), 100)); // the block is replaced while its bytes are read
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h.GetData()), 100), text.substr(0, 100));
}

TEST(ChaineBlob, TextToAndFromAHolder)
{
    EBlobHolder h;
    EXPECT_TRUE(Chaine(h).IsEmpty()) << "no blob";
    EXPECT_TRUE(Chaine(static_cast<const EBlobHolder*>(nullptr)).IsEmpty()) << "no holder";

    const Chaine text("with\0zero", 9);
    ASSERT_TRUE(text.StoreInBlob(h));
    EXPECT_EQ(h.GetSize(), 9u) << "the characters, without terminator";
    const Chaine back(&h);
    EXPECT_EQ(back.GetLength(), 9);
    EXPECT_EQ(back, text);

    Chaine assigned("old");
    assigned = h;
    EXPECT_EQ(assigned, text);
    ASSERT_TRUE(Chaine().StoreInBlob(h));
    assigned = h;
    EXPECT_TRUE(assigned.IsEmpty()) << "size 0 gives the empty string";
}

TEST(ChaineBlob, ARecordedSizeBeyondTheBlobIsNeverRead)
{
    EBlobHolder h;
    ASSERT_TRUE(h.SetData("abc", 3));
    h.SetWord((1000u << 8) | EBlobHolder::kHasBlob); // a word from elsewhere that claims more
    EXPECT_EQ(h.GetReadableSize(), 3u);
    EXPECT_EQ(Chaine(h), "abc");
}

TEST(CSBlobThreads, CopiesAreTakenAndDroppedOnSeveralThreads)
{
    CSBlob source;
    source.Allocate(64);
    Fill(source, 's');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&source, t] {
            for (int i = 0; i < 2000; ++i) {
                CSBlob copy(source);
                if (i % 7 == 0) {
                    copy.Resize(static_cast<uint32_t>(64 + t)); // a private block of its own
                    std::memset(copy.GetWritableData(), 't', copy.GetSize());
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(source.RefCount(), 1);
    EXPECT_EQ(Bytes(source), std::string(64, 's'));
}
