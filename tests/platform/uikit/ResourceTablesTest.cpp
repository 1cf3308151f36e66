#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/uikit/Dialog.h"
#include "platform/win/Resources.h"
#include "platform/win/ResourceScript.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

using ui::LoadResourceString;

std::vector<uint16_t> Range(uint16_t first, uint16_t last)
{
    std::vector<uint16_t> ids;
    for (uint32_t id = first; id <= last; ++id)
        ids.push_back(static_cast<uint16_t>(id));
    return ids;
}

// Every string id that the preview and dialogs quote or list.
std::vector<uint16_t> InterfaceStringIds()
{
    std::vector<uint16_t> ids = Range(1536, 1560);
    for (const uint16_t id : {1582, 1583, 1584, 15006, 15007, 15008, 15010, 15014, 15015, 15016, 15017, 15027, 15029,
                              15030, 15031, 15032, 15033, 15034, 15035, 15036, 15037, 15044, 15045, 15050, 15051, 15052,
                              15054, 15055, 15056, 15057, 15059, 15069, 15070, 15504, 15524, 15525, 15526, 15537, 15538,
                              15540, 15545, 15546, 15547, 15548, 15549, 15550, 15551, 15552, 57608})
        ids.push_back(id);
    for (const auto& [first, last] : std::vector<std::pair<uint16_t, uint16_t>>{
             {15061, 15067}, {15505, 15513}, {15517, 15523}, {15529, 15535}, {15553, 15562}, {15709, 15718}, {64013, 64022}})
        for (const uint16_t id : Range(first, last))
            ids.push_back(id);
    return ids;
}

// The ids whose text is French in both tables.
std::set<uint16_t> FrenchInBoth()
{
    std::set<uint16_t> ids{15016, 15032, 15036, 15037, 15069, 15070, 15547};
    for (const auto& [first, last] : std::vector<std::pair<uint16_t, uint16_t>>{
             {15061, 15067}, {15517, 15521}, {15553, 15562}, {64013, 64022}})
        for (const uint16_t id : Range(first, last))
            ids.insert(id);
    return ids;
}

std::string In(uint16_t language, uint16_t id)
{
    ScopedThreadLanguage thread(language);
    return LoadResourceString(id);
}

TEST(ResourceTablesTest, EveryInterfaceStringLoadsInBothLanguagesWithTheFrenchInBothRule)
{
    const std::set<uint16_t> french = FrenchInBoth();
    for (const uint16_t id : InterfaceStringIds()) {
        const std::string fr = In(1036, id), de = In(2055, id);
        EXPECT_FALSE(fr.empty()) << id;
        EXPECT_FALSE(de.empty()) << id;
        if (french.count(id)) {
            EXPECT_EQ(fr, de) << id << " stays French";
        }
        for (const win::LANGID language : {win::LANGID{1036}, win::LANGID{2055}})
            EXPECT_NE(win::EngineModule()->Find(win::RT_STRING, static_cast<uint16_t>((id >> 4) + 1), language), nullptr)
                << id << " has its own block in " << language;
    }
}

TEST(ResourceTablesTest, QuotedTextsAreExact)
{
    struct Case {
        uint16_t id;
        const char* french;
        const char* german; // null: as French
    } cases[] = {
        {15524, "Page %d sur %d", "Seite %d von %d"},
        {15036, "Impossible d'exporter des fichiers dans ce format !", nullptr},
        {15037, "Impossible de supprimer le fichier existant !", nullptr},
        {15008, "Il n'y a rien \xE0 imprimer !", "Es gibt nichts zu drucken!"},
        {15030,
         "L'imprimante de type \"PDF\" n'est pas une imprimante permettant de g\xE9n\xE9rer des documents au format "
         "demand\xE9 depuis ce logiciel !\n\nVous pouvez la modifier depuis le menu de configuration des impressions.",
         nullptr},
        {15035, "Nom|Imprimante", "Name|Drucker"},
        {15055, "Fichiers Metafile (*.emf)|*.emf|Tous les fichiers (*.*)|*.*||", nullptr},
        {15511, "Zoom Page enti\xE8re", nullptr},
        {15553, "Enreg&istrer", "Enreg&istrer"},
        {1584, "<Plusieurs imprimantes>", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(In(1036, c.id), c.french) << c.id;
        if (c.german) {
            EXPECT_EQ(In(2055, c.id), c.german) << c.id;
        }
    }
    EXPECT_EQ(In(1036, 15512), std::string(31, ' ')) << "the page indicator's width in French";
    EXPECT_EQ(In(2055, 15512), " ") << "and in Swiss German";
}

TEST(ResourceTablesTest, ALanguageWithoutTableFallsBackToTheFirstTable)
{
    EXPECT_EQ(In(1033, 15524), "Page %d sur %d");
    EXPECT_EQ(In(1031, 15524), "Page %d sur %d") << "German of Germany is not Swiss German";
}

TEST(ResourceTablesTest, DialogsMenusAndAcceleratorsHaveTheirLanguages)
{
    const std::vector<win::LANGID> both{1036, 2055};
    struct Dialog {
        uint16_t id;
        const char* french;
        bool frenchInBoth;
    } dialogs[] = {
        {106, "Excel", true},
        {15000, "Bienvenue dans l'assistant de calage.", false},
        {15002, "Aller \xE0 la page...", false},
        {15004, "Impression", false},
        {15020, "Configurer les imprimantes", false},
        {15041, "Options de d\xE9pannage pour %s", false},
        {15049, "Infos sur la page affich\xE9" "e", false},
        {15050, "Mesure du r\xE9sultat", false},
        {15051, "Test du r\xE9glage", false},
        {15052, "Options diverses", false},
        {15053, "RTF", true},
        {15054, "Jpeg", true},
    };
    for (const Dialog& d : dialogs) {
        EXPECT_EQ(win::EngineModule()->Languages(win::RT_DIALOG, d.id), both) << d.id;
        win::DialogTemplate fr, de;
        {
            ScopedThreadLanguage thread(1036);
            ASSERT_TRUE(ui::LoadDialogTemplate(d.id, fr)) << d.id;
        }
        {
            ScopedThreadLanguage thread(2055);
            ASSERT_TRUE(ui::LoadDialogTemplate(d.id, de)) << d.id;
        }
        EXPECT_EQ(fr.title, d.french) << d.id;
        EXPECT_EQ(fr.title == de.title, d.frenchInBoth) << d.id << ": " << de.title;
    }
    for (const uint16_t menu : {15013, 15060, 15038})
        EXPECT_EQ(win::EngineModule()->Languages(win::RT_MENU, menu), both) << menu;
    EXPECT_EQ(win::EngineModule()->Languages(win::RT_ACCELERATOR, 15012), std::vector<win::LANGID>{0})
        << "the accelerator table has no language";
}

struct Refused {
    const char* intent;
    const char* script;
    const char* error;
};

const Refused kRefused[] = {
    {"a dialog without end", "dialog 1 \"t\" 0 0 10 10\n  button 1 \"OK\" 0 0 5 5\n", "missing 'end'"},
    {"a control without rectangle", "dialog 1 \"t\" 0 0 10 10\n  button 1 \"OK\" 0 0\nend\n", "KIND ID"},
    {"an id out of range", "menu 70000\nend\n", "expected: menu ID"},
    {"an unterminated text", "menu 1\n  item 2 \"Ouvrir\nend\n", "unterminated text"},
    {"an unknown modifier", "accelerators 1\n  key 0x28 hyper 59650\nend\n", "unknown key modifier"},
    {"an unknown definition", "toolbar 1\nend\n", "unknown definition"},
};

TEST(ResourceTablesTest, TheScriptParserRefusesMalformedDefinitions)
{
    for (const Refused& r : kRefused) {
        win::ResourceScript script;
        std::string error;
        EXPECT_FALSE(win::ParseResourceScript(r.script, script, error)) << r.intent;
        EXPECT_NE(error.find(r.error), std::string::npos) << r.intent << ": " << error;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << r.intent << ": the line is named";
    }
}

} // namespace
