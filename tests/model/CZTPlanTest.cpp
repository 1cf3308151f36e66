#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/plan/CZTPlan.h"
#include "dico/DicoBuilder.h"
#include "platform/hostlibs/NUVOptions.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string Str(const char* text) { return text ? std::string(text) : std::string("(null)"); }
std::string Str(const Chaine& c) { return std::string(c.GetString(), static_cast<std::size_t>(c.GetLength())); }

std::string Countries(const CZTPlan::CountrySet& set)
{
    std::string out;
    for (unsigned i = 0; i < set.Size(); ++i)
        out += (i ? "," : "") + Str(set.GetAt(i));
    return out;
}

std::vector<std::string> Families(const CZTPlan& plan)
{
    std::vector<std::string> ids;
    for (unsigned i = 0; plan.GetFamilyID(i); ++i)
        ids.push_back(plan.GetFamilyID(i));
    return ids;
}

std::vector<std::string> Sections(const CZTPlan& plan, const char* family)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < plan.GetSectionCount(family); ++i)
        names.push_back(Str(plan.GetSectionID(family, i)));
    return names;
}

std::string ReadFile(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plan read from a text written into a fresh folder.
class PlanTest : public ::testing::Test {
protected:
    bool Read(const std::string& text)
    {
        folder.Write("plan.rvq", text);
        return plan.Read(folder.Windows().c_str());
    }

    ScratchFolder folder;
    CZTPlan plan;
};

// Turns on the capture of translations for one test.
class CaptureOn {
public:
    CaptureOn() { SetNUVOptions(0x4); }
    ~CaptureOn() { SetNUVOptions(0); }
};

TEST_F(PlanTest, HeaderCountriesAndCountryTests)
{
    ASSERT_TRUE(Read("{Clients\t[FR, CH]\n> Body\n}\n"));
    EXPECT_EQ(Families(plan), std::vector<std::string>{"Clients"});
    EXPECT_TRUE(plan.IsFamilyForCountry("Clients", "fr"));
    EXPECT_TRUE(plan.IsFamilyForCountry("clients", "CH"));
    EXPECT_FALSE(plan.IsFamilyForCountry("Clients", "BE"));
    EXPECT_TRUE(plan.IsFamilyForCountry("Clients", ""));
    EXPECT_FALSE(plan.IsFamilyForCountry("Fournisseurs", ""));

    CZTPlan::CountrySet set;
    Chaine header("Clients [FR, CH]");
    EXPECT_TRUE(CZTPlan::ExtractCountries(header, set));
    EXPECT_EQ(Str(header), "Clients");
    EXPECT_EQ(Countries(set), "CH,FR");
}

TEST(CZTPlanCountries, ExtractCountries)
{
    struct Case {
        const char* intent;
        const char* text;
        const char* rest;
        const char* countries;
    };
    const Case cases[] = {
        {"no list: tabs become blanks and the text is trimmed", "\t Body\t", "Body", ""},
        {"the list is taken out wherever it stands", "Total [BE] net", "Total  net", "BE"},
        {"pieces are trimmed, tabs counted as blanks", "X[\tde ,\tat\t]", "X", "at,de"},
        {"only the first list is taken", "A[FR]B[CH]", "AB[CH]", "FR"},
        {"codes are one set without case, the last spelling kept", "A[fr,FR,Ch]", "A", "Ch,FR"},
        {"an empty list gives no country", "A[]", "A", ""},
        {"an unclosed bracket is no list", "A[FR", "A[FR", ""},
    };
    for (const Case& c : cases) {
        Chaine text(c.text);
        CZTPlan::CountrySet set;
        EXPECT_EQ(CZTPlan::ExtractCountries(text, set), *c.countries != 0) << c.intent;
        EXPECT_EQ(Str(text), c.rest) << c.intent;
        EXPECT_EQ(Countries(set), c.countries) << c.intent;
    }
}

TEST_F(PlanTest, FamiliesSortedSectionsInFileOrder)
{
    ASSERT_TRUE(Read("{Ventes\n> Zeta\n> alpha\n> Mitte\n}\n"
                     "{achats\n>Body\n}\n"
                     "{Clients\n}\n"));
    EXPECT_EQ(Families(plan), (std::vector<std::string>{"achats", "Clients", "Ventes"}));
    EXPECT_EQ(Sections(plan, "VENTES"), (std::vector<std::string>{"Zeta", "alpha", "Mitte"}));
    EXPECT_EQ(plan.GetSectionIndex("Ventes", "MITTE"), 2);
    EXPECT_EQ(plan.GetSectionIndex("Ventes", "Body"), -1);
    EXPECT_EQ(plan.GetSectionIndex("Nobody", "Zeta"), -1);
    EXPECT_EQ(Str(plan.GetSectionID("Ventes", 3)), "(null)");
    EXPECT_EQ(Str(plan.GetSectionID("Nobody", 0)), "(null)");
    EXPECT_EQ(Str(plan.GetFamilyID(3)), "(null)");
    EXPECT_EQ(plan.GetSectionCount("Clients"), 0u);
    EXPECT_TRUE(plan.FamilyIDExists("CLIENTS"));
    EXPECT_FALSE(plan.FamilyIDExists(""));
    EXPECT_EQ(Str(plan.GetMasterFamilyID("ventes")), "Ventes");
}

TEST_F(PlanTest, BlockSyntax)
{
    struct Case {
        const char* intent;
        const char* text;
        const char* family;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {"colons are removed from the header", "{Factures:\n> Body\n}", "Factures", {"Body"}},
        {"a run of marks starts one section", "{F\n>>> Body\n}", "F", {"Body"}},
        {"a comment line inside a block is skipped", "{F\n# > Hidden\n> Body # note\n}", "F", {"Body"}},
        {"a header ends at a comment mark", "{F # about F\n> Body\n}", "F", {"Body"}},
        {"several sections on one line", "{F\n> A > B\n}", "F", {"A", "B"}},
        {"a brace right after the marks is dropped, the block goes on", "{F\n>}\n> Body\n}", "F", {"Body"}},
        {"a comment mark right after the marks starts no comment", "{F\n>#> Body\n}", "F", {"Body"}},
        {"a blank after the marks is the name", "{F\n> }\n> Body\n}", "F", {}},
        {"marks without a name add nothing", "{F\n>   \n> Body\n}", "F", {"Body"}},
        {"words outside section lines are ignored", "{F\nstray words\n> Body\n}", "F", {"Body"}},
        {"a backslash keeps a mark in the name", "{F\n> Total\\#2\n}", "F", {"Total\\#2"}},
        {"the end of the text ends a block", "{F\n> Body", "F", {"Body"}},
        {"a name of the same name in other case is one section", "{F\n> Body\n> BODY [CH]\n}", "F", {"Body"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Read(c.text)) << c.intent;
        EXPECT_EQ(Families(plan), std::vector<std::string>{c.family}) << c.intent;
        EXPECT_EQ(Sections(plan, c.family), c.sections) << c.intent;
    }
}

TEST_F(PlanTest, SectionCountries)
{
    ASSERT_TRUE(Read("{F [CH]\n> Body\n> Total [fr]\n> total [DE, AT]\n}\n"));
    EXPECT_EQ(Sections(plan, "F"), (std::vector<std::string>{"Body", "Total"}));
    // The last line of a name gives its countries.
    EXPECT_TRUE(plan.IsSectionForCountry("F", "TOTAL", "de"));
    EXPECT_FALSE(plan.IsSectionForCountry("F", "Total", "FR"));
    // No list: every country, whatever the family's own list says.
    EXPECT_TRUE(plan.IsSectionForCountry("F", "Body", "BE"));
    EXPECT_TRUE(plan.IsSectionForCountry("F", "Total", ""));
    EXPECT_FALSE(plan.IsSectionForCountry("F", "Lignes", ""));
    EXPECT_FALSE(plan.IsSectionForCountry("G", "Body", ""));
}

TEST_F(PlanTest, MalformedPartsAreSkipped)
{
    ASSERT_TRUE(Read("{\n}\n"          // a brace without a header word
                     "{ }\n"            // a header of blanks
                     "<A B>\n"          // an alias without its colon
                     "<C:>\n"           // an alias without its second ID
                     "< :D>\n"          // an alias of blanks
                     "}\n"              // a stray closing brace
                     "{Good\n> Body\n}\n"));
    EXPECT_EQ(Families(plan), std::vector<std::string>{"Good"});
}

// A name holding a NUL byte was handed out cut at it, and then found nothing.
TEST_F(PlanTest, ANulByteEndsThePlan)
{
    ASSERT_TRUE(Read(std::string("{A\n> S\0x\n> T\n}\n{B\n> U\n}\n", 24)));
    EXPECT_EQ(Families(plan), std::vector<std::string>{"A"});
    ASSERT_EQ(plan.GetSectionCount("A"), 1u);
    EXPECT_EQ(plan.GetSectionIndex("A", plan.GetSectionID("A", 0)), 0);
}

TEST_F(PlanTest, MissingOrEmptyPlan)
{
    EXPECT_FALSE(plan.Read(folder.Windows().c_str()));
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(Read("# only a comment\nstray text\n"));
    EXPECT_EQ(Str(plan.GetFamilyID(0)), "(null)");
}

TEST_F(PlanTest, BlockDeclaredTwiceReplacesTheFirst)
{
    ASSERT_TRUE(Read("{F [CH]\n> A\n> B\n}\n{f\n> C\n}\n"));
    EXPECT_EQ(Families(plan), std::vector<std::string>{"F"});
    EXPECT_EQ(Sections(plan, "F"), std::vector<std::string>{"C"});
    EXPECT_TRUE(plan.IsFamilyForCountry("F", "BE"));
}

TEST_F(PlanTest, Aliases)
{
    ASSERT_TRUE(Read("<Avoirs:Factures>\n"           // before its target: takes nothing
                     "{Factures\n> Body\n> Total\n}\n"
                     "<Devis : Factures>\n"          // after it: takes its sections
                     "{Devis [CH]\n> Own\n}\n"       // a later block replaces the alias
                     "<Notes:Absent>\n"));
    EXPECT_EQ(Families(plan), (std::vector<std::string>{"Absent", "Avoirs", "Devis", "Factures", "Notes"}));
    EXPECT_EQ(Str(plan.GetMasterFamilyID("Avoirs")), "Factures");
    EXPECT_EQ(plan.GetSectionCount("Avoirs"), 0u);
    EXPECT_EQ(Sections(plan, "Devis"), std::vector<std::string>{"Own"});
    EXPECT_EQ(Str(plan.GetMasterFamilyID("Devis")), "Devis");
    // A target named only by an alias has no master ID.
    EXPECT_TRUE(plan.FamilyIDExists("Absent"));
    EXPECT_EQ(Str(plan.GetMasterFamilyID("Absent")), "(null)");
    EXPECT_EQ(Str(plan.GetMasterFamilyID("Notes")), "Absent");

    ASSERT_TRUE(Read("{Factures [FR]\n> Body\n> Total\n}\n<Avoirs:Factures>\n"));
    EXPECT_EQ(Sections(plan, "Avoirs"), (std::vector<std::string>{"Body", "Total"}));
    // An alias keeps its own countries: none.
    EXPECT_TRUE(plan.IsFamilyForCountry("Avoirs", "CH"));
}

TEST_F(PlanTest, Comments)
{
    ASSERT_TRUE(Read("#  two blanks kept\n"
                     "#\ttab\tinside\n"
                     "#\n"                // an empty rest of line adds nothing
                     "{F\n# inside a block: not kept\n> Body\n}\n"
                     "#last {not a block}"));
    ASSERT_EQ(plan.GetCommentCount(), 3u);
    EXPECT_EQ(Str(plan.GetComment(0)), "  two blanks kept");
    EXPECT_EQ(Str(plan.GetComment(1)), "tab inside");
    EXPECT_EQ(Str(plan.GetComment(2)), "last {not a block}");
    EXPECT_EQ(Str(plan.GetComment(3)), "");
    EXPECT_EQ(Families(plan), std::vector<std::string>{"F"});
}

TEST_F(PlanTest, RenameCommands)
{
    ASSERT_TRUE(Read("{F\n}\n"
                     "# UpdateZT:RenameFamily( \"Old Name\" , \"New Name\" )\n"
                     "#updatezt : renamefamily(\"Only One\")\n"
                     "# UPDATEZT:RENAMEFAMILY(\"Stock\",\"Inventaire\")\n"
                     "# UPDATEZT:RENAMEFAMILY(\"stock\",\"Magasin\")\n"
                     "# unrelated text\n"));
    FDictionnary<Chaine> renames;
    plan.GetNewFamilyNames(renames);
    ASSERT_EQ(renames.Size(), 2u);
    EXPECT_EQ(Str(renames.KeyAt(0)), "OLD NAME");
    EXPECT_EQ(Str(renames.ValueAt(0)), "New Name");
    // The last command for a family wins.
    EXPECT_EQ(Str(renames.KeyAt(1)), "STOCK");
    EXPECT_EQ(Str(renames.ValueAt(1)), "Magasin");
}

TEST_F(PlanTest, FamilyNamesWithoutTranslationFile)
{
    ASSERT_TRUE(Read("{Ventes!Factures\n> Body\n}\n"));
    EXPECT_EQ(Str(plan.GetFamilyName("Ventes!Factures", false, 1036)), "Factures");
    EXPECT_EQ(Str(plan.GetFamilyName("Ventes!Factures", true, 1036)), "Ventes/Factures");
    EXPECT_EQ(Str(plan.GetFamilyName("Clients", false, 1036)), "Clients");
    // Only the first mark separates the group; the others are shown as slashes.
    EXPECT_EQ(Str(plan.GetFamilyName("A!B!C", false, 1036)), "B/C");
    EXPECT_EQ(Str(plan.GetSectionName("Ventes!Factures", "Body", 2055)), "Body");
}

TEST_F(PlanTest, TranslationFileOfTheLanguage)
{
    folder.Write("plan2055.ini", "[Ventes!Factures]\r\n"
                                 "Factures=Rechnungen\r\n"
                                 "Ventes!Factures=Verkauf/Rechnungen\r\n"
                                 "\r\n"
                                 "; a remark\r\n"
                                 "[Clients]\r\n"
                                 "Clients = Kunden \r\n"
                                 "a\\=b\\\\c=x\\=y\r\n");
    ASSERT_TRUE(Read("{Ventes!Factures\n}\n{Clients\n}\n"));
    EXPECT_EQ(std::as_const(plan).GetTranslator(2055), nullptr);
    EXPECT_EQ(Str(plan.GetFamilyName("ventes!factures", false, 2055)), "Rechnungen");
    EXPECT_EQ(Str(plan.GetFamilyName("Ventes!Factures", true, 2055)), "Verkauf/Rechnungen");
    EXPECT_EQ(Str(plan.GetFamilyName("Clients", false, 2055)), "Kunden");
    EXPECT_EQ(Str(plan.GetTranslator(uint16_t{2055}).Translate("Clients", "a=b\\c")), "x=y");
    const CZTPlan& constPlan = plan;
    ASSERT_NE(constPlan.GetTranslator(2055), nullptr);
    EXPECT_EQ(Str(constPlan.GetTranslator(2055)->GetPath()), folder.Windows("plan2055.ini"));
    // Another language has no file: the ID-derived text.
    EXPECT_EQ(Str(plan.GetFamilyName("Clients", false, 1031)), "Clients");
}

TEST_F(PlanTest, DictionaryHeadersNameFamilies)
{
    folder.Write("plan2055.ini", "[Factures]\r\nFactures=Rechnungen\r\n[Fac]\r\nFac=Rg.\r\n");
    ASSERT_TRUE(Read("{Factures\n}\n{Fac\n}\n{Clients\n}\n"));
    DicoBuilder builder("C:\\Donnees\\Factures.ddf");
    builder.AddRubric("Factures", kDicoTableRubric).Header("Factures \xE9mises");
    builder.Alias("Fac", "Factures");
    const std::unique_ptr<DDico> dico = builder.Finish();
    ASSERT_TRUE(dico) << builder.Error();
    plan.SetDico(dico.get());

    // The rubric's header, whatever the translation file says, in every case of the ID.
    EXPECT_EQ(Str(plan.GetFamilyName("FACTURES", false, 2055)), "Factures \xE9mises");
    // An alias reaches a rubric of another name: the translation holds.
    EXPECT_EQ(Str(plan.GetFamilyName("Fac", false, 2055)), "Rg.");
    // No rubric: the translation path.
    EXPECT_EQ(Str(plan.GetFamilyName("Clients", false, 2055)), "Clients");
    EXPECT_EQ(dico->GetDicoHandler()->GetLockDepth(), 0);

    plan.SetDico(nullptr);
    EXPECT_EQ(Str(plan.GetFamilyName("Factures", false, 2055)), "Rechnungen");
}

TEST(CZTPlanTranslator, Escaping)
{
    struct Case {
        const char* intent;
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"an equals sign", "a=b", "a\\=b"},
        {"a backslash is doubled first", "a=b\\c", "a\\=b\\\\c"},
        {"a backslash before an equals sign", "a\\=b", "a\\\\\\=b"},
        {"a trailing backslash", "x\\", "x\\\\"},
        {"plain text is unchanged", "Body", "Body"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(CZTPlan::CTranslator::Escape(c.text)), c.escaped) << c.intent;
        EXPECT_EQ(Str(CZTPlan::CTranslator::Unescape(c.escaped)), c.text) << c.intent;
    }
}

TEST(CZTPlanTranslator, RegisterKeepsTranslations)
{
    CZTPlan::CTranslator translator("x.ini", 1036);
    EXPECT_EQ(Str(translator.Translate("G!F", "G!F")), "G/F");
    translator.Register("F", "Body");
    EXPECT_EQ(Str(translator.Translate("f", "BODY")), "Body");
}

TEST(CZTPlanTranslator, SaveAndLoadRoundTrip)
{
    ScratchFolder folder;
    // Section, line and value of the file are all escaped texts.
    folder.Write("plan1036.ini", "[Ventes\\=Achats\\\\x]\r\na\\=b\\\\c=y\\=z\r\n");
    const std::string path = folder.Windows("plan1036.ini");
    CZTPlan::CTranslator translator(path.c_str(), 1036);
    ASSERT_TRUE(translator.Load());
    EXPECT_EQ(Str(translator.Translate("ventes=achats\\x", "A=B\\C")), "y=z");
    translator.Register("Clients", "Clients");
    ASSERT_TRUE(translator.Save());
    EXPECT_EQ(ReadFile(folder.Native("plan1036.ini")), "[Clients]\r\n"
                                                       "Clients=Clients\r\n"
                                                       "\r\n"
                                                       "[Ventes\\=Achats\\\\x]\r\n"
                                                       "a\\=b\\\\c=y\\=z\r\n");

    CZTPlan::CTranslator again(path.c_str(), 1036);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(Str(again.Translate("Ventes=Achats\\x", "a=b\\c")), "y=z");
    EXPECT_FALSE(CZTPlan::CTranslator(folder.Windows("absent.ini").c_str(), 1036).Load());
}

TEST_F(PlanTest, CaptureWritesThePlanTexts)
{
    const CaptureOn capture;
    folder.Write("plan1036.ini", "[Old]\r\nOld=Stale\r\n");
    ASSERT_TRUE(Read("{Ventes!Factures [CH]\n> Body\n> Total\n}\n{Clients\n}\n"));
    EXPECT_EQ(ReadFile(folder.Native("plan1036.ini")), "[Clients]\r\n"
                                                       "Clients=Clients\r\n"
                                                       "\r\n"
                                                       "[Ventes!Factures]\r\n"
                                                       "Body=Body\r\n"
                                                       "Factures=Factures\r\n"
                                                       "Total=Total\r\n"
                                                       "Ventes/Factures=Ventes/Factures\r\n");
}

TEST_F(PlanTest, CaptureLeavesAReadOnlyFile)
{
    const CaptureOn capture;
    const std::string before = "[Clients]\r\nClients=Kunden\r\n";
    folder.Write("plan1036.ini", before);
    ::chmod(folder.Native("plan1036.ini").c_str(), 0444);
    ASSERT_TRUE(Read("{Clients\n}\n{Factures\n}\n"));
    EXPECT_EQ(ReadFile(folder.Native("plan1036.ini")), before);
    // The capture emptied the table: the plan's own texts only.
    EXPECT_EQ(Str(plan.GetFamilyName("Clients", false, 1036)), "Clients");
}

TEST_F(PlanTest, CopiesShareTheFamilies)
{
    ASSERT_TRUE(Read("{F\n> Body\n}\n"));
    CZTPlan copy(plan);
    ASSERT_TRUE(Read("{G\n}\n"));
    EXPECT_EQ(Families(copy), std::vector<std::string>{"F"});
    EXPECT_EQ(Families(plan), std::vector<std::string>{"G"});
}

TEST(CZTPlanSample, InvoicingPlan)
{
    CZTPlan plan;
    ASSERT_TRUE(plan.Read(sys::FromNativePath(NUV_SAMPLES).c_str()));
    EXPECT_EQ(Families(plan), (std::vector<std::string>{"Avoirs", "Clients", "Factures"}));
    EXPECT_EQ(Sections(plan, "Factures"), (std::vector<std::string>{"EnTete", "Body", "Lignes", "Total", "BVR"}));
    EXPECT_EQ(Sections(plan, "Avoirs"), Sections(plan, "Factures"));
    EXPECT_EQ(Sections(plan, "Clients"), (std::vector<std::string>{"Adresse", "Body"}));
    EXPECT_FALSE(plan.IsSectionForCountry("Factures", "BVR", "FR"));
    EXPECT_FALSE(plan.IsFamilyForCountry("Clients", "BE"));
    FDictionnary<Chaine> renames;
    plan.GetNewFamilyNames(renames);
    ASSERT_EQ(renames.Size(), 1u);
    EXPECT_EQ(Str(renames.KeyAt(0)), "FACTURE");
    EXPECT_EQ(Str(renames.ValueAt(0)), "Factures");
    EXPECT_EQ(Str(plan.GetFamilyName("Factures", false, 2055)), "Rechnungen");
    EXPECT_EQ(Str(plan.GetFamilyName("Avoirs", true, 2055)), "Gutschriften");
    EXPECT_EQ(Str(plan.GetFamilyName("Factures", false, 1036)), "Factures");
}

} // namespace
