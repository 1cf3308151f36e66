#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dico/DDico.h"
#include "dico/DicoBuilder.h"
#include "dico/DicoValue.h"
#include "tests/model/LibraryFixture.h"
#include "tests/support/ChainePrinter.h"

using namespace libtest;
using Names = std::vector<std::string>;

namespace {

Names Strings(const PTableau<Chaine>& array)
{
    Names names;
    for (unsigned i = 0; i < array.Size(); ++i)
        names.emplace_back(array.GetAt(i).GetString());
    return names;
}

CPrintSortAttribute Requiring(const char* variable)
{
    CPrintSortAttribute sort;
    sort.SetAction(CPrintSortAttribute::Requiring);
    PTableau<Chaine> names;
    names.Add(variable);
    sort.SetVariables(names);
    return sort;
}

// Models of the library built in memory, added as a scan adds them.
class FilterTest : public LibraryTest {
protected:
    void Open(const CZTLibraryFilter* filter = nullptr)
    {
        AddStandardDirs(library);
        ASSERT_TRUE(library.OpenLib(filter, 0));
    }
    void Add(const ModelFacts& facts, const CPrintSortAttribute& sort = {})
    {
        const std::unique_ptr<Modele> model = MakeModel(facts);
        model->sortAttribute = sort;
        library.Add(Chaine(facts.name) + ".zmd", *model, false);
    }
    TestLibrary library;
};

} // namespace

TEST(CZTLibraryFilter, DefaultsCopiesAndSortOrders)
{
    const CZTLibraryFilter defaults(static_cast<const CZTLibraryFilter*>(nullptr));
    EXPECT_TRUE(defaults.GetCountry().IsEmpty());
    EXPECT_EQ(defaults.GetLanguage(), 1024);
    EXPECT_TRUE(defaults.GetCurrentSortOrder().IsEmpty());

    CZTLibraryFilter filter;
    filter.SetCountry("CH");
    filter.SetLanguage(2055);
    filter.SetCurrentSortOrder("Client.Nom,Client.Ville,", "Factures");
    EXPECT_EQ(Strings(filter.GetCurrentSortOrder()), (Names{"Client.Nom", "Client.Ville", ""}))
        << "the two names, and the empty name a trailing comma gives";
    EXPECT_EQ(std::string(filter.GetDefaultRubric()), "Factures");
    const CZTLibraryFilter copy(&filter);
    EXPECT_EQ(std::string(copy.GetCountry()), "CH");
    EXPECT_EQ(copy.GetLanguage(), 2055);
    EXPECT_EQ(copy.GetCurrentSortOrder().Size(), 3u);
    EXPECT_EQ(copy.RefCount(), 1) << "a copy is a new object";
    filter.SetCurrentSortOrder("", "");
    EXPECT_TRUE(filter.GetCurrentSortOrder().IsEmpty()) << "an empty text gives no name";
    EXPECT_EQ(copy.GetCurrentSortOrder().Size(), 3u) << "the copy keeps its own order";

    auto* shared = new CZTLibraryFilter;
    EXPECT_EQ(shared->AddRef(), 2);
    EXPECT_EQ(shared->Release(), 1);
    EXPECT_EQ(shared->Release(), 0) << "the last release deletes it";
}

TEST(CZTLibraryFilter, SortOrdersFromTheDictionary)
{
    DicoBuilder builder;
    auto client = builder.AddRubric("Client", kDicoTableRubric);
    client.Var("Numero", dico::kInt32);
    client.Var("Nom", dico::kChaine);
    client.Var("Ville", dico::kChaine);
    client.Key("ParVilleNom", {"Ville", "Nom"});
    const std::unique_ptr<DDico> dictionary = builder.Finish();
    ASSERT_TRUE(dictionary) << builder.Error();
    DDicoHandler* handler = dictionary->GetDicoHandler();

    CZTLibraryFilter filter;
    filter.SetCurrentSortOrder("x", "Rubrique");
    filter.SetCurrentSortOrder(dictionary->FindRubric("Client")->GetKeyAt(0));
    EXPECT_EQ(Strings(filter.GetCurrentSortOrder()), (Names{"Client.Ville", "Client.Nom"}))
        << "the key's segments, as the variables they stand for";
    EXPECT_TRUE(filter.GetDefaultRubric().IsEmpty());
    EXPECT_EQ(handler->GetLockDepth(), 0) << "the lock taken for the walk is given back";

    PTableau<uint32_t> ids;
    ids.Add(dictionary->FindVariable("Client", "Nom")->GetId());
    ids.Add(999999);
    ids.Add(dictionary->FindVariable("Client", "Numero")->GetId());
    filter.SetCurrentSortOrder(handler, ids);
    EXPECT_EQ(Strings(filter.GetCurrentSortOrder()), (Names{"Client.Nom", "", "Client.Numero"}))
        << "an id that names nothing keeps its place";
}

TEST_F(FilterTest, CountryRuleOfTheFilter)
{
    const CZTLibraryEntry none("p", "Factures", 1, "n", "", 1036, 9, 0, 0);
    const CZTLibraryEntry swiss("p", "Factures", 1, "n", "CH", 1036, 9, 0, 0);
    CZTLibraryFilter noCountry;
    CZTLibraryFilter lowerSwiss;
    lowerSwiss.SetCountry("ch");
    CZTLibraryFilter french;
    french.SetCountry("FR");
    struct Case { const CZTLibraryEntry& entry; const CZTLibraryFilter* filter; bool in; const char* intent; };
    const Case cases[] = {
        {swiss, nullptr, true, "a null filter takes every entry"},
        {swiss, &noCountry, false, "an entry with a country, a filter without: out"},
        {none, &noCountry, true, "neither has a country"},
        {swiss, &lowerSwiss, true, "the same country in another case"},
        {none, &french, false, "a filter with a country leaves out an entry without"},
        {swiss, &french, false, "different countries"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZTLibrary::IsInFilter(c.entry, c.filter), c.in) << c.intent;
}

TEST_F(FilterTest, TheLibraryAcceptsWhatTheFilterLaterLeavesOut)
{
    CZTLibraryFilter swiss;
    swiss.SetCountry("CH");
    Open(&swiss);
    Add({.name = "Partout"});
    Add({.name = "Suisse", .country = "CH"});
    EXPECT_EQ(AcceptedNames(library), (Names{"Partout", "Suisse"})) << "scan time refuses only two countries that differ";
    PTableau<Chaine> names;
    EXPECT_EQ(library.GetModeles(names, "Factures", &swiss), 1);
    EXPECT_EQ(Strings(names), Names{"Suisse"});
    EXPECT_EQ(library.GetModeles(names, "Factures", nullptr), 2);
}

TEST_F(FilterTest, SortOrderOfTheFilter)
{
    CZTLibraryFilter byName;
    byName.SetCurrentSortOrder("Client.Nom", "");
    Open();
    Add({.name = "ParNom"}, Requiring("Client.Nom"));
    Add({.name = "ParVille"}, Requiring("Client.Ville"));
    Add({.name = "Libre"});
    const CZTLibraryFilter anyOrder;
    EXPECT_EQ(library.GetFilteredModeles(&anyOrder).Size(), 3u) << "an empty sort order ignores sort attributes";
    PTableau<Chaine> names;
    library.GetModeles(names, "Factures", &byName);
    EXPECT_EQ(Strings(names), (Names{"ParNom", "Libre"}));

    TestLibrary sorted;
    AddStandardDirs(sorted);
    ASSERT_TRUE(sorted.OpenLib(&byName, 0));
    const std::unique_ptr<Modele> model = MakeModel({.name = "ParVille"});
    model->sortAttribute = Requiring("Client.Ville");
    sorted.Add("v.zmd", *model, false);
    ASSERT_EQ(sorted.GetRefusedCount(), 1u);
    EXPECT_EQ(sorted.GetRefused(0)->GetFlag(0xFFC0), CZTLibraryEntry::kRefusedSortOrder);
}

TEST_F(FilterTest, SelectionFlagsUnderAMask)
{
    Open();
    Add({.name = "Bit0", .level = 0x0100});
    Add({.name = "Bits01", .level = 0x0300});
    Add({.name = "Bit2", .level = 0x0400});
    Add({.name = "Bit0HighWord", .level = 0x10000 | 0x0100});
    const auto names = [](const PTableau<CZTLibraryEntry*>& entries) {
        Names out;
        for (unsigned i = 0; i < entries.Size(); ++i)
            out.emplace_back(entries.GetAt(i)->GetName().GetString());
        return out;
    };
    EXPECT_EQ(names(library.GetFilteredModeles(0x01, 0x03, nullptr)), (Names{"Bit0", "Bit0HighWord"}))
        << "bit 0 set and bit 1 clear; only bits 8 to 15 of the level are selection flags";
    EXPECT_EQ(names(library.GetFilteredModeles(0xFF, 0, nullptr)).size(), 4u) << "mask 0 keeps every entry";
    EXPECT_EQ(names(library.GetFilteredModeles(nullptr)).size(), 4u);
}

TEST_F(FilterTest, ListsByFamilyWithoutCase)
{
    CZTLibraryFilter french;
    french.SetCountry("FR");
    Open(&french);
    Add({.family = "FACTURES", .name = "Grande"});
    Add({.family = "Clients", .name = "Fiche"});
    Add({.family = "Factures", .name = "Suisse", .country = "CH"});
    Add({.family = "Inconnue", .name = "Perdue"});
    PTableau<Chaine> names;
    names.Add("left over");
    EXPECT_EQ(library.GetModeles(names, "factures", nullptr), 1);
    EXPECT_EQ(Strings(names), Names{"Grande"}) << "the array is emptied first";
    EXPECT_EQ(library.GetRefusedModeles(names, "factures"), 1);
    EXPECT_EQ(Strings(names), Names{"Suisse"});
    EXPECT_EQ(library.GetRefusedModeles(names, "Clients"), 0);
}
