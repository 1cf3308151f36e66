#include <gtest/gtest.h>

#include "platform/win/Resources.h"
#include "platform/win/StringBlock.h"

namespace {

std::vector<uint8_t> Bytes(uint8_t tag) { return {tag}; }

uint8_t Tag(const win::ResourceData* found) { return found ? found->bytes[0] : 0; }

} // namespace

TEST(ResourceModule, FindsByTypeNameAndExactLanguage)
{
    win::ResourceModule m("test");
    m.Add(win::RT_STRING, 10, 1036, Bytes(1));
    m.Add(win::RT_STRING, 10, 2055, Bytes(2));
    EXPECT_EQ(Tag(m.Find(win::RT_STRING, 10, 2055)), 2);
    EXPECT_EQ(m.Find(win::RT_STRING, 10, 1031), nullptr);
    EXPECT_EQ(m.Find(win::RT_STRING, 11, 1036), nullptr);
    EXPECT_EQ(m.Find(5, 10, 1036), nullptr);
    EXPECT_EQ(m.Languages(win::RT_STRING, 10), (std::vector<win::LANGID>{1036, 2055}));
}

TEST(ResourceModule, DefaultSearchOrder)
{
    win::SetThreadLocale(2055);
    win::ResourceModule m("test");
    m.Add(win::RT_STRING, 1, 1036, Bytes(1));
    EXPECT_EQ(Tag(m.FindDefault(win::RT_STRING, 1)), 1) << "any language rather than nothing";
    m.Add(win::RT_STRING, 1, 1033, Bytes(3));
    EXPECT_EQ(Tag(m.FindDefault(win::RT_STRING, 1)), 3) << "US English before any other";
    m.Add(win::RT_STRING, 1, 2055, Bytes(2));
    EXPECT_EQ(Tag(m.FindDefault(win::RT_STRING, 1)), 2) << "the thread's language first";
    m.Add(win::RT_STRING, 1, 0, Bytes(9));
    EXPECT_EQ(Tag(m.FindDefault(win::RT_STRING, 1)), 9) << "neutral before all";
    EXPECT_EQ(m.FindDefault(win::RT_STRING, 2), nullptr);
    win::SetThreadLocale(win::GetUserDefaultLCID());
}

TEST(ResourceModule, StringBlockLayout)
{
    std::array<std::u16string, 16> strings;
    strings[1] = u"ab";
    const std::vector<uint8_t> block = win::BuildStringBlock(strings);
    ASSERT_EQ(block.size(), 16u * 2 + 4);
    EXPECT_EQ(block[0], 0) << "entry 0 is empty";
    EXPECT_EQ(block[2], 2) << "entry 1 counts two characters";
    EXPECT_EQ(block[4], 'a');
    EXPECT_EQ(block[6], 'b');
}

TEST(ResourceModule, ChainPrefersTheExecutable)
{
    const uint16_t block = (64012 >> 4) + 1;
    EXPECT_EQ(win::FindResourceHandle(block, win::RT_STRING), win::EngineModule());
    win::ResourceModule host("host");
    host.Add(win::RT_STRING, block, 1036, Bytes(1));
    win::SetMainModule(&host);
    EXPECT_EQ(win::FindResourceHandle(block, win::RT_STRING), &host);
    EXPECT_EQ(win::FindResourceHandle(7, win::RT_STRING), &host) << "nobody holds it: the executable";
    win::SetMainModule(nullptr);
    EXPECT_NE(win::MainModule(), &host);
}
