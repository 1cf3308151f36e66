#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "platform/archive/Archive.h"
#include "tests/support/ChainePrinter.h"

namespace {

int Refs(const Chaine& s) { return s.Block()->refs; }

} // namespace

TEST(ChaineBasics, EmptyFormsShareTheEmptyHeader)
{
    const Chaine a;
    const Chaine b("");
    const Chaine c = Chaine("abc").Left(0);
    for (const Chaine* s : {&a, &b, &c}) {
        EXPECT_EQ(*s, "");
        EXPECT_EQ(s->Block()->length, 1u);
        EXPECT_TRUE(s->IsSharedEmpty());
    }
}

TEST(ChaineBasics, SmallPointersAreNeverDereferenced)
{
    EXPECT_TRUE(Chaine(static_cast<const char*>(nullptr)).IsEmpty());
    Chaine s("x");
    s = reinterpret_cast<const char*>(uintptr_t{0x1234});
    EXPECT_TRUE(s.IsEmpty());
}

TEST(ChaineBasics, LengthCountsTheTerminator)
{
    const Chaine s("abc");
    EXPECT_EQ(s.Block()->length, 4u);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_GE(s.Block()->capacity, s.Block()->length);
}

TEST(ChaineBasics, ByteConstructorsAndHighCharacters)
{
    const char bytes[] = {'a', 0, 'b', 0, 0};
    EXPECT_EQ(Chaine(bytes, 3).GetLength(), 3) << "counted bytes keep inner zeros";
    EXPECT_EQ(Chaine(bytes, 5, true).GetLength(), 1) << "the stop flag cuts at the first zero";
    EXPECT_TRUE(Chaine(nullptr, 4).IsEmpty());
    EXPECT_TRUE(Chaine('x', 0).IsEmpty());
    EXPECT_EQ(Chaine('x', 3), "xxx");
    Chaine s;
    s.SetChar('\xE9');
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xE9);
}

TEST(ChaineSharing, CopyCountsAndWritesUnshare)
{
    Chaine a("shared text");
    Chaine b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(Refs(a), 2);
    b += " more";
    EXPECT_EQ(a, "shared text") << "appending to a shared buffer leaves other holders";
    EXPECT_EQ(b, "shared text more");
    EXPECT_EQ(Refs(a), 1);
    Chaine c(a);
    c.MakeUpper();
    EXPECT_EQ(a, "shared text");
    EXPECT_EQ(c, "SHARED TEXT");
}

TEST(ChaineSharing, SelfAppendAndSelfAssign)
{
    Chaine s("ab");
    s += s;
    EXPECT_EQ(s, "abab");
    s += s.GetString() + 1;
    EXPECT_EQ(s, "ababbab");
    s = s.GetString() + 2;
    EXPECT_EQ(s, "abbab");
    Chaine& same = s;
    s = same;
    EXPECT_EQ(s, "abbab");
}

TEST(ChaineSharing, IsolateGivesAPrivateHeapBlock)
{
    Chaine a("short");
    Chaine b(a);
    b.Isolate();
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ(b.Block()->capacity & 1u, 1u);
    EXPECT_EQ(Refs(b), 1);
    EXPECT_EQ(b, "short");
}

TEST(ChaineGrowth, CapacityRule)
{
    struct Case { uint32_t oldCapacity; uint32_t request; uint32_t capacity; const char* intent; };
    const Case cases[] = {
        {64, 255, 255, "below 256 the request is exact"},
        {200, 256, 400, "from 256 on the capacity doubles"},
        {100, 256, 256 + 32768, "a request of twice the old capacity adds 32 KB"},
        {32767, 40000, 65534, "just under 32 KB it still doubles"},
        {32768, 40000, 40000 + 32768, "from 32 KB on each step adds 32 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine::GrowthCapacity(c.oldCapacity, c.request), c.capacity) << c.intent;
}

TEST(ChaineGrowth, PoolBlockReusedBelowItsCapacityOnly)
{
    Chaine s("a");
    ASSERT_EQ(s.Block()->capacity, 64u);
    const char* before = s.GetString();
    s.GetBufferSetLength(62); // length 63 still fits
    EXPECT_EQ(s.GetString(), before);
    s.GetBufferSetLength(63); // length 64 does not: reuse needs a strictly smaller length
    EXPECT_NE(s.GetString(), before);
    EXPECT_EQ(s.Block()->capacity, 64u) << "the replacement is again a pool block";
    s.GetBufferSetLength(64);
    EXPECT_EQ(s.Block()->capacity, 65u);
}

TEST(ChaineGrowth, AppendsAreAmortised)
{
    Chaine s;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        s += "piece";
        expected += "piece";
    }
    EXPECT_EQ(std::string(s.GetString()), expected);
    EXPECT_GT(s.Block()->capacity, s.Block()->length);
}

TEST(ChaineCompare, CaseFoldingOfAccentedLetters)
{
    const Chaine e("\xE9"), a("a"), z("z");
    EXPECT_LT(e.CompareNoCase(a), 0) << "folded 0xC9 is negative as a signed byte";
    EXPECT_GT(e.Compare(z), 0) << "unsigned bytes put 0xE9 after 'z'";
    EXPECT_GT(e.CompareLower(z), 0);
    EXPECT_TRUE(Chaine("\xED").EqualsNoCase("\xCD"));
    EXPECT_FALSE(Chaine("\xF0").EqualsNoCase("\xD0")) << "eth is not folded";
    EXPECT_FALSE(Chaine("\xFF").EqualsNoCase("\x9F"));
}

TEST(ChaineCompare, ThreeWayResults)
{
    struct Case { const char* a; const char* b; int compare; int noCase; };
    const Case cases[] = {
        {"abc", "abc", 0, 0}, {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
        {"abc", "ab", 1, 1},  {"ABC", "abc", -1, 0},  {"", "a", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chaine(c.a).Compare(Chaine(c.b)), c.compare) << c.a << " vs " << c.b;
        EXPECT_EQ(Chaine(c.a).CompareNoCase(Chaine(c.b)), c.noCase) << c.a << " vs " << c.b;
        EXPECT_EQ(Chaine(c.a).Compare(c.b), c.compare);
    }
    const char inner[] = {'a', 0, 'b'};
    EXPECT_NE(Chaine(inner, 3), Chaine("a")) << "counted equality sees past inner zeros";
    EXPECT_EQ(Chaine(inner, 3), "a") << "text equality stops at the zero";
}

TEST(ChaineCompare, SingleCharacterTestsAndSharing)
{
    EXPECT_TRUE(Chaine("x").IsChar('x'));
    EXPECT_FALSE(Chaine("xy").IsChar('x'));
    EXPECT_TRUE(Chaine("\xE0").IsCharNoCase('\xC0'));
    Chaine a("same"), b("same");
    EXPECT_TRUE(a.ShareIfEqual(b));
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_FALSE(a.ShareIfEqual(Chaine("other")));
}

TEST(ChaineSubstrings, Table)
{
    const Chaine s("Hello, world");
    struct Case { Chaine result; const char* expected; const char* intent; };
    const Case cases[] = {
        {s.Left(5), "Hello", "prefix"},
        {s.Left(50), "Hello, world", "longer than the text: all of it"},
        {s.Left(-5), "", "negative count"},
        {s.Mid(7), "world", "suffix"},
        {s.Mid(12), "", "start at the end"},
        {s.Mid(13), "", "start past the terminator"},
        {s.Mid(-1), "", "negative start"},
        {s.Mid(3, 2), "lo", "bounded middle"},
        {s.Mid(10, 40), "ld", "bounded by the end"},
        {s.Right(5), "world", "suffix by count"},
        {s.Right(0), "", "no characters"},
        {s.Right(99), "Hello, world", "all"},
        {s.SpanIncluding("Hel"), "Hell", "strspn"},
        {s.SpanExcluding(","), "Hello", "strcspn"},
        {s.WordFrom(7), "world", "a word to the end"},
        {s.WordFrom(0), "Hello", "a word to its separator"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.result.GetString(), c.expected) << c.intent;
    EXPECT_EQ(s.Left(50).GetString(), s.GetString()) << "a whole-text result shares the buffer";
    EXPECT_EQ(s.Mid(-1).GetString(), Chaine::EmptyString().GetString());
    EXPECT_EQ(s.Left(-5).GetString(), Chaine::EmptyString().GetString());
}

TEST(ChaineEdit, CaseReverseAndCodePages)
{
    Chaine s("\xE9t\xE9 Z\xFF");
    s.MakeUpper();
    EXPECT_STREQ(s.GetString(), "\xC9T\xC9 Z\xFF");
    s.MakeLower();
    EXPECT_STREQ(s.GetString(), "\xE9t\xE9 z\xFF");
    EXPECT_STREQ(Chaine("abc").MakeReverse().GetString(), "cba");
    EXPECT_STREQ(Chaine("\xE9").AnsiToOem().GetString(), "\x82");
    EXPECT_STREQ(Chaine("\x82").OemToAnsi().GetString(), "\xE9");
    EXPECT_STREQ(Chaine("a\x80z").ToCodePage(850).GetString(), "a z") << "the euro has no OEM byte";
}

TEST(ChaineEdit, AssignmentForms)
{
    Chaine s;
    s.SetBytes("abcdef", 3);
    EXPECT_STREQ(s.GetString(), "abc");
    s.AssignN("xyz", 2);
    EXPECT_STREQ(s.GetString(), "xy");
    s.AssignN("x\0yz", 4);
    EXPECT_STREQ(s.GetString(), "x");
    s.AssignN("", 4);
    EXPECT_TRUE(s.IsSharedEmpty());
    s = "text";
    s.Empty();
    EXPECT_TRUE(s.IsSharedEmpty());
}

TEST(ChaineEdit, ConcatenationAndLists)
{
    EXPECT_STREQ((Chaine("ab") + Chaine("cd")).GetString(), "abcd");
    EXPECT_STREQ((Chaine("ab") + 'c').GetString(), "abc");
    EXPECT_STREQ(('c' + Chaine("ab")).GetString(), "cab");
    const Chaine base("same");
    EXPECT_EQ((base + static_cast<const char*>(nullptr)).GetString(), base.GetString());
    EXPECT_EQ((base + '\0').GetString(), base.GetString());
    Chaine list;
    list.AppendWithSeparator(", ", Chaine("a"));
    list.AppendWithSeparator(", ", Chaine("b"));
    list.AppendWithSeparatorChar(';', Chaine("c"));
    EXPECT_STREQ(list.GetString(), "a, b;c");
}

TEST(ChaineBuffer, GetAndReleaseBuffer)
{
    Chaine s("ab");
    char* p = s.GetBuffer(10);
    EXPECT_EQ(s.GetLength(), 10);
    std::strcpy(p, "written");
    s.ReleaseBuffer();
    EXPECT_STREQ(s.GetString(), "written");
    EXPECT_EQ(s.GetLength(), 7);
    s.GetBuffer(2);
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s.GetString(), "wri");
    s.ReleaseBuffer(0);
    EXPECT_TRUE(s.IsSharedEmpty());
}

TEST(ChaineBuffer, CopyToBufferAndField)
{
    struct Case { const char* text; int size; bool field; const char* expected; int expectedLen; };
    const Case cases[] = {
        {"abc", 6, false, "abc\0\0\0", 6},
        {"abcdef", 4, false, "abc\0", 4},
        {"abcdef", 4, true, "abcd", 4},
        {"ab", 4, true, "ab\0\0", 4},
    };
    for (const Case& c : cases) {
        char out[8];
        std::memset(out, 'X', sizeof out);
        if (c.field)
            Chaine(c.text).CopyToField(out, c.size);
        else
            Chaine(c.text).CopyToBuffer(out, c.size);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.expectedLen)),
                  std::string(c.expected, static_cast<std::size_t>(c.expectedLen)));
        EXPECT_EQ(out[c.size], 'X') << "nothing written past the size";
    }
}

TEST(ChaineArchive, LengthPrefixes)
{
    struct Case { int count; std::vector<uint8_t> prefix; };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const Chaine s('q', c.count);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << s;
        }
        const auto& bytes = file.Bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<std::size_t>(c.count)) << c.count;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.count;

        file.Seek(0, CFile::begin);
        CArchive in(&file, CArchive::load);
        Chaine back("old");
        in >> back;
        EXPECT_EQ(back, s) << c.count;
    }
}

TEST(ChaineArchive, FailuresRaiseTheirCause)
{
    CMemFile file;
    CArchive loading(&file, CArchive::load);
    try {
        loading << Chaine("x");
        FAIL() << "writing into a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    CArchive storing(&file, CArchive::store);
    Chaine s;
    try {
        storing >> s;
        FAIL() << "reading from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    const uint8_t truncated[] = {0x05, 'a', 'b'};
    CMemFile shortFile(truncated, sizeof truncated);
    CArchive in(&shortFile, CArchive::load);
    try {
        in >> s;
        FAIL() << "a count beyond the data";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    CMemFile hugeFile(huge, sizeof huge);
    CArchive hugeIn(&hugeFile, CArchive::load);
    EXPECT_THROW(hugeIn >> s, CArchiveException) << "a 2 GB count fails before allocating";
}

TEST(ChaineThreads, EightThreadsShareAndCopyOneString)
{
    const Chaine shared("a text shared by every thread, long enough for the heap: ............");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 20000; ++i) {
                Chaine copy(shared);
                Chaine other = copy;
                if (i % 64 == t)
                    other += "x";
                ASSERT_EQ(copy.GetString()[0], 'a');
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(Refs(shared), 1);
}

TEST(ChaineThreads, PoolBlocksCrossThreads)
{
    std::vector<Chaine> made(4000);
    std::thread producer([&made] {
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = Chaine("short") + Chaine('x', static_cast<int>(i % 50));
    });
    producer.join();
    std::vector<std::thread> releasers;
    for (int t = 0; t < 4; ++t)
        releasers.emplace_back([&made, t] {
            for (std::size_t i = static_cast<std::size_t>(t); i < made.size(); i += 4)
                made[i].Empty();
        });
    for (auto& th : releasers)
        th.join();
    for (const Chaine& s : made)
        EXPECT_TRUE(s.IsEmpty());
}

TEST(ChaineGrowth, LengthsBeyondAnIntAreRefused)
{
    // A block length of 2^31 would make GetLength wrap negative.
    EXPECT_THROW(Chaine('x', 0x7FFFFFFF), std::bad_alloc);
    Chaine s("ab");
    EXPECT_THROW(s.PadRight(0x7FFFFFFF), std::bad_alloc);
    EXPECT_STREQ(s.GetString(), "ab") << "a refused edit leaves the string";
    EXPECT_THROW(s.GetBufferSetLength(0x7FFFFFFF), std::bad_alloc);
    EXPECT_STREQ(s.GetString(), "ab");
}

TEST(ChainePrinter, FailuresShowEveryByteOfTheText)
{
    EXPECT_EQ(::testing::PrintToString(Chaine("d\xE9j\xE0 \"vu\"")), "\"d\\xE9j\\xE0 \\\"vu\\\"\"");
    const char inner[] = {'a', 0, 'b'};
    EXPECT_EQ(::testing::PrintToString(Chaine(inner, 3)), "\"a\\x00b\"") << "past an inner zero";
    EXPECT_EQ(::testing::PrintToString(Chaine()), "\"\"");
}
