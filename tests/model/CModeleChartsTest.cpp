#include <gtest/gtest.h>

#include <memory>

#include "model/charts/CChartList.h"
#include "model/document/CModeleCharts.h"
#include "model/document/Section.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/chart/SRGraph.h"

namespace {

ObjLocChart* AddChart(Section& section, const char* name, bool withRecord = true)
{
    auto object = std::make_unique<ObjLocChart>();
    object->chartName = name;
    if (withRecord)
        object->chart = std::make_unique<chartClass>();
    ObjLocChart* raw = object.get();
    section.objects.Add(std::move(object));
    return raw;
}

// A data manager that counts its deletions.
struct CountedManager : SRGDataManager {
    explicit CountedManager(int& deaths) : deaths(deaths) {}
    ~CountedManager() override { ++deaths; }
    int& deaths;
};

TEST(ModeleCharts, NamesMeetWithoutCaseAcrossSections)
{
    Section first, second, plain;
    ObjLocChart* upper = AddChart(first, "CA");
    first.objects.Add(std::make_unique<ObjLocRect>());
    ObjLocChart* lower = AddChart(second, "ca");
    plain.objects.Add(std::make_unique<ObjLocText>());

    CModeleCharts charts;
    charts.AddSection(first);
    charts.AddSection(second);
    charts.AddSection(plain);

    CChartList* list = charts.ChartList("Ca");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_EQ((*list)[0], upper->GetGraph());
    EXPECT_EQ((*list)[1], lower->GetGraph());
    list->SetValue(0, 1, 42.5, 0);
    for (ObjLocChart* object : {upper, lower}) {
        const SRGraphData* item = object->GetGraph()->GetData(0, 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->value, 42.5) << "the value reaches every chart of the name";
    }

    const auto* named = charts.ChartsNamed("CA");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Size(), 2u);
    const auto* inFirst = charts.ChartsOf(&first);
    ASSERT_NE(inFirst, nullptr);
    ASSERT_EQ(inFirst->Size(), 1u);
    EXPECT_EQ(inFirst->GetAt(0), upper);
    EXPECT_EQ(charts.ChartsOf(&plain), nullptr) << "a section without charts has no entry";
    EXPECT_EQ(charts.ChartList("Sales"), nullptr);
}

TEST(ModeleCharts, ObjectWithoutChartRecordIsIndexedButNotFed)
{
    Section section;
    AddChart(section, "Sales", false);
    AddChart(section, "Sales");
    CModeleCharts charts;
    charts.AddSection(section);
    ASSERT_NE(charts.ChartsNamed("Sales"), nullptr);
    EXPECT_EQ(charts.ChartsNamed("Sales")->Size(), 2u);
    EXPECT_EQ(charts.ChartsOf(&section)->Size(), 2u);
    ASSERT_NE(charts.ChartList("Sales"), nullptr);
    EXPECT_EQ(charts.ChartList("Sales")->Size(), 1u);
}

class ChartListFixture : public ::testing::Test {
protected:
    SRGraph a, b;
    CChartList list;
    void SetUp() override
    {
        list += &a;
        list += &b;
    }
};

TEST_F(ChartListFixture, DataManagerLeftToTheCallerWithoutOwnership)
{
    int deaths = 0;
    auto manager = std::make_unique<CountedManager>(deaths);
    {
        CChartList owner;
        owner += &a;
        owner.SetDataManager(manager.get(), 0);
        EXPECT_EQ(&a.DataManager(), manager.get());
    }
    EXPECT_EQ(deaths, 0);
    a.SetDataManager(nullptr, false);
}

TEST_F(ChartListFixture, OwnedDataManagerGoesOnReplaceAndWithTheList)
{
    int deaths = 0;
    auto* first = new CountedManager(deaths);
    list.SetDataManager(first, 1);
    EXPECT_EQ(&a.DataManager(), first);
    EXPECT_EQ(&b.DataManager(), first);

    auto* second = new CountedManager(deaths);
    list.SetDataManager(second, 1);
    EXPECT_EQ(deaths, 1) << "replacing deletes the manager owned before";
    EXPECT_EQ(&a.DataManager(), second);

    list.SetDataManager(second, 1);
    EXPECT_EQ(deaths, 1) << "handing the same manager again keeps it";

    {
        CChartList copy(list);
        CChartList assigned;
        assigned = list;
        EXPECT_EQ(copy.Size(), 2u);
        EXPECT_EQ(copy.GetOwnedDataManager(), nullptr) << "a copy never owns the manager";
        EXPECT_EQ(assigned.GetOwnedDataManager(), nullptr);
    }
    EXPECT_EQ(deaths, 1) << "copies going delete nothing";
    EXPECT_EQ(&a.DataManager(), second);

    list.SetDataManager(nullptr, 0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(&a.DataManager(), &a.dataManager) << "the charts are back on their own managers";
}

TEST_F(ChartListFixture, ListGoingTakesItsManagerBackFromTheCharts)
{
    int deaths = 0;
    {
        CChartList owner;
        owner += &a;
        owner.SetDataManager(new CountedManager(deaths), 1);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&a.DataManager(), &a.dataManager) << "no chart is left on a deleted manager";
    a.SetValue(0, 0, 1.0, 0);
    EXPECT_EQ(a.dataManager.series.size(), 1u);
}

TEST_F(ChartListFixture, ItemSettersReachOnlyExistingItems)
{
    a.SetValue(1, 0, 3.0, 0);
    auto dynamic = std::make_unique<SRGraphDynamicData>();
    SRGraphDynamicData* dynamicItem = dynamic.get();
    a.DataManager().MakeSeries(1)->items.push_back(std::move(dynamic));
    list.SetNull(1, 0, 1);
    list.SetAnnotation(1, 0, "note", 1036, 1);
    list.SetDynamic(7.5, 1, 1);
    list.SetDynamic(7.5, 1, 0);
    EXPECT_TRUE(a.GetData(1, 0)->IsNull());
    EXPECT_EQ(a.GetData(1, 0)->annotations.Get(1036), "note");
    ASSERT_EQ(dynamicItem->samples.size(), 1u) << "only the dynamic item takes the dynamic value";
    EXPECT_EQ(dynamicItem->samples[0].value, 7.5);
    EXPECT_TRUE(b.DataManager().series.empty()) << "the other chart had no such items";
}

TEST_F(ChartListFixture, TextSettersAndKillData)
{
    list.SetGraphTitle("Sales", 1);
    list.SetHeader(2, "East", 0);
    list.SetText(0, 3, "March");
    for (SRGraph* chart : {&a, &b}) {
        EXPECT_EQ(chart->DataManager().annotations.Get(0), "Sales");
        ASSERT_EQ(chart->DataManager().series.size(), 3u);
        EXPECT_EQ(chart->DataManager().series[2].annotations.Get(0), "East");
        EXPECT_EQ(chart->GetData(0, 3)->annotations.Get(0), "March");
    }
    list.KillData();
    EXPECT_TRUE(a.DataManager().series.empty());
    EXPECT_TRUE(b.DataManager().series.empty());
}

TEST(ChartList, EmptyListDoesNothing)
{
    CChartList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list[0], nullptr);
    int deaths = 0;
    list.SetValue(0, 0, 1.0, 1);
    list.SetNull(0, 0, 1);
    list.KillData();
    list.SetDataManager(new CountedManager(deaths), 1);
    EXPECT_EQ(deaths, 0);
    list.SetDataManager(nullptr, 0);
    EXPECT_EQ(deaths, 1);
}

} // namespace
