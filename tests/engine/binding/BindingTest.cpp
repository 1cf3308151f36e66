#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "dico/DDico.h"
#include "engine/model/PrnFieldAccess.h"
#include "engine/model/CExtendedModele.h"
#include "engine/model/CPrintModele.h"
#include "tests/engine/binding/RecordingLinkEngine.h"
#include "tests/engine/fixtures/InvoiceFixture.h"

namespace {

using Names = std::vector<std::string>;
using FieldNames = std::map<std::string, bool>;

FieldNames FieldNamesOf(const Section& section)
{
    FieldNames names;
    for (unsigned i = 0; i < section.fieldIndex.Size(); ++i)
        names[section.fieldIndex.KeyAt(i).GetString()] = section.fieldIndex.ValueAt(i);
    return names;
}

Names Strings(const PTableau<Chaine>& array)
{
    Names names;
    for (unsigned i = 0; i < array.Size(); ++i)
        names.emplace_back(array.GetAt(i).GetString());
    return names;
}

// Each test's dictionary, model and one run's records; the model is released before the
// dictionary it registered its variables in.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = invoice::BuildDico();
        ASSERT_TRUE(dico);
        model = invoice::BuildModel(parts);
        records = std::make_unique<invoice::Records>(*dico);
    }
    void TearDown() override
    {
        runs.clear();
        records.reset();
        model->Release();
    }

    // A run's holder bound as the report run binds it, under the handler's lock.
    CPrintModele& Bind(ILinkEngineFactory* factory, SPrintBase* request = nullptr)
    {
        runs.push_back(std::make_unique<CPrintModele>());
        CPrintModele& run = *runs.back();
        run.SetModele(model);
        DDicoLock lock(dico->GetDicoHandler());
        run.BindVariables(dico.get(), factory, request ? request : &records->Request());
        return run;
    }
    DVariable* Var(const char* path) { return dico->FindVariable(path); }
    Section& SectionAt(unsigned i) { return *model->pageSheet->sections.GetAt(i); }

    std::unique_ptr<DDico> dico;
    invoice::ModelParts parts;
    CExtendedModele* model = nullptr;
    std::unique_ptr<invoice::Records> records;
    std::vector<std::unique_ptr<CPrintModele>> runs;
    LinkEngineFactorySimple simple;
    // Outlives the runs, whose engines write to its log until they end.
    linktest::RecordingFactory recording;
};

TEST_F(BindingTest, FieldObjectsOfTheFixture)
{
    Bind(&simple);
    ASSERT_TRUE(model->IsBound());
    EXPECT_EQ(model->GetDico(), dico.get());
    DVariable* page = Var("Systeme.Page");
    ASSERT_TRUE(page);
    struct Case {
        const char* intent;
        ObjLocChamp* field;
        DVariable* variable;
        int kind;
        int pageNumber;
    };
    const Case cases[] = {
        {"\"systeme.page\" in any case prints the page number", parts.systemPage, page, 0, 1},
        {"the model's rubric followed by \".Page\" prints it too", parts.rubricPage, page, 0, 1},
        {"a field of the rubric", parts.numero, Var("Facture.Numero"), 0, 0},
        {"a running total", parts.cumul, model->Factory().FindDicoVariable("Facture.Cumul"), 2, 0},
        {"a calculation", parts.doubled, model->Factory().FindDicoVariable("Facture.Double"), 1, 0},
        {"a field reached through the link", parts.linkedName, Var("Client.Nom"), 0, 0},
        {"a name the dictionary lacks", parts.unknown, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.field->variable, c.variable) << c.intent;
        EXPECT_EQ(c.field->printVarKind, c.kind) << c.intent;
        EXPECT_EQ(c.field->pageNumber, c.pageNumber) << c.intent;
    }
    EXPECT_NE(parts.cumul->variable, nullptr);
    EXPECT_EQ(parts.linkedName->link.path.Size(), 1u) << "one link crossed";
    EXPECT_EQ(std::string(parts.linkedName->link.rubric.GetString()), "Client");

    const PUniqueT<ObjLocChamp*> totals = model->GetTotals();
    ASSERT_EQ(totals.Size(), 1u);
    EXPECT_EQ(totals.GetAt(0), parts.cumul);
}

TEST_F(BindingTest, EachSectionsFieldNames)
{
    Bind(&simple);
    const FieldNames header = {};
    const FieldNames body = {
        {"Client.Nom", false},         // the text's name, cut before its options
        {"Facture.Cumul", true},
        {"Facture.Date", false},
        {"Facture.Double", true},
        {"Facture.Lignes", false},     // the base of the calculation's indexed name
        {"Facture.Lignes [3]", false},
        {"Facture.Montant", true},     // shown by a field object, also read by the calculation
        {"Facture.Numero", true},
        {"Facture->Client.Nom", true},
    };
    const FieldNames footer = {
        {"Client.Nom", false},
        {"Inconnu.X", false},          // a rich text's name enters even when it is not declared
    };
    EXPECT_EQ(FieldNamesOf(SectionAt(0)), header) << "page-number fields enter no names";
    EXPECT_EQ(FieldNamesOf(SectionAt(1)), body);
    EXPECT_EQ(FieldNamesOf(SectionAt(2)), footer);
}

TEST_F(BindingTest, LinkNamesAndTheSecondRunsDeclarations)
{
    Bind(&recording);
    const Names linkNames = {
        "Facture.Numero", "Facture.Montant", "Client.Nom,1", "Facture.Date", "Facture.Cumul",
        "Facture.Double", "Facture->Client.Nom", "Client.Nom", "Facture.Montant",
    };
    EXPECT_EQ(Strings(model->GetLinkNames()), linkNames);
    recording.log.Take();

    Bind(&recording);
    const Names redeclared = {
        "run2 declare Facture.Numero", "run2 declare Facture.Montant", "run2 declare Client.Nom,1",
        "run2 declare Facture.Date",   "run2 declare Facture.Cumul",   "run2 declare Facture.Double",
        "run2 declare Facture->Client.Nom", "run2 declare Client.Nom",
    };
    EXPECT_EQ(recording.log.Take(), redeclared) << "every recorded name once, in order";
    EXPECT_EQ(parts.numero->variable, Var("Facture.Numero")) << "the first binding stays";
}

TEST_F(BindingTest, RefusedNames)
{
    recording.log.forced = {{"Facture.Numero", -2}, {"Facture.Montant", 1}, {"Facture.Date", -1}};
    Bind(&recording);
    EXPECT_EQ(parts.numero->variable, nullptr) << "refused: left unbound";
    EXPECT_EQ(parts.montant->variable, Var("Facture.Montant")) << "a result of 1 still binds a field object";
    const Names linkNames = {
        "Facture.Montant", "Client.Nom,1", "Facture.Cumul", "Facture.Double", "Facture->Client.Nom", "Client.Nom",
        "Facture.Montant",
    };
    EXPECT_EQ(Strings(model->GetLinkNames()), linkNames) << "refused names are left out";
    EXPECT_EQ(FieldNamesOf(SectionAt(1)).count("Facture.Numero"), 0u) << "a refused field enters no section";
    EXPECT_EQ(FieldNamesOf(SectionAt(1)).count("Facture.Date"), 0u) << "nor a refused text name";
}

TEST_F(BindingTest, ARefusedFormulaNameStaysInTheLinksOnly)
{
    recording.log.forced = {{"Facture.Montant", -1}};
    Bind(&recording);
    const Names linkNames = {
        "Facture.Numero", "Client.Nom,1", "Facture.Date", "Facture.Cumul", "Facture.Double", "Facture->Client.Nom",
        "Client.Nom",
    };
    EXPECT_EQ(Strings(model->GetLinkNames()), linkNames);
    ASSERT_EQ(model->GetLinks().Size(), 1u);
    EXPECT_EQ(std::string(model->GetLinks().KeyAt(0).GetString()), "Facture.Montant");
}

TEST_F(BindingTest, WithoutALinkEngine)
{
    CPrintModele& run = Bind(nullptr);
    EXPECT_EQ(run.GetRecord(*parts.linkedName), records->Facture()) << "every field reads the request's record";
    EXPECT_EQ(run.GetLinkedRecord(parts.numero->link), nullptr);
    EXPECT_EQ(parts.numero->variable, Var("Facture.Numero")) << "bound by its full path";
    EXPECT_EQ(parts.cumul->printVarKind, 2);
    const Names linkNames = {
        "Facture.Numero", "Facture.Montant", "Facture.Cumul", "Facture.Double", "Facture->Client.Nom",
        "Facture.Inconnu", "Facture.Montant",
    };
    EXPECT_EQ(Strings(model->GetLinkNames()), linkNames) << "texts' names enter no link names";
    EXPECT_EQ(FieldNamesOf(SectionAt(2)), (FieldNames{{"Facture.Inconnu", true}})) << "nor any section";
    ASSERT_NE(model->GetFieldAccess(), nullptr);
    EXPECT_EQ(model->GetFieldAccess()->FieldCount(), 3u) << "the texts were still parsed";
}

TEST_F(BindingTest, StartFailsWhenTheLinkEngineRefuses)
{
    CPrintModele& run = Bind(&recording);
    EXPECT_TRUE(run.StartLinks());
    recording.last->startResult = -1;
    EXPECT_FALSE(run.StartLinks());
    EXPECT_TRUE(Bind(nullptr).StartLinks()) << "no engine: nothing to start";
    run.EndLinks();
    EXPECT_EQ(run.GetLinkEngine(), nullptr);
}

TEST_F(BindingTest, LinkRubricsRegisteredWithTheRequest)
{
    CPrintModele& run = Bind(&simple);
    // A formula name across the link, as a calculation over the customer would record it.
    FDictionnaryNoCase<LinkDescriptor>& links = model->GetLinks();
    const unsigned entry = static_cast<unsigned>(links.Find("Facture->Client.Nom", kFindOrAdd));
    ASSERT_EQ(run.GetLinkEngine()->DeclareLink("Facture->Client.Nom", links[entry].value), 1);

    SPrintBase request;
    request.AddRubricToReport("Facture", records->Facture());
    request.AddRubricToReport("Client", records->Client());
    run.AddLinkRubrics(&request);
    EXPECT_EQ(request.FindRubricToReport("Facture->Client"), records->Client())
        << "the rubric before the name's last '.' reaches the linked record";
    EXPECT_EQ(request.FindRubricToReport("Facture"), records->Facture());
}

TEST_F(BindingTest, TextsRenderThroughTheRunsLinkBlockAndResetDropsThem)
{
    CPrintModele& run = Bind(&simple);
    records->Set("Client.Nom", "M\xFCller");
    records->Set("Facture.Date", "2026-12-29");
    Chaine out;
    parts.clientText->GetText(out, run.GetLinkBlock());
    // The date follows the user's locale: only its presence is checked.
    const std::string prefix = "Client : M\xFCller le ";
    EXPECT_EQ(std::string(out.GetString()).substr(0, prefix.size()), prefix);
    EXPECT_GT(out.GetLength(), static_cast<int>(prefix.size()));

    model->ResetFields();
    EXPECT_EQ(model->GetFieldAccess(), nullptr);
    parts.clientText->GetText(out, run.GetLinkBlock());
    EXPECT_EQ(std::string(out.GetString()), "") << "unparsed";
}

TEST_F(BindingTest, PageNumberFieldsReadTheRequestsPageThroughTheDictionary)
{
    CPrintModele& run = Bind(&simple);
    void* systeme = dico->NewRubricBuffer("Systeme", 0);
    SPrintBase& request = *run.GetRequest();
    request.SetPageNumber(3);
    EXPECT_EQ(dico->AffectField("Systeme", "Page", request.PageNumberAddress(), systeme), 1);
    Chaine text;
    EXPECT_EQ(parts.systemPage->variable->GetValue(text, systeme, 0), 1);
    EXPECT_EQ(std::string(text.GetString()), "3");
    request.SetPageNumber(4);
    EXPECT_EQ(parts.rubricPage->variable->GetValue(text, systeme, 0), 1);
    EXPECT_EQ(std::string(text.GetString()), "4");
    dico->DeleteRubricBuffer("Systeme", systeme);
}

// Totals after one step of each section of the fixture, from a zero start.
class TotalsTest : public BindingTest {
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        run = &Bind(&simple);
        records->Set("Facture.Montant", "12.5");
        run->StartTotals();
        total = parts.cumul->variable;
        ASSERT_TRUE(total);
    }
    void TearDown() override
    {
        run->EndTotals();
        BindingTest::TearDown();
    }
    std::string Total()
    {
        Chaine text;
        EXPECT_EQ(total->GetValue(text, records->Facture(), 0), 1);
        return text.GetString();
    }

    CPrintModele* run = nullptr;
    DVariable* total = nullptr;
};

TEST_F(TotalsTest, StepsWithAndWithoutAnAccumulationSection)
{
    struct Case {
        const char* intent;
        const char* accumulationSection;
        unsigned played;
        const char* expected;
    };
    const Case cases[] = {
        {"no section named: where the field is shown", "", 1, "12.5"},
        {"no section named: not where it is not shown", "", 2, "0"},
        {"named: in that section, by name in any case", "PIED", 2, "12.5"},
        {"named: not elsewhere, even where the field is shown", "Pied", 1, "0"},
    };
    for (const Case& c : cases) {
        parts.cumul->printVar->recapSection = c.accumulationSection;
        total->Zero(total->GetFieldAdr(records->Facture()));
        run->StepTotals(SectionAt(c.played));
        EXPECT_EQ(Total(), c.expected) << c.intent;
    }
    run->StepTotals(SectionAt(2));
    run->StepTotals(SectionAt(2));
    EXPECT_EQ(Total(), "25") << "steps add up";
}

TEST_F(TotalsTest, ResetBySectionNumberAndName)
{
    struct Case {
        const char* intent;
        const char* resetSection;
        int number;
        const char* name;
        bool zeroed;
    };
    const Case cases[] = {
        {"page start: section 0", "D\xE9" "but de page", 0, "x", true},
        {"page start: section 2, any case", "d\xC9" "BUT DE PAGE", 2, "x", true},
        {"page start: not section 3", "D\xE9" "but de page", 3, "x", false},
        {"page end: from the sixth section less three", "Fin de page", 3, "x", true},
        {"page end: not before", "Fin de page", 2, "x", false},
        {"a section by name", "Lignes", 1, "LIGNES", true},
        {"another section", "Lignes", 1, "Pied", false},
        {"never by the first-page header's name", invoice::kFirstPageHeader, 0, invoice::kFirstPageHeader, false},
    };
    for (const Case& c : cases) {
        parts.cumul->printVar->sectionRef = c.resetSection;
        total->Zero(total->GetFieldAdr(records->Facture()));
        run->StepTotals(SectionAt(1));
        run->ResetTotals(c.number, c.name);
        EXPECT_EQ(Total(), c.zeroed ? "0" : "12.5") << c.intent;
    }
}

// Two runs of one document start together: one binds, the other waits for the whole binding
// and then declares its names to its own engine.
TEST(BindingThreads, TwoRunsBindOnceAndTheOtherDeclaresItsNames)
{
    // As the report run binds (under the dictionary's lock) and with the model's lock alone.
    for (int round = 0; round < 20; ++round) {
        const bool underDicoLock = round % 2 == 0;
        std::unique_ptr<DDico> dico = invoice::BuildDico();
        invoice::ModelParts parts;
        CExtendedModele* model = invoice::BuildModel(parts);
        linktest::RecordingFactory recording;
        {
            invoice::Records records(*dico);
            CPrintModele first, second;
            first.SetModele(model);
            second.SetModele(model);
            std::vector<int> seenBound(2, 0);
            auto bind = [&](CPrintModele& run, int i) {
                {
                    DDicoLock lock(underDicoLock ? dico->GetDicoHandler() : nullptr);
                    run.BindVariables(dico.get(), &recording, &records.Request());
                }
                seenBound[static_cast<size_t>(i)] = model->IsBound() && parts.numero->variable != nullptr &&
                                                    model->GetLinkNames().Size() == 9;
            };
            std::thread a(bind, std::ref(first), 0);
            std::thread b(bind, std::ref(second), 1);
            a.join();
            b.join();
            EXPECT_EQ(seenBound, (std::vector<int>{1, 1})) << "round " << round;
            int declarations = 0;
            for (const std::string& call : recording.log.Take())
                declarations += call.find(" declare ") != std::string::npos;
            // The binding declares 11 names (the unknown field and the rich text's unknown
            // name included) and its field access the texts' 4 again; the other run declares
            // the 8 distinct recorded names.
            EXPECT_EQ(declarations, 23) << "round " << round;
        }
        model->Release();
    }
}

// Runs of one document keep their totals apart: each in the dictionary's buffer of its own
// record, stepped and reset from the shared model at once.
TEST(BindingThreads, TwoRunsKeepTheirOwnTotals)
{
    std::unique_ptr<DDico> dico = invoice::BuildDico();
    invoice::ModelParts parts;
    CExtendedModele* model = invoice::BuildModel(parts);
    LinkEngineFactorySimple simple;
    {
        invoice::Records first(*dico), second(*dico);
        first.Set("Facture.Montant", "1");
        second.Set("Facture.Montant", "2");
        CPrintModele one, two;
        for (auto [run, records] : {std::pair{&one, &first}, std::pair{&two, &second}}) {
            run->SetModele(model);
            DDicoLock lock(dico->GetDicoHandler());
            run->BindVariables(dico.get(), &simple, &records->Request());
        }
        const Section& body = *model->pageSheet->sections.GetAt(1);
        auto play = [&](CPrintModele& run) {
            run.StartLinks();
            run.StartTotals();
            for (int i = 0; i < 100; ++i) {
                run.ResetTotals(1, "Lignes");
                run.StepTotals(body);
                run.StepTotals(body);
            }
        };
        std::thread a(play, std::ref(one));
        std::thread b(play, std::ref(two));
        a.join();
        b.join();
        Chaine text;
        EXPECT_EQ(parts.cumul->variable->GetValue(text, first.Facture(), 0), 1);
        EXPECT_EQ(std::string(text.GetString()), "2");
        EXPECT_EQ(parts.cumul->variable->GetValue(text, second.Facture(), 0), 1);
        EXPECT_EQ(std::string(text.GetString()), "4");
        one.EndTotals();
        two.EndTotals();
    }
    model->Release();
}

} // namespace
