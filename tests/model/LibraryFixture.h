#pragma once
// Model library tests on real folder trees: a master folder with the invoicing plan, further
// model folders, model files written by the model writer, and a message sink that records
// the boxes the library shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/locale/ELoc.h"
#include "model/document/Modele.h"
#include "model/library/CZTLibrary.h"
#include "platform/archive/File.h"
#include "platform/hostlibs/NUVOptions.h"
#include "platform/sys/MessageBox.h"
#include "tests/support/ScratchFolder.h"

namespace libtest {

// Families Factures (body sections EnTete, Body, Lignes, Total, BVR), Clients [FR, CH],
// Avoirs (an alias of Factures); the family Facture renamed Factures.
inline const char* const kPlan =
    "{Factures\r\n\t> EnTete\r\n\t> Body\r\n\t> Lignes\r\n\t> Total\r\n\t> BVR [CH]\r\n}\r\n"
    "{Clients\t[FR, CH]\r\n\t> Adresse\r\n\t> Body\r\n}\r\n"
    "<Avoirs:Factures>\r\n"
    "# UpdateZT:RenameFamily(\"Facture\", \"Factures\")\r\n";

struct ModelFacts {
    const char* family = "Factures";
    const char* name = "Standard";
    uint64_t muid = 0;
    const char* country = "";
    uint32_t level = 0;
    uint32_t canModify = 1;
    uint16_t labelFlag = 0;
    uint32_t forPreview = 0;
};

// Three page-top sections, the body sections given, three page-bottom sections.
inline std::unique_ptr<Modele> MakeModel(const ModelFacts& facts, const std::vector<const char*>& body = {"Body"})
{
    auto model = std::make_unique<Modele>();
    model->family = facts.family;
    model->name = facts.name;
    model->modelId = facts.muid;
    model->country = facts.country;
    model->level = facts.level;
    model->canModify = facts.canModify;
    model->labelFlag = facts.labelFlag;
    if (facts.labelFlag)
        model->labelColumns = model->labelRows = 1;
    model->forPreview = facts.forPreview;
    std::vector<const char*> names = {"Haut1", "Haut2", "Haut3"};
    names.insert(names.end(), body.begin(), body.end());
    names.insert(names.end(), {"Bas1", "Bas2", "Bas3"});
    for (unsigned i = 0; i < names.size(); ++i) {
        auto section = std::make_unique<Section>(i);
        section->name = names[i];
        section->height = 40;
        section->printed = 1;
        model->pageSheet->sections.Add(std::move(section));
        model->sectionMap.Add(static_cast<int32_t>(i));
    }
    return model;
}

inline std::string ModelBytes(Modele& model)
{
    CMemFile file;
    EXPECT_TRUE(model.Write(file, 0, 0, 30));
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

// A library under test, with its protected operations in reach.
class TestLibrary : public CZTLibrary {
public:
    using CZTLibrary::Add;
    using CZTLibrary::RemoveModele;
};

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ELoc::SetLanguage(1036);
        m_previousSink = sys::SetMessageSink(sink);
        sys::SetInteractive(true);
        scratch.Write("master/plan.rvq", kPlan);
    }
    void TearDown() override
    {
        sys::SetInteractive(false);
        sys::SetMessageSink(m_previousSink);
        SetNUVOptions(0);
    }

    // Writes the model file; returns its Windows path.
    std::string WriteModel(const std::string& relative, const ModelFacts& facts,
                           const std::vector<const char*>& body = {"Body"})
    {
        const std::unique_ptr<Modele> model = MakeModel(facts, body);
        scratch.Write(relative, ModelBytes(*model));
        return scratch.Windows(relative);
    }
    void MakeReadOnly(const std::string& relative) const { ::chmod(scratch.Native(relative).c_str(), 0444); }

    // The master folder, then the models folder.
    void AddStandardDirs(CZTLibrary& library) const
    {
        library.AddDir(CZTLibrary::kMasterDir, scratch.Windows("master").c_str());
        library.AddDir(CZTLibrary::kModelsDir, scratch.Windows("models").c_str());
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& box : sink->Boxes())
            texts.push_back(box.text);
        return texts;
    }

    ScratchFolder scratch;
    std::shared_ptr<sys::ScriptedMessageSink> sink = std::make_shared<sys::ScriptedMessageSink>();

private:
    std::shared_ptr<sys::MessageSink> m_previousSink;
};

inline std::vector<std::string> AcceptedNames(const CZTLibrary& library)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < library.GetModelesCount(); ++i)
        names.emplace_back(library.GetModele(i)->GetName().GetString());
    return names;
}

inline std::vector<std::string> RefusedNames(const CZTLibrary& library)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < library.GetRefusedCount(); ++i)
        names.emplace_back(library.GetRefused(i)->GetName().GetString());
    return names;
}

} // namespace libtest
