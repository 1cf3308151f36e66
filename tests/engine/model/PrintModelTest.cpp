#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entry/EngineEntry.h"
#include "engine/model/CExtendedModele.h"
#include "engine/model/CPrintModele.h"
#include "model/objects/ObjLocRemplacable.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A model counted once whose first sheet has sections of the given numbers, named "S<i>".
CExtendedModele* ModelWith(const std::vector<uint32_t>& numbers, bool threeSections = false)
{
    auto* model = new CExtendedModele;
    model->pageSectionFlag = threeSections ? 1 : 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        auto section = std::make_unique<Section>(numbers[i]);
        section->name.Format("S%d", static_cast<int>(i));
        model->pageSheet->sections.Add(std::move(section));
    }
    return model;
}

// Releases the test's own reference.
struct Held {
    explicit Held(CExtendedModele* m) : model(m) {}
    ~Held()
    {
        if (model)
            model->Release();
    }
    CExtendedModele* operator->() const { return model; }
    CExtendedModele* model;
};

TEST(ExtendedModel, SectionIndexOfEachPageSectionKind)
{
    struct Case {
        int kind;
        int withFlag;
        int withoutFlag;
    };
    // Four sections: 0 to 3.
    const Case cases[] = {
        {0, -1, -1},  // not a page section kind
        {1, 0, 0},    // first-page header
        {2, 1, 0},    // following-page header
        {3, 2, 0},    // last-page header
        {4, 3, 3},    // first-page footer
        {5, 2, 3},    // following-page footer
        {6, 1, 3},    // last-page footer
        {7, -1, -1},  // not a page section kind
    };
    Held flagged(ModelWith({0, 1, 2, 3}, true));
    Held plain(ModelWith({0, 1, 2, 3}, false));
    for (const Case& c : cases) {
        EXPECT_EQ(flagged->SectionIndex(c.kind), c.withFlag) << "kind " << c.kind;
        EXPECT_EQ(plain->SectionIndex(c.kind), c.withoutFlag) << "kind " << c.kind;
    }
}

TEST(ExtendedModel, IndexBySectionNumber)
{
    // Two sections numbered 1 (the later wins), one numbered 6 beyond the count.
    Held model(ModelWith({0, 1, 1, 6}));
    model->IndexObjects();
    CPrintModele run;
    ASSERT_TRUE(run.SetModele(model.model));
    Section* s2 = model->pageSheet->sections.GetAt(2);
    Section* s3 = model->pageSheet->sections.GetAt(3);
    struct Case {
        const char* intent;
        int number;
        Section* expected;
    };
    const Case cases[] = {
        {"number 0", 0, model->pageSheet->sections.GetAt(0)},
        {"the later of two sections numbered 1", 1, s2},
        {"a number no section has, inside the grown index", 4, nullptr},
        {"a number beyond the count of sections", 6, s3},
        {"past the end of the index", 7, nullptr},
        {"a negative number", -1, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.GetSectionByNumber(c.number, true), c.expected) << c.intent;
    EXPECT_EQ(model->FirstSheetIndex().Size(), 7u);
    EXPECT_EQ(run.GetSectionByNumber(0, false), nullptr) << "the wall sheet has no sections";
}

TEST(ExtendedModel, SectionNumbersFromAFileDoNotGrowTheIndexWithoutBound)
{
    Held model(ModelWith({0, 0xFFFFFFF0u}));
    model->IndexObjects();
    EXPECT_EQ(model->FirstSheetIndex().Size(), 2u);
}

TEST(ExtendedModel, CountedReferences)
{
    auto* model = new CExtendedModele;
    EXPECT_EQ(model->RefCount(), 1);
    EXPECT_EQ(model->AddRef(), 2);
    {
        CPrintModele run;
        run.SetModele(model);
        EXPECT_EQ(model->RefCount(), 3) << "the run holds one";
    }
    EXPECT_EQ(model->Release(), 1) << "the run gave its reference back";
    EXPECT_EQ(model->Release(), 0) << "the last reference deletes";
}

TEST(ExtendedModel, FieldUseBySheetAndSection)
{
    Held model(ModelWith({0, 1}));
    model->wallSheet->sections.Add(std::make_unique<Section>(0));
    model->pageSheet->sections.GetAt(1)->fieldIndex[static_cast<unsigned>(
        model->pageSheet->sections.GetAt(1)->fieldIndex.Find("Facture.Numero", kFindOrAdd))].value = true;
    model->pageSheet->sections.GetAt(0)->fieldIndex.Find("Facture.Texte", kFindOrAdd);
    model->wallSheet->sections.GetAt(0)->fieldIndex.Find("Mur.Nom", kFindOrAdd);
    model->IndexObjects();
    CPrintModele run;
    run.SetModele(model.model);

    EXPECT_TRUE(CExtendedModele::SheetUsesField(model->pageSheet.get(), "facture.numero", true));
    EXPECT_FALSE(CExtendedModele::SheetUsesField(model->pageSheet.get(), "Facture.Texte", true))
        << "only used by a text, not shown by a field object";
    EXPECT_TRUE(CExtendedModele::SheetUsesField(model->pageSheet.get(), "Facture.Texte", false));
    EXPECT_FALSE(CExtendedModele::SheetUsesField(nullptr, "Facture.Texte", false));

    EXPECT_TRUE(run.IsUsingField("FACTURE.TEXTE"));
    EXPECT_FALSE(run.IsUsingField("Mur.Nom")) << "the wall sheet is not looked at while its flag is clear";
    model->headerWord1 = 1;
    EXPECT_TRUE(run.IsUsingField("Mur.Nom"));

    EXPECT_TRUE(run.SectionUsesField(1, "Facture.Numero"));
    EXPECT_FALSE(run.SectionUsesField(0, "Facture.Numero"));
    EXPECT_FALSE(run.SectionUsesField(5, "Facture.Numero")) << "beyond the sections";
    EXPECT_EQ(model->pageSheet->sections.Size(), 2u) << "the shared model is not grown by a question";
    EXPECT_FALSE(run.SectionUsesField(-1, "Facture.Numero"));
}

TEST(PrintModel, ChartsOfBothSheetsOnlyWhenTheWallSheetIsUsed)
{
    for (const bool walls : {false, true}) {
        Held model(ModelWith({0}));
        model->headerWord1 = walls ? 1 : 0;
        model->wallSheet->sections.Add(std::make_unique<Section>(0));
        for (Feuille* sheet : {model->pageSheet.get(), model->wallSheet.get()}) {
            auto chart = std::make_unique<ObjLocChart>();
            chart->chartName = sheet == model->pageSheet.get() ? "Ventes" : "Mur";
            sheet->sections.GetAt(0)->objects.Add(std::move(chart));
        }
        model->IndexObjects();
        CPrintModele run;
        run.SetModele(model.model);
        EXPECT_NE(run.Charts().ChartsNamed("VENTES"), nullptr) << "walls used: " << walls;
        EXPECT_EQ(run.Charts().ChartsNamed("Mur") != nullptr, walls) << "walls used: " << walls;
    }
}

// The model library's flags as the loader receives them, under each engine mode.
class ModelLoadTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CExtendedModele::SetLoader(nullptr);
        ExitPrn();
        InitPrn(true);
        ExitPrn();
    }
};

TEST_F(ModelLoadTest, FlagsFollowTheEngineModeAndSectionsAreIndexedAfterALoad)
{
    struct Case {
        const char* intent;
        bool interactive;
        bool loads;
        uint32_t flags;
        unsigned indexed;
    };
    const Case cases[] = {
        {"interactive: the library may show its messages", true, true, 0u, 2u},
        {"not interactive: silent", false, true, 0x10000u, 2u},
        {"a failed load indexes nothing", false, false, 0x10000u, 0u},
    };
    for (const Case& c : cases) {
        ExitPrn();
        InitPrn(c.interactive);
        std::vector<std::string> paths;
        std::vector<uint32_t> flags;
        CExtendedModele::SetLoader([&](const Chaine& path, Modele& model, uint32_t f) {
            paths.push_back(path.GetString());
            flags.push_back(f);
            model.pageSheet->sections.Add(std::make_unique<Section>(0));
            model.pageSheet->sections.Add(std::make_unique<Section>(1));
            return c.loads;
        });
        Held model(new CExtendedModele);
        EXPECT_EQ(model->LoadFromLibrary("C:\\Modeles\\Facture.zmd"), c.loads) << c.intent;
        EXPECT_EQ(paths, std::vector<std::string>{"C:\\Modeles\\Facture.zmd"}) << c.intent;
        EXPECT_EQ(flags, std::vector<uint32_t>{c.flags}) << c.intent;
        EXPECT_EQ(model->FirstSheetIndex().Size(), c.indexed) << c.intent;
    }
}

TEST_F(ModelLoadTest, ADefaultLoadOfAMissingFileFails)
{
    // The library creates the host's model folders: under a folder of the test's own.
    ScratchFolder scratch;
    EnvOverride data("XDG_DATA_HOME", scratch.Native("data"));
    ExitPrn();
    InitPrn(false);
    Held model(new CExtendedModele);
    EXPECT_FALSE(model->LoadFromLibrary("/nonexistent/nuvprn/Facture.zmd"));
    EXPECT_EQ(model->FirstSheetIndex().Size(), 0u);
}

} // namespace
