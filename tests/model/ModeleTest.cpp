#include <gtest/gtest.h>

#include <memory>

#include "foundation/collections/EWordCounter.h"
#include "model/document/Modele.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/gdi/DisplayInfo.h"
#include "platform/win/Locale.h"

namespace {

std::unique_ptr<Section> NamedSection(const char* name)
{
    auto section = std::make_unique<Section>();
    section->name = name;
    return section;
}

// Puts the machine's default locales for the life of the fixture.
class UserLocale {
public:
    UserLocale(win::LCID user) : m_user(win::GetUserDefaultLCID()), m_system(win::GetSystemDefaultLCID())
    {
        win::SetDefaultLocales(user, m_system);
    }
    ~UserLocale() { win::SetDefaultLocales(m_user, m_system); }

private:
    win::LCID m_user;
    win::LCID m_system;
};

TEST(ModeleDefaults, NewModelTakesUserPaperLanguageAndScreenResolution)
{
    struct Case {
        win::LCID user;
        uint16_t paper;
        const char* intent;
    } cases[] = {
        {1033, 1, "a Letter locale gives Letter"},
        {1036, 9, "an A4 locale gives A4"},
        {2055, 9, "Swiss German prints on A4"},
    };
    const gdi::Resolution screen = gdi::DisplayResolution();
    for (const Case& c : cases) {
        UserLocale locale(c.user);
        const Modele m;
        EXPECT_EQ(m.paperCode, c.paper) << c.intent;
        EXPECT_EQ(m.language, c.user) << c.intent;
        EXPECT_EQ(m.orientation, Modele::kPortrait);
        EXPECT_EQ(m.canDelete, 1u);
        EXPECT_EQ(m.canModify, 1u);
        EXPECT_EQ(m.adjustSize, 1u);
        EXPECT_EQ(m.resolutionX, static_cast<uint32_t>(screen.x));
        EXPECT_EQ(m.resolutionY, static_cast<uint32_t>(screen.y));
        ASSERT_TRUE(m.pageSheet && m.wallSheet);
        EXPECT_TRUE(m.pageSheet->sections.IsEmpty() && m.wallSheet->sections.IsEmpty());
        EXPECT_EQ(m.GetLoadBufferSize(), 1024u);
        EXPECT_TRUE(m.printVars.IsEmpty());
        EXPECT_EQ(m.sortAttribute.Action(), CPrintSortAttribute::NoCondition);
    }
}

TEST(ModeleDefaults, SectionStartsPrintedWithItsValue)
{
    const Section s(7);
    EXPECT_EQ(s.value, 7u);
    EXPECT_EQ(s.printed, 1);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.pageBreak, 0);
    EXPECT_EQ(s.linkIndex, 0);
}

TEST(ModeleDefaults, PageSizeIsWidthThenHeight)
{
    Modele m;
    m.pageWidth = 794;
    m.pageHeight = 1123;
    EXPECT_EQ(m.GetPageSize(), std::make_pair(794u, 1123u));
}

class PageSections : public ::testing::Test {
protected:
    void Sections(int n)
    {
        for (int i = 0; i < n; ++i)
            model.pageSheet->sections.Add(std::make_unique<Section>(i));
    }
    Modele model;
};

TEST_F(PageSections, KindsByPositionOnSevenSections)
{
    Sections(7);
    struct Case {
        nuvprnSection kind;
        int withFlag;
        int withoutFlag;
        const char* intent;
    } cases[] = {
        {1, 0, 0, "kind 1 is always the first section"},
        {2, 1, 0, "kind 2 has its own section only with the flag"},
        {3, 2, 0, "kind 3 likewise"},
        {4, 6, 6, "kind 4 is always the last section"},
        {5, 5, 6, "kind 5 is the last but one with the flag"},
        {6, 4, 6, "kind 6 is the last but two with the flag"},
        {0, -1, -1, "no kind 0"},
        {7, -1, -1, "no kind 7"},
    };
    for (const Case& c : cases) {
        model.pageSectionFlag = 1;
        EXPECT_EQ(model.PageSectionIndex(c.kind), c.withFlag) << c.intent;
        model.pageSectionFlag = 0;
        EXPECT_EQ(model.PageSectionIndex(c.kind), c.withoutFlag) << c.intent;
    }
}

TEST_F(PageSections, ShortSheetGivesNoSectionItLacks)
{
    Sections(2);
    model.pageSectionFlag = 1;
    EXPECT_EQ(model.PageSectionIndex(2), 1);
    EXPECT_EQ(model.PageSectionIndex(3), -1) << "a third section does not exist";
    EXPECT_EQ(model.PageSectionIndex(5), 0);
    EXPECT_EQ(model.PageSectionIndex(6), -1) << "the last but two would be before the first";
    model.pageSectionFlag = 0;
    EXPECT_EQ(model.PageSectionIndex(3), 0);
}

TEST_F(PageSections, EmptySheetHasNoPageSection)
{
    for (nuvprnSection kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(model.PageSectionIndex(kind), -1) << kind;
}

TEST(ModeleLookUps, SectionsByNameWithoutCase)
{
    Modele m;
    m.pageSheet->sections.Add(NamedSection("Header"));
    m.pageSheet->sections.Add(nullptr);
    m.pageSheet->sections.Add(NamedSection("Body"));
    m.pageSheet->sections.Add(NamedSection("BODY"));
    m.wallSheet->sections.Add(NamedSection("Wall"));
    m.wallSheet->sections.Add(NamedSection("Wall2"));
    m.wallSheet->sections.Add(NamedSection("body"));
    struct Case {
        const char* name;
        int index;
        const char* intent;
    } cases[] = {
        {"body", 2, "a name in both sheets gives the page sheet's first match"},
        {"wall2", 1, "a name only in the wall sheet gives its wall index"},
        {"Footer", -1, "absent from both"},
        {"", -1, "the empty name matches no named section"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.FindSectionIndex(c.name), c.index) << c.intent;

    int index = 99;
    Section* section = nullptr;
    EXPECT_TRUE(m.pageSheet->FindSection("HEADER", index, section));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(section, m.pageSheet->sections[0]);
    EXPECT_FALSE(m.wallSheet->FindSection("Header", index, section));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(section, nullptr);
    EXPECT_EQ(Feuille().FindSectionIndex("Body"), -1) << "an empty sheet";
}

TEST(ModeleLookUps, HasFieldReadsTheIndexFlags)
{
    Section s;
    s.fieldIndex[static_cast<unsigned>(s.fieldIndex.Find("Client.Name", kFindOrAdd))].value = true;
    s.fieldIndex[static_cast<unsigned>(s.fieldIndex.Find("Client.City", kFindOrAdd))].value = false;
    struct Case {
        const char* name;
        bool flaggedOnly;
        bool has;
        const char* intent;
    } cases[] = {
        {"client.name", false, true, "names are compared without case"},
        {"Client.Name", true, true, "a flagged entry when flagged entries are asked for"},
        {"Client.City", false, true, "any entry counts when flags do not matter"},
        {"Client.City", true, false, "an entry with its flag cleared is not flagged"},
        {"Client.Zip", false, false, "a name the index lacks"},
        {"Client.Zip", true, false, "a name the index lacks, flagged asked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.HasField(c.name, c.flaggedOnly), c.has) << c.intent;
}

TEST(ModeleFields, CollectsEveryUseInBothSheets)
{
    Modele m;
    auto body = NamedSection("Body");
    auto total = std::make_unique<ObjLocText>();
    total->text = "Total: ${Invoice.Amount} / ${Invoice.Amount}";
    body->objects.Add(std::move(total));
    auto field = std::make_unique<ObjLocChamp>();
    field->fieldName = "Client.Name";
    field->text = "${Other}";
    body->objects.Add(std::move(field));
    body->objects.Add(std::make_unique<ObjLocRect>());
    m.pageSheet->sections.Add(std::move(body));
    m.pageSheet->globals.Add(std::make_unique<ObjGlobRect>());
    auto wall = NamedSection("Wall");
    auto wallText = std::make_unique<ObjLocText>();
    wallText->text = "${Client.Name}${invoice.amount}";
    wall->objects.Add(std::move(wallText));
    m.wallSheet->sections.Add(std::move(wall));

    EWordCounter counter;
    m.CollectFields(counter);
    EXPECT_EQ(counter.HitsOf("Invoice.Amount"), 2u);
    EXPECT_EQ(counter.HitsOf("invoice.amount"), 1u) << "the counter keeps case";
    EXPECT_EQ(counter.HitsOf("Client.Name"), 2u) << "the field object's name and a reference in the wall sheet";
    EXPECT_EQ(counter.HitsOf("Other"), 0u) << "a field object's text is not scanned";
    EXPECT_EQ(counter.Size(), 3u);
}

// An object that notes how many objects its array still held when it was deleted.
struct Witness : ObjLocBase {
    Witness(const ObjLocArray& array, int& seen) : array(array), seen(seen) {}
    ~Witness() override { seen = static_cast<int>(array.Size()); }
    const ObjLocArray& array;
    int& seen;
};

TEST(ModeleOwnership, RemovedObjectLeavesItsArrayBeforeDeletion)
{
    ObjLocArray objects;
    int seen = -1;
    objects.Add(std::make_unique<Witness>(objects, seen));
    objects.Add(std::make_unique<ObjLocLine>());
    objects.RemoveAt(0);
    EXPECT_EQ(seen, 1) << "the array no longer listed the object when its destructor ran";
    EXPECT_EQ(objects.Size(), 1u);
    EXPECT_EQ(objects[0]->GetKind(), kKindLocLine);

    objects.Add(std::make_unique<Witness>(objects, seen));
    objects.RemoveAll();
    EXPECT_EQ(seen, 0);
}

} // namespace
