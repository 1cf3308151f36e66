#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/Modele.h"
#include "model/library/UpdateModele.h"
#include "model/plan/CZTPlan.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A local object that counts its deletions.
class CountedObject : public ObjLocLine {
public:
    explicit CountedObject(int& deleted) : m_deleted(deleted) {}
    ~CountedObject() override { ++m_deleted; }

private:
    int& m_deleted;
};

struct SectionSpec {
    const char* name;
    uint16_t height;
};

// A page sheet of the given sections, with the identity section map.
std::unique_ptr<Modele> MakeModel(const char* family, const std::vector<SectionSpec>& sections)
{
    auto model = std::make_unique<Modele>();
    model->family = family;
    for (unsigned i = 0; i < sections.size(); ++i) {
        auto section = std::make_unique<Section>(i);
        section->name = sections[i].name;
        section->height = sections[i].height;
        section->printed = 1;
        model->pageSheet->sections.Add(std::move(section));
        model->sectionMap.Add(static_cast<int32_t>(i));
    }
    return model;
}

void AddGlobal(Modele& model, uint16_t first, uint16_t last)
{
    auto object = std::make_unique<ObjGlobRect>();
    object->firstSection = first;
    object->lastSection = last;
    model.pageSheet->globals.Add(std::move(object));
}

std::vector<std::string> Names(const Modele& model)
{
    std::vector<std::string> names;
    for (const auto& section : model.pageSheet->sections)
        names.emplace_back(section ? section->name.GetString() : "(null)");
    return names;
}

std::vector<int32_t> Map(const Modele& model)
{
    std::vector<int32_t> map;
    for (unsigned i = 0; i < model.sectionMap.Size(); ++i)
        map.push_back(model.sectionMap.GetAt(i));
    return map;
}

std::vector<std::pair<int, int>> Spans(const Modele& model)
{
    std::vector<std::pair<int, int>> spans;
    for (const auto& object : model.pageSheet->globals)
        spans.emplace_back(object->firstSection, object->lastSection);
    return spans;
}

class UpdateModeleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("plan.rvq", "{Factures\n> A\n> B\n}\n{Vide\n}\n");
        ASSERT_TRUE(plan.Read(folder.Windows().c_str()));
    }

    ScratchFolder folder;
    CZTPlan plan;
};

TEST_F(UpdateModeleTest, BodyFollowsThePlan)
{
    auto model = MakeModel("factures", {{"PH0", 10}, {"PH1", 11}, {"PH2", 12}, {"B", 20}, {"X", 30}, {"A", 40},
                                        {"PF0", 13}, {"PF1", 14}, {"PF2", 15}});
    int deleted = 0;
    model->pageSheet->sections[4]->objects.Add(std::make_unique<CountedObject>(deleted));
    model->pageSheet->sections[5]->objects.Add(std::make_unique<CountedObject>(deleted));
    AddGlobal(*model, 4, 8); // from X to the last section: dropped with X
    AddGlobal(*model, 5, 3); // from A to B: follows both
    AddGlobal(*model, 0, 8); // the whole page
    AddGlobal(*model, 2, 9); // ends past the old sheet: dropped

    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "A", "B", "PF0", "PF1", "PF2"}));
    EXPECT_EQ(deleted, 1) << "X's object goes with X, A's stays";
    EXPECT_EQ(model->pageSheet->sections[3]->objects.Size(), 1u);
    EXPECT_EQ(Spans(*model), (std::vector<std::pair<int, int>>{{3, 4}, {0, 7}}));
    EXPECT_EQ(Map(*model), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Positions run as the sum of the heights placed before; values are the new indexes.
    const uint16_t heights[] = {10, 11, 12, 40, 20, 13, 14, 15};
    uint32_t position = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const Section* section = model->pageSheet->sections[i];
        EXPECT_EQ(section->value, i);
        EXPECT_EQ(section->height, heights[i]);
        EXPECT_EQ(section->word2, position) << i;
        position += heights[i];
    }
    EXPECT_EQ(model->pageHeight, position);
}

TEST_F(UpdateModeleTest, MissingSectionIsCreatedHidden)
{
    auto model = MakeModel("Factures", {{"PH0", 10}, {"PH1", 10}, {"PH2", 10}, {"a", 50}, {"PF0", 10}, {"PF1", 10},
                                        {"PF2", 10}});
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "a", "B", "PF0", "PF1", "PF2"}));
    const Section* created = model->pageSheet->sections[4];
    EXPECT_EQ(created->height, 24);
    EXPECT_EQ(created->word1, 24);
    EXPECT_EQ(created->word2, 80);
    EXPECT_EQ(created->printed, 0);
    EXPECT_EQ(created->pageBreak, 0);
    EXPECT_EQ(created->value, 4u);
    EXPECT_TRUE(created->objects.IsEmpty());
    EXPECT_EQ(model->pageHeight, 10u * 6 + 50 + 24);
}

TEST_F(UpdateModeleTest, FirstOfTwoSectionsOfOneNameWins)
{
    auto model = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"b", 5}, {"B", 7}, {"A", 9},
                                        {"PF0", 1}, {"PF1", 1}, {"PF2", 1}});
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "A", "b", "PF0", "PF1", "PF2"}));
    EXPECT_EQ(model->pageSheet->sections[4]->height, 5);
}

TEST_F(UpdateModeleTest, FamilyWithoutPlanSectionsKeepsThePageSections)
{
    auto model = MakeModel("Vide", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"A", 5}, {"B", 7}, {"PF0", 1},
                                    {"PF1", 1}, {"PF2", 1}});
    AddGlobal(*model, 3, 7);
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "PF0", "PF1", "PF2"}));
    EXPECT_TRUE(model->pageSheet->globals.IsEmpty());
    EXPECT_EQ(model->pageHeight, 6u);
}

TEST_F(UpdateModeleTest, FamilyThePlanDoesNotKnowKeepsItsSections)
{
    // A missing or older plan must not strip a model of its body.
    CZTPlan empty;
    for (const CZTPlan* p : {&plan, &empty}) {
        auto model = MakeModel("Absente", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"A", 5}, {"B", 7}, {"PF0", 1},
                                           {"PF1", 1}, {"PF2", 1}});
        AddGlobal(*model, 3, 7);
        ASSERT_TRUE(UpdateModele(model.get(), *p));
        EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "A", "B", "PF0", "PF1", "PF2"}));
        EXPECT_EQ(model->pageSheet->globals.Size(), 1u);
    }
}

TEST_F(UpdateModeleTest, SectionMapFollowsTheSections)
{
    auto model = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"B", 1}, {"X", 1}, {"A", 1},
                                        {"PF0", 1}, {"PF1", 1}, {"PF2", 1}});
    model->sectionMap.SetAt(5, 3);  // A is played as B
    model->sectionMap.SetAt(3, 4);  // B is played as X, which goes
    model->sectionMap.SetAt(1, 99); // names no section
    model->sectionMap.SetAt(2, -1); // names no section
    model->sectionMap.SetAt(8, 0);  // the last page section is played as the first
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Map(*model), (std::vector<int32_t>{0, 1, 2, 4, 4, 5, 6, 0}));
}

TEST_F(UpdateModeleTest, ShortMapCountsAsTheIdentity)
{
    auto model = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"B", 1}, {"A", 1}, {"PF0", 1},
                                        {"PF1", 1}, {"PF2", 1}});
    model->sectionMap.Free();
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Map(*model), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(UpdateModeleTest, TrailingPageSectionIsNeverTakenForTheBody)
{
    auto model = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"A", 1}, {"B", 2}, {"PF1", 3},
                                        {"PF2", 4}});
    ASSERT_TRUE(UpdateModele(model.get(), plan));
    EXPECT_EQ(Names(*model), (std::vector<std::string>{"PH0", "PH1", "PH2", "A", "B", "B", "PF1", "PF2"}));
    EXPECT_EQ(model->pageSheet->sections[4]->height, 24) << "the body's B is a new section";
    EXPECT_EQ(model->pageSheet->sections[5]->height, 2) << "the page section B stays in its place";
    EXPECT_EQ(Map(*model).size(), model->pageSheet->sections.Size());
}

TEST_F(UpdateModeleTest, ModelsLeftAsTheyAre)
{
    // A label model is not aligned, whatever its sections.
    auto label = MakeModel("Factures", {{"X", 1}});
    label->labelFlag = 1;
    EXPECT_TRUE(UpdateModele(label.get(), plan));
    EXPECT_EQ(Names(*label), std::vector<std::string>{"X"});

    // Too few sections, or an empty slot: the load fails and the model is untouched.
    auto shortModel = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"PF0", 1}, {"PF1", 1}});
    AddGlobal(*shortModel, 0, 4);
    EXPECT_FALSE(UpdateModele(shortModel.get(), plan));
    EXPECT_EQ(Names(*shortModel), (std::vector<std::string>{"PH0", "PH1", "PH2", "PF0", "PF1"}));
    EXPECT_EQ(shortModel->pageSheet->globals.Size(), 1u);

    auto holed = MakeModel("Factures", {{"PH0", 1}, {"PH1", 1}, {"PH2", 1}, {"PF0", 1}, {"PF1", 1}, {"PF2", 1}});
    holed->pageSheet->sections.InsertAt(3, nullptr);
    EXPECT_FALSE(UpdateModele(holed.get(), plan));
    EXPECT_EQ(holed->pageSheet->sections.Size(), 7u);

    auto sheetless = MakeModel("Factures", {});
    sheetless->pageSheet.reset();
    EXPECT_FALSE(UpdateModele(sheetless.get(), plan));
    EXPECT_FALSE(UpdateModele(nullptr, plan));
}

} // namespace
