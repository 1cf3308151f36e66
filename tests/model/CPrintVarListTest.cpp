#include <gtest/gtest.h>

#include <cstdio>

#include "model/printvars/CPrintVarList.h"

namespace {

TEST(PrintVarCaption, DefaultIsTheNameAfterItsRubric)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* shown;
        const char* intent;
    } cases[] = {
        {"Ventes.Total", "", "Total", "an empty caption shows the default"},
        {"Ventes.Total", "Grand total", "Grand total", "a caption of its own"},
        {"Ventes.Sub.Total", "", "Sub.Total", "the rubric ends at the first dot"},
        {"Total", "", "", "a name without a dot has no default caption"},
    };
    for (const Case& c : cases) {
        const CPrintVar v(CPrintVar::kCalc, c.name, c.stored);
        EXPECT_EQ(v.GetCaption(false), c.shown) << c.intent;
        EXPECT_EQ(v.GetCaption(true), c.stored) << c.intent;
    }
}

TEST(PrintVarCaption, DefaultCaptionIsStoredEmpty)
{
    CPrintVar v(CPrintVar::kRecap, "Ventes.Total", "");
    v.SetCaption("Total");
    EXPECT_TRUE(v.caption.IsEmpty());
    v.SetCaption("total");
    EXPECT_EQ(v.caption, "total") << "the default is compared with case";
    v.SetCaption("Total");
    EXPECT_TRUE(v.caption.IsEmpty());
}

TEST(PrintVarList, SameNameInAnyCaseIsOneVariable)
{
    CPrintVarList list;
    CPrintVar& first = list.Create(CPrintVar::kCalc, "Ventes.Total");
    first.definition = "Ventes.Prix * 2";
    CPrintVar& second = list.Create(CPrintVar::kRecap, "VENTES.TOTAL");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.kind, CPrintVar::kCalc) << "an existing variable keeps its kind";
    EXPECT_EQ(second.name, "Ventes.Total") << "and its spelling";
    EXPECT_EQ(list.GetCount("ventes.total"), 2u);
    EXPECT_EQ(list.Size(), 1u);

    EXPECT_EQ(list.Release("Ventes.Total"), 1u);
    EXPECT_TRUE(list.Contains("Ventes.Total"));
    EXPECT_EQ(list.Release("Ventes.Total"), 0u);
    EXPECT_FALSE(list.Contains("Ventes.Total"));
    EXPECT_EQ(list.GetCount("Ventes.Total"), 0u);
    EXPECT_EQ(list.Get("Ventes.Total"), nullptr);
}

TEST(PrintVarList, CountsOfAbsentNamesAreZeroAndChangeNothing)
{
    CPrintVarList list;
    list.Create(CPrintVar::kCalc, "A.x");
    EXPECT_EQ(list.AddRef("A.y"), 0u);
    EXPECT_EQ(list.Release("A.y"), 0u);
    list.SetCount("A.y", 5);
    EXPECT_EQ(list.GetCount("A.y"), 0u);
    EXPECT_FALSE(list.Contains("A.y"));
    EXPECT_EQ(list.AddRef("a.X"), 2u);
    list.SetCount("A.x", 7);
    EXPECT_EQ(list.GetCount("A.x"), 7u);
}

TEST(PrintVarList, CountReadBackAsZeroEndsWithOneRelease)
{
    CPrintVarList list;
    list.Create(CPrintVar::kCalc, "A.x");
    list.SetCount("A.x", 0);
    EXPECT_EQ(list.Release("A.x"), 0u);
    EXPECT_FALSE(list.Contains("A.x")) << "the count does not wrap round to keep the variable";
}

TEST(PrintVarList, KeptInNameOrderWithoutCase)
{
    CPrintVarList list;
    for (const char* name : {"b.Two", "A.one", "c.three", "a.Zero"})
        list.Create(CPrintVar::kCalc, name);
    ASSERT_EQ(list.Size(), 4u);
    const char* expected[] = {"A.one", "a.Zero", "b.Two", "c.three"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(list.At(i).name, expected[i]) << i;
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetCount("A.one"), 0u);
}

} // namespace

namespace {

// Names added from the last to the first once moved the whole sorted list at each one.
TEST(PrintVarList, ManyNamesInDescendingOrderKeepTheirOrder)
{
    constexpr unsigned kNames = 200000;
    CPrintVarList list;
    char name[32];
    for (unsigned i = kNames; i-- > 0;) {
        std::snprintf(name, sizeof name, "R.v%06u", i);
        list.Create(CPrintVar::kCalc, name);
    }
    ASSERT_EQ(list.Size(), kNames);
    for (unsigned i = 0; i < kNames; i += 997) { // a walk forward, never starting over
        std::snprintf(name, sizeof name, "R.v%06u", i);
        ASSERT_EQ(list.At(i).name, name);
    }
    EXPECT_EQ(list.At(3).name, "R.v000003") << "an earlier index after a later one";
    EXPECT_EQ(list.GetCount("r.V199999"), 1u);
    const CPrintVarList copy(list);
    list.RemoveAll();
    EXPECT_EQ(copy.Size(), kNames) << "a copy has its own variables";
    EXPECT_EQ(copy.At(kNames - 1).name, "R.v199999");
}

} // namespace
