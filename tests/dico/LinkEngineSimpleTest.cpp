#include <gtest/gtest.h>

#include <string>

#include "dico/DLink.h"
#include "dico/IBufferProvider.h"
#include "dico/LinkEngineFactory.h"
#include "dico/LinkEngineSimple.h"
#include "tests/dico/InvoiceDico.h"

namespace {

// Records by rubric name.
class Records : public IBufferProvider {
public:
    const void* FindRubricToReport(const Chaine& name) const override
    {
        if (name.EqualsNoCase("Facture"))
            return facture;
        if (name.EqualsNoCase("Client"))
            return client;
        return nullptr;
    }
    const void* facture = nullptr;
    const void* client = nullptr;
};

class LinkEngineSimpleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = BuildInvoiceDico();
        ASSERT_TRUE(dico);
        engine = factory.CreateLinkEngine(dico.get());
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override
    {
        engine->Release();
        EXPECT_EQ(dico->GetDicoHandler()->GetLockDepth(), 0);
    }

    std::unique_ptr<DDico> dico;
    LinkEngineFactorySimple factory;
    ILinkEngine* engine = nullptr;
};

TEST_F(LinkEngineSimpleTest, Declarations)
{
    // A variable a loaded model made for itself, with its context after the name.
    ASSERT_NE(dico->FindRubric("Facture")->GetSecondaryNode()->GetChildAt(0)->CreateItem(18, "Cumul\xB0" "1a2b", 1),
              nullptr);
    struct Case {
        const char* intent;
        const char* name;
        int result;
        const char* rubric;
        const char* variable;
        unsigned links;
    };
    const Case cases[] = {
        {"a variable of the rubric, names in the dictionary's spelling", "facture.numero", 0, "Facture", "Numero", 0},
        {"an index and options are left out", "Facture.TVA [2],1", 0, "Facture", "TVA", 0},
        {"across the link to the customer", "Facture->Client.Nom", 1, "Client", "Nom", 1},
        {"blanks around the parts", " Facture -> Client . Nom ", 1, "Client", "Nom", 1},
        {"by an alias of the rubric", "Fac.Montant", 0, "Facture", "Montant", 0},
        {"a model's own variable by its plain name", "Facture.Cumul", 0, "Facture", "Cumul", 0},
        {"a link the rubric lacks", "Facture->Fournisseur.Nom", -1, "", "", 0},
        {"a variable the linked rubric lacks", "Facture->Client.Montant", -1, "", "", 0},
        {"a rubric the dictionary lacks", "Inconnu.Nom", -1, "", "", 0},
        {"no variable part", "Facture", -1, "", "", 0},
    };
    for (const Case& c : cases) {
        LinkDescriptor descriptor;
        EXPECT_EQ(engine->DeclareLink(c.name, descriptor), c.result) << c.intent;
        EXPECT_EQ(std::string(descriptor.rubric.GetString()), c.rubric) << c.intent;
        EXPECT_EQ(std::string(descriptor.variable.GetString()), c.variable) << c.intent;
        EXPECT_EQ(descriptor.path.Size(), c.links) << c.intent;
    }
    EXPECT_EQ(engine->Start(), 0);
}

TEST_F(LinkEngineSimpleTest, RecordsOfTheRubricReached)
{
    int facture = 0, client = 0;
    Records records;
    records.facture = &facture;
    records.client = &client;
    LinkDescriptor direct, linked;
    ASSERT_EQ(engine->DeclareLink("Facture.Numero", direct), 0);
    ASSERT_EQ(engine->DeclareLink("Facture->Client.Nom", linked), 1);
    EXPECT_EQ(engine->GetLinkedRecord(direct, &records), &facture);
    EXPECT_EQ(engine->GetLinkedRecord(linked, &records), &client);
    EXPECT_EQ(engine->GetLinkedRecord(linked, nullptr), nullptr) << "no provider";
    EXPECT_EQ(engine->GetLinkedRecord(LinkDescriptor(), &records), nullptr) << "an undeclared descriptor";

    PTableau<const DDicoBase*> nodes;
    EXPECT_EQ(engine->ResolveLink(linked, nodes, &records), &client);
    ASSERT_EQ(nodes.Size(), 1u);
    EXPECT_EQ(nodes.GetAt(0), dico->FindRubric("Facture")->FindChild("Client")) << "the link crossed";
}

TEST(LinkEngineFactory, NoEngineWithoutADictionary)
{
    LinkEngineFactorySimple factory;
    EXPECT_EQ(factory.CreateLinkEngine(nullptr), nullptr);
}

} // namespace
