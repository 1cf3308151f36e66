// Dictionary files and formulas as an attacker or a careless user would write them: each
// ends, in time proportional to its size, with the value or the refusal it deserves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dico/DicoBuilder.h"
#include "dico/DicoFile.h"
#include "dico/DicoValue.h"

namespace {

std::string Repeat(const std::string& part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

std::string Nested(int depth, const std::string& inner = "1")
{
    return Repeat("[", depth) + inner + Repeat("]", depth);
}

std::string ParseError(const std::string& text)
{
    std::string error;
    const auto file = DicoFile::Parse(text, "hostile.json", error);
    return file ? "(read)" : error;
}

const char* const kOneVariable = R"({"rubrics": [{"name": "R", "variables": [{"name": "A", "type": "int32", "dim": 2}]}], )";

// The value of a variable in a record, computed first for a calculation.
long double Number(const DDico& dico, const char* path, const void* record)
{
    const DVariable* v = dico.FindVariable(path);
    EXPECT_TRUE(v) << path;
    const void* place = v ? v->GetFieldAdr(record) : nullptr;
    EXPECT_TRUE(place) << path;
    return place ? dico::ReadNumber(v->GetValueType(), place, static_cast<uint32_t>(v->GetSize())).value_or(-1) : -1;
}

} // namespace

TEST(DicoHostileInput, DeeplyNestedValuesAreRefusedBeforeTheyAreRead)
{
    // 20,000 levels in a record value once overflowed the stack while the error printed it.
    struct Case { std::string text; std::string expected; const char* intent; };
    const Case cases[] = {
        {kOneVariable + std::string(R"("records": {"R": [{"A": )") + Nested(20000) + "}]}}",
         "nested too deeply for a dictionary", "a record value"},
        {R"({"aliases": )" + Repeat(R"({"a": )", 20000) + "1" + Repeat("}", 20000) + "}",
         "nested too deeply for a dictionary", "objects anywhere"},
        {kOneVariable + std::string(R"("records": {"R": [{"A": )") + Nested(59) + "}]}}",
         "value of A does not fit: " + Nested(58), "63 levels in all still read: the ordinary error"},
        {kOneVariable + std::string(R"("records": {"R": [{"A": )") + Nested(60) + "}]}}",
         "nested too deeply for a dictionary", "one level more"},
        {kOneVariable + std::string(R"("records": {"R": [{"A": )") + Nested(20000) + "",
         "nested too deeply for a dictionary", "even when the text breaks off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseError(c.text), c.expected) << c.intent;

    // Brackets inside texts are no nesting.
    const std::string header = Repeat("[{", 10000) + "\\\"" + Repeat("[", 10);
    std::string error;
    const auto file = DicoFile::Parse(R"({"rubrics": [{"name": "R", "header": ")" + header + R"("}]})", "", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(std::string(file->Dico().FindRubric("R")->GetHeader()), Repeat("[{", 10000) + "\"" + Repeat("[", 10));
}

TEST(DicoHostileInput, CalculationsThatComeBackToThemselvesAreRefused)
{
    struct Case { const char* variables; const char* expected; const char* intent; };
    const Case cases[] = {
        {R"({"name": "F", "type": "double", "formula": "R.F+R.F+R.F+R.F"})",
         "the formula of R.F comes back to itself", "four times itself: once 4^16 evaluations"},
        {R"({"name": "A", "type": "double", "formula": "B + 1"}, {"name": "B", "type": "double", "formula": "R.A * 2"})",
         "the formula of R.A comes back to itself", "through another calculation"},
        {R"({"name": "A", "type": "double", "formula": "B + B"}, {"name": "B", "type": "double", "formula": "C * C"},
            {"name": "C", "type": "double", "formula": "2"})",
         "(read)", "names used twice without a ring"},
        {R"({"name": "A", "type": "double", "formula": "A2 + 1"}, {"name": "A2", "type": "double", "storage": "record"})",
         "(read)", "a stored variable is no calculation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseError(std::string(R"({"rubrics": [{"name": "R", "variables": [)") + c.variables + "]}]}"),
                  c.expected)
            << c.intent;
}

TEST(DicoHostileInput, RecordsAreBoundedInSize)
{
    // Sixteen values of about 1 MB once made every record of a 1.2 KB file 16 MB large.
    const std::string big = R"({"name": "T#", "type": "zstring", "size": 32767, "dim": 32})";
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += (i ? ", " : "") + std::string(big).replace(big.find('#'), 1, std::to_string(i));
    const std::string records = R"("records": {"R": [)" + Repeat("{}, ", 99) + "{}]}";
    EXPECT_EQ(ParseError(R"({"rubrics": [{"name": "R", "variables": [)" + sixteen + "]}], " + records + "}"),
              "rubric R: variable T1 would end the record beyond 1048576 bytes")
        << "a record beyond the limit";

    // One value of about 1 MB fits a record; a hundred such records are too many.
    const std::string one = R"({"rubrics": [{"name": "R", "variables": [)" +
                            std::string(big).replace(big.find('#'), 1, "0") + "]}], ";
    EXPECT_EQ(ParseError(one + records + "}"), "the records need more than 67108864 bytes") << "records in all";
    std::string error;
    const auto file = DicoFile::Parse(one + R"("records": {"R": [{}, {"T0": ["x", "y"]}]}})", "", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Dico().FindRubric("R")->GetRecordSize(), 32767u * 32);
    Chaine out;
    EXPECT_TRUE(file->Dico().FindVariable("R.T0")->GetValue(out, file->Records("R").at(1), 1));
    EXPECT_STREQ(out, "y");
}

TEST(DicoHostileInput, FiftyThousandRubricsLoadInLinearTime)
{
    // Each rubric, alias and record once looked up by a walk of all the rubrics.
    constexpr int kRubrics = 50000;
    std::string text = R"({"rubrics": [)";
    for (int i = 0; i < kRubrics; ++i) {
        text += (i ? ", " : "") + std::string(R"({"name": "Rubrique)") + std::to_string(i) +
                R"(", "variables": [{"name": "N", "type": "int32"}], "keys": [{"name": "K", "segments": ["N"]}])";
        // Links name rubrics further on: one in five.
        if (i % 5 == 0)
            text += R"(, "links": [{"name": "L", "key": "Rubrique)" + std::to_string((i + 1) % kRubrics) +
                    R"(.K", "fields": ["N"]}])";
        text += "}";
    }
    text += R"(], "aliases": {)";
    for (int i = 0; i < kRubrics; i += 10)
        text += (i ? ", " : "") + std::string(R"("Alias)") + std::to_string(i) + R"(": "rubrique)" + std::to_string(i) + "\"";
    text += R"(}, "records": {)";
    for (int i = 0; i < kRubrics; i += 7)
        text += (i ? ", " : "") + std::string(R"("RUBRIQUE)") + std::to_string(i) + R"(": [{"N": )" + std::to_string(i) + "}]";
    text += "}}";
    std::string error;
    const auto file = DicoFile::Parse(text, "", error);
    ASSERT_TRUE(file) << error;
    const DDico& dico = file->Dico();
    EXPECT_EQ(dico.GetChildCount(), kRubrics);
    EXPECT_EQ(dico.FindRubric("alias49990"), dico.FindRubric("Rubrique49990"));
    EXPECT_EQ(dico.FindRubric("Rubrique50000"), nullptr);
    ASSERT_EQ(file->Records("Rubrique49994").size(), 1u);
    EXPECT_EQ(Number(dico, "Rubrique49994.N", file->Records("Rubrique49994")[0]), 49994);
}

TEST(DicoHostileInput, FormulasOfManyNamesAreLinear)
{
    // 50,000 names once took a scan of the names seen for each, and of the rubric for each.
    constexpr int kNames = 50000;
    DicoBuilder b;
    auto rubric = b.AddRubric("R");
    std::string sum;
    for (int i = 0; i < kNames; ++i) {
        rubric.Var(("V" + std::to_string(i)).c_str(), dico::kInt32);
        sum += (i ? "+R.V" : "R.V") + std::to_string(i);
    }
    rubric.Calc("Sum", dico::kDouble, sum.c_str());
    rubric.Calc("Same", dico::kDouble, ("V7" + Repeat("+V7", kNames - 1)).c_str());
    const std::unique_ptr<DDico> dico = b.Finish();
    ASSERT_TRUE(dico) << b.Error();
    void* record = dico->NewRubricBuffer("R", 0);
    for (int i = 0; i < kNames; ++i)
        ASSERT_TRUE(SetRecordNumber(*dico->FindVariable("R", ("V" + std::to_string(i)).c_str()), record, 0, i % 3));
    EXPECT_EQ(Number(*dico, "R.Sum", record), 49999);   // 16667 ones and 16666 twos
    EXPECT_EQ(Number(*dico, "R.Same", record), kNames);
    EXPECT_TRUE(dico->DeleteRubricBuffer("R", record));
}

TEST(DicoHostileInput, CalculationsAreComputedOncePerRead)
{
    // A formula set at run time is not checked for rings: computing it must still end.
    DicoBuilder b;
    auto rubric = b.AddRubric("R");
    rubric.Calc("F", dico::kDouble, "1");
    rubric.Calc("L0", dico::kDouble, "1");
    for (int level = 1; level < 16; ++level) {
        const std::string below = "R.L" + std::to_string(level - 1);
        rubric.Calc(("L" + std::to_string(level)).c_str(), dico::kDouble, (below + "+" + below + "+" + below + "+" + below).c_str());
    }
    rubric.Calc("Cut", dico::kDouble, "L15 + 1");
    const std::unique_ptr<DDico> dico = b.Finish();
    ASSERT_TRUE(dico) << b.Error();
    EXPECT_EQ(dico->FindCalculationRing(), nullptr);
    void* record = dico->NewRubricBuffer("R", 0);

    dico->FindVariable("R.F")->SetFormula("R.F+R.F+R.F+R.F");
    EXPECT_EQ(dico->FindCalculationRing(), dico->FindVariable("R.F"));
    EXPECT_EQ(Number(*dico, "R.F", record), 0) << "the ring counts 0 where it closes";
    dico->FindVariable("R.F")->SetFormula("R.F + 1 + L0");
    EXPECT_EQ(Number(*dico, "R.F", record), 2) << "once round the ring, then the rest";

    // Fifteen levels each naming the level below four times: 4^15 values, each computed once.
    EXPECT_EQ(Number(*dico, "R.L15", record), 1073741824.0L);
    EXPECT_EQ(Number(*dico, "R.Cut", record), 1) << "sixteen calculations deep, the last is cut and counts 0";
    EXPECT_TRUE(dico->DeleteRubricBuffer("R", record));
}
