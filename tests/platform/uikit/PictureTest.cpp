#include "platform/uikit/Picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/play/CairoContext.h"
#include "platform/win/Resources.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

struct Expected {
    uint16_t id;
    int32_t width, height;
};

const Expected kIcons[] = {
    {536, 91, 36}, {537, 98, 30}, {15000, 16, 16}, {15001, 16, 16}, {15016, 16, 16}, {15018, 16, 16},
    {15012, 16, 16}, {15021, 32, 32}, {15034, 32, 32}, {15037, 32, 32}, {15035, 32, 32}, {15036, 32, 32},
    {15039, 8, 8}, {15040, 8, 8},
};

TEST(PictureTest, IconsAndCursorsHaveTheirSizesAndNoLanguage)
{
    gdi::ImageContext sheet(420, 160, 96);
    int32_t x = 4, y = 4;
    for (const Expected& e : kIcons) {
        win::PictureTemplate p;
        ASSERT_TRUE(ui::LoadIcon(e.id, p)) << e.id;
        EXPECT_EQ(p.width, e.width) << e.id;
        EXPECT_EQ(p.height, e.height) << e.id;
        EXPECT_FALSE(p.shapes.empty()) << e.id;
        EXPECT_EQ(win::EngineModule()->Languages(win::RT_GROUP_ICON, e.id), std::vector<win::LANGID>{0}) << e.id;
        if (x + p.width > 416) {
            x = 4;
            y += 40;
        }
        ui::DrawPicture(sheet, p, x, y);
        x += p.width + 6;
    }
    int32_t cx = 4;
    for (const uint16_t id : {uint16_t{1157}, uint16_t{1158}}) {
        win::PictureTemplate p;
        ASSERT_TRUE(ui::LoadCursor(id, p)) << id;
        EXPECT_TRUE(p.cursor);
        EXPECT_EQ(p.width, 32);
        EXPECT_EQ(p.hotspotX, 12) << "the hot spot is the lens's centre";
        ui::DrawPicture(sheet, p, cx, 100, 48, 48);
        cx += 56;
    }
    win::PictureTemplate none;
    EXPECT_FALSE(ui::LoadIcon(1157, none)) << "a cursor is no icon";
    EXPECT_TRUE(sheet.WritePng(LookPath("icons-and-cursors")));
}

TEST(PictureTest, TextResourcesHoldTheirTables)
{
    const win::ResourceData* countries = win::EngineModule()->Find(win::RT_TXT, 1, 0);
    ASSERT_NE(countries, nullptr);
    const std::string text(reinterpret_cast<const char*>(countries->bytes), countries->size);
    EXPECT_NE(text.find("CH=756,CHE,\"Suisse\",+41"), std::string::npos);
    EXPECT_NE(text.find("\"\xC9tats-Unis\""), std::string::npos) << "code page 1252";
    EXPECT_EQ(win::EngineModule()->Languages(win::RT_TXT, 2), (std::vector<win::LANGID>{1036, 2055}));
    const win::ResourceData* fr = win::EngineModule()->Find(win::RT_TXT, 2, 1036);
    const win::ResourceData* de = win::EngineModule()->Find(win::RT_TXT, 2, 2055);
    ASSERT_TRUE(fr && de);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fr->bytes), fr->size),
              std::string(reinterpret_cast<const char*>(de->bytes), de->size))
        << "the civilities are identical in both languages";
}

} // namespace
