#include "dico/DicoFile.h"

#include <gtest/gtest.h>

#include <string>

#include "dico/DKey.h"
#include "dico/DLink.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Value(const DicoFile& file, const char* path, int row, int index = 0)
{
    const DVariable* v = file.Dico().FindVariable(path);
    if (!v)
        return "(no variable)";
    const char* rubric = v->GetRubric()->GetDDFName();
    Chaine out;
    return v->GetValue(out, file.Records(rubric).at(static_cast<size_t>(row)), index) ? out.GetString() : "(none)";
}

TEST(DicoFile, ReadsTheSampleInvoices)
{
    std::string error;
    const auto file = DicoFile::Load(NUV_SAMPLES "/facture.dico.json", error);
    ASSERT_TRUE(file) << error;
    const DDico& dico = file->Dico();
    EXPECT_EQ(dico.GetDicoHandler()->GetLockDepth(), 0);
    EXPECT_EQ(std::string(dico.GetFullPathNameA()), NUV_SAMPLES "/facture.dico.json");
    EXPECT_STREQ(dico.GetCountry(), "CH");
    ASSERT_EQ(file->Records("Facture").size(), 3u);
    ASSERT_EQ(file->Records("fac").size(), 3u);
    ASSERT_EQ(file->Records("Client").size(), 2u);
    EXPECT_TRUE(file->Records("Systeme").empty());

    struct Case {
        const char* path;
        int row;
        int index;
        const char* expected;
    } cases[] = {
        {"Facture.Numero", 0, 0, "1001"},
        {"Facture.Montant", 0, 0, "12.5"},
        {"Facture.Date", 1, 0, "12.03.2024"},
        {"Facture.TVA", 0, 1, "2.6"},
        {"Facture.TVA", 1, 2, "0"},
        {"Facture.Remarque", 1, 0, "Acompte de 30 % re\xE7u"},   // texts in code page 1252
        {"Facture.Notice", 1, 0, "Payable sans escompte"},
        {"Facture.Remarque", 2, 0, ""},
        {"Facture.TotalTTC", 1, 0, "1989.04"},                   // 1840 + 1840 * 8.1 / 100
        {"Client.Localite", 0, 0, "Gen\xE8ve"},
        {"Client.NPA", 1, 0, "1003"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(*file, c.path, c.row, c.index), c.expected) << c.path << " row " << c.row;

    const DRubric* facture = dico.FindRubric("Facture");
    EXPECT_STREQ(facture->GetHeader(), "Facture");
    EXPECT_STREQ(dico.FindVariable("Facture.Echeance")->GetHeader(), "\xC9" "ch\xE9" "ance");
    EXPECT_EQ(facture->GetKeyAt(0)->GetChildCount(), 2);
    const auto* link = static_cast<const DLink*>(facture->FindChild("Client"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetLinkedKey(), dico.FindRubric("Client")->GetKeyAt(0));
    EXPECT_EQ(dico.FindVariable("Client.Localite")->GetFlag(kDicoFlagUpperCase), static_cast<int>(kDicoFlagUpperCase));
    EXPECT_EQ(dico.FindVariable("Facture.Page")->GetStorageClass(), kDicoReferenced);
    EXPECT_TRUE(dico.FindVariable("Facture.TotalTTC")->IsDicoCalc());
    EXPECT_TRUE(facture->GetSecondaryNode());
}

TEST(DicoFile, RefusesWhatDoesNotDescribeADictionary)
{
    struct Case {
        const char* text;
        const char* reason;   // a part of the error text
    } cases[] = {
        {"{", "not a JSON"},
        {"[]", "must be an object"},
        {R"({"rubriques": []})", "unknown member \"rubriques\""},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "entier"}]}]})", "unknown \"entier\""},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "zstring"}]}]})", "needs a size"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": 0, "size": 40000}]}]})", "size must be"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": 1, "dim": 100000}]}]})", "dim must be"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": 1}, {"name": "a", "type": 2}]}]})",
         "cannot be made"},
        {R"({"rubrics": [{"name": "R", "keys": [{"name": "K", "segments": ["X"]}]}]})", "no variable of the rubric"},
        {R"({"rubrics": [{"name": "R", "links": [{"name": "L", "key": "S.K", "fields": []}]}]})", "cannot be made"},
        {R"({"rubrics": [{"name": "R", "kind": 3}]})", "kind must be"},
        {R"({"aliases": {"A": "Inconnue"}})", "alias A"},
        {R"({"records": {"Inconnue": []}})", "unknown rubric"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "int32"}]}],
             "records": {"R": [{"B": 1}]}})", "no stored variable B"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "date"}]}],
             "records": {"R": [{"A": "2023-02-30"}]}})", "does not fit"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "int32", "dim": 2}]}],
             "records": {"R": [{"A": [1, 2, 3]}]}})", "too many values"},
        {R"({"rubrics": [{"name": 12}]})", "must be a text"},
        {R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": 0, "size": 1000, "dim": 2000}]}]})",
         "too large"},
        {R"({"rubrics": [{"name": "R", "groups": [{"name": "G"}]}]})", "part"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DicoFile::Parse(c.text, "test.json", error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    EXPECT_FALSE(DicoFile::Parse(deep, "test.json", error)) << "65 levels: deeper than any dictionary";
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    const std::string deepest = "{\"records\": " + std::string(1 << 17, '[') + std::string(1 << 17, ']') + "}";
    EXPECT_FALSE(DicoFile::Parse(deepest, "test.json", error)) << "far deeper: refused, not a crash";
    const std::string allowed = "{\"aliases\": {}, \"records\": {}, \"country\": \"CH\", \"rubrics\": " +
                                std::string(63, '[') + std::string(63, ']') + "}";
    EXPECT_FALSE(DicoFile::Parse(allowed, "test.json", error));
    EXPECT_EQ(error.find("nested too deeply"), std::string::npos) << "64 levels are read: " << error;
    EXPECT_FALSE(DicoFile::Load(NUV_SAMPLES "/absent.json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(DicoFile, IntegersAreKeptWhole)
{
    std::string error;
    const auto file = DicoFile::Parse(
        R"({"rubrics": [{"name": "R", "variables": [{"name": "I", "type": "int64"}, {"name": "U", "type": "uint64"}]}],
            "records": {"R": [{"I": -9007199254740993, "U": 18446744073709551615}]}})",
        "", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(Value(*file, "R.I", 0), "-9007199254740993");
    EXPECT_EQ(Value(*file, "R.U", 0), "18446744073709551615");
}

} // namespace
