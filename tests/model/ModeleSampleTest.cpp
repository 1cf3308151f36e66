// The sample invoice model of the samples folder: what it holds, and that writing it
// gives back its bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/collections/EWordCounter.h"
#include "model/document/Modele.h"
#include "model/file/ModelFile.h"
#include "model/objects/Dib.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/archive/File.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/ChainePrinter.h"

namespace {

const std::string kSample = std::string(NUV_SAMPLES) + "/Factures # Standard.zmd";

std::string SampleBytes()
{
    std::ifstream in(kSample, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ModeleSample : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadModelFile(sys::FromNativePath(kSample), model, 0)); }

    template <class T>
    const T* Object(unsigned section, unsigned index) const
    {
        return dynamic_cast<const T*>(model.pageSheet->sections[section]->objects[index]);
    }

    Modele model;
};

TEST_F(ModeleSample, Header)
{
    EXPECT_EQ(std::string(model.family), "Factures");
    EXPECT_EQ(std::string(model.name), "Standard");
    EXPECT_EQ(std::string(model.country), "CH");
    EXPECT_EQ(model.language, 4108);
    EXPECT_EQ(model.headerValue, 7u);
    EXPECT_EQ(model.modelId, 1234567890123456789u);
    EXPECT_EQ(std::string(model.annotation), "Facture standard avec BVR.\r\nQuestions : factures@exemple.ch");
    EXPECT_EQ(model.GetPageSize(), std::make_pair(794u, 804u));
    EXPECT_EQ(model.pageSectionFlag, 1);
    EXPECT_EQ(model.marginLeft, 38u);
    EXPECT_EQ(model.orientation, Modele::kPortrait);
    EXPECT_EQ(model.paperCode, 9);
    EXPECT_EQ(model.resolutionX, 96u);
    EXPECT_EQ(model.headerOnly, 0u);
    EXPECT_EQ(model.sortAttribute.Action(), 1);
    const PTableau<Chaine> keys = model.sortAttribute.Variables();
    ASSERT_EQ(keys.Size(), 2u);
    EXPECT_EQ(std::string(keys.GetAt(0)), "Facture.Client");
    EXPECT_EQ(std::string(keys.GetAt(1)), "Facture.Numero");
}

TEST_F(ModeleSample, PrintVariables)
{
    ASSERT_EQ(model.printVars.Size(), 2u);
    const CPrintVar* total = model.printVars.Get("Facture.Calc01");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->kind, CPrintVar::kCalc);
    EXPECT_EQ(std::string(total->GetCaption(false)), "Total TTC");
    EXPECT_EQ(std::string(total->definition), "Facture.Montant * 1.077");
    EXPECT_EQ(total->valueType, 7);
    const CPrintVar* recap = model.printVars.Get("facture.recap01");
    ASSERT_TRUE(recap);
    EXPECT_EQ(recap->kind, CPrintVar::kRecap);
    EXPECT_EQ(std::string(recap->recapField), "Lignes.Montant");
    EXPECT_EQ(std::string(recap->recapSection), "Lignes");
    EXPECT_EQ(recap->function, 1);
    EXPECT_EQ(std::string(recap->GetCaption(false)), "Recap01");
    EXPECT_EQ(model.printVars.GetCount("Facture.Recap01"), 1u);
}

TEST_F(ModeleSample, SectionsFollowThePlan)
{
    const std::vector<std::string> names = {"HautPremiere", "HautSuivante", "HautDerniere", "EnTete",
                                            "Body",         "Lignes",       "Total",        "BVR",
                                            "PiedDerniere", "PiedSuivante", "PiedPremiere"};
    const SectionArray& sections = model.pageSheet->sections;
    ASSERT_EQ(sections.Size(), names.size());
    uint32_t height = 0;
    for (unsigned i = 0; i < sections.Size(); ++i) {
        EXPECT_EQ(std::string(sections[i]->name), names[i]);
        EXPECT_EQ(sections[i]->value, i);
        EXPECT_EQ(sections[i]->word2, height) << "each section starts where the ones before it end";
        height += sections[i]->height;
    }
    EXPECT_EQ(height, model.pageHeight);
    EXPECT_EQ(sections[6]->pageBreak, 1);
    EXPECT_EQ(sections[7]->pageBreak, -1);
    EXPECT_EQ(model.PageSectionIndex(3), 2);
    EXPECT_EQ(model.PageSectionIndex(6), 8);
    EXPECT_TRUE(model.wallSheet->sections.IsEmpty());
    ASSERT_EQ(model.sectionMap.Size(), 11u);
    EXPECT_EQ(model.sectionMap.GetAt(10), 10);
    ASSERT_EQ(model.wallMap.Size(), 3u);
    EXPECT_EQ(sections[3]->fields.Size(), 3u);
    EXPECT_EQ(std::string(sections[3]->fields.GetAt(2)), "Facture.Date");
}

TEST_F(ModeleSample, Objects)
{
    const std::vector<std::vector<int32_t>> kinds = {
        {kKindLocBitmap, kKindLocText}, {kKindLocText}, {kKindLocText}, {kKindLocText, kKindLocChamp},
        {kKindLocText, kKindLocRect}, {kKindLocText, kKindLocText, kKindLocLine}, {kKindLocText, kKindLocChart},
        {kKindLocCircle, kKindLocText}, {kKindLocText}, {kKindLocText}, {kKindLocText}};
    for (unsigned s = 0; s < kinds.size(); ++s) {
        const ObjLocArray& objects = model.pageSheet->sections[s]->objects;
        ASSERT_EQ(objects.Size(), kinds[s].size()) << s;
        for (unsigned i = 0; i < objects.Size(); ++i)
            EXPECT_EQ(objects[i]->GetKind(), kinds[s][i]) << s << ", " << i;
    }

    const auto* logo = Object<ObjLocBitmap>(0, 0);
    ASSERT_TRUE(logo->bitmap);
    EXPECT_EQ(logo->bitmap->Size(), 56u);
    EXPECT_EQ(DibWidth(logo->bitmap->Lock(), logo->bitmap->Size()), 2);
    EXPECT_EQ(DibBits(logo->bitmap->Lock(), logo->bitmap->Size()), logo->bitmap->Lock() + 40);
    EXPECT_EQ(logo->fill->style, motifClass::kHollow);
    EXPECT_EQ(logo->border->style, contourClass::kNoLine);

    const auto* number = Object<ObjLocText>(0, 1);
    EXPECT_EQ(std::string(number->text), "Facture n\xB0 ${Facture.Numero}");
    EXPECT_EQ(number->font->logFont.lfWeight, 700);
    EXPECT_EQ(number->position->horizontal, positionClass::kRight);
    EXPECT_EQ(std::string(Object<ObjLocText>(3, 0)->text), "${Client.Nom}\r\n${Client.Adresse}");
    EXPECT_EQ(std::string(Object<ObjLocChamp>(3, 1)->fieldName), "Facture.Date");
    EXPECT_EQ(std::string(Object<ObjLocChamp>(3, 1)->number->mask), "dd.MM.yyyy");

    const auto* frame = Object<ObjLocRect>(4, 1);
    EXPECT_EQ(std::string(frame->note), "cadre du corps");
    EXPECT_EQ(frame->border->rounded, 1);
    EXPECT_EQ(frame->border->cornerWidth, 16);
    EXPECT_EQ(std::string(Object<ObjLocText>(5, 1)->number->mask), "#'##0.00");
    EXPECT_EQ(Object<ObjLocLine>(5, 2)->width, 680);

    const auto* chart = Object<ObjLocChart>(6, 1);
    EXPECT_EQ(std::string(chart->chartName), "Repartition");
    ASSERT_TRUE(chart->GetGraph());
    EXPECT_EQ(chart->GetGraph()->Components().size(), 1u);

    ASSERT_EQ(model.pageSheet->globals.Size(), 2u);
    const auto* box = dynamic_cast<const ObjGlobRect*>(model.pageSheet->globals[0]);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->firstSection, 3);
    EXPECT_EQ(box->lastSection, 6);
    EXPECT_EQ(model.pageSheet->globals[1]->GetKind(), kKindGlobLineVert);
}

TEST_F(ModeleSample, TextsUseTheInvoiceFields)
{
    EWordCounter fields;
    model.CollectFields(fields);
    EXPECT_EQ(fields.HitsOf("Facture.Numero"), 3u);
    EXPECT_EQ(fields.HitsOf("Facture.Montant"), 2u);
    EXPECT_EQ(fields.HitsOf("Facture.Date"), 1u);
    EXPECT_EQ(fields.HitsOf("Facture.Calc01"), 1u);
}

TEST_F(ModeleSample, WritesBackTheSameBytes)
{
    CMemFile out;
    ASSERT_TRUE(model.Write(out, 0, 0, 30));
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), SampleBytes());
    CMemFile current;
    ASSERT_TRUE(model.Write(current, 0, 0, 0));
    EXPECT_EQ(current.Bytes(), out.Bytes()) << "version 0 is the current version";
}

} // namespace
