#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/archive/Archive.h"
#include "platform/chart/SRGCompoundComponent.h"
#include "platform/chart/SRGraph.h"
#include "platform/chart/SRGraphLabel.h"
#include "platform/chart/SRGraphTitle.h"

namespace {

std::vector<unsigned char> StoreOne(const CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&object);
    return file.Bytes();
}

TEST(ChartComponents, EachClassArchivesItsLayout)
{
    RegisterChartClasses();
    // Sizes of a default component (empty strings and lists), counted from the layouts:
    // base 210 = style 98 + rectangle 36 + marker 20 + 5 words + 3 doubles + type + 2 words.
    struct Case {
        const char* name;
        std::size_t fieldBytes;
        double version;   // marker's version; 0 for a class without the base fields
    };
    const Case cases[] = {
        {"SRGraphComponent", 210, 3},      {"SRGraphBackground", 210, 3},
        {"SRGraphTitle", 232, 3},          {"SRGraphTitleResizeable", 236, 4},
        {"SRGraphDisplay", 280, 3},        {"SRGraphLabel", 290, 3},
        {"SRGraphLabelBlock", 304, 3},     {"SRGDecimalScale", 353, 3},
        {"SRGLogScale", 353, 3},           {"SRGDateScale", 353, 3},
        {"SRGIndexScale", 357, 3},         {"SRGGroupScale", 357, 3},
        {"SRGraphLegend", 268, 4},         {"SRGTextPanel", 388, 3},
        {"SRGTickMarks", 246, 3},          {"SRGGridLines", 242, 2},
        {"SRGDataWatcher", 266, 2},        {"SRGCompoundComponent", 252, 3},
        {"SRGCompoundDisplay", 288, 3},    {"SRGAxisManager", 42, 0},
    };
    for (const Case& c : cases) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_STREQ(cls->name, c.name);
        EXPECT_EQ(cls->schema, 1) << c.name;
        EXPECT_TRUE(cls->IsDerivedFrom(&SRGraphComponent::runtimeClass)) << c.name;
        const std::unique_ptr<CObject> object = cls->CreateObject();
        const std::vector<unsigned char> bytes = StoreOne(*object);
        const std::size_t tag = 6 + std::strlen(c.name);
        EXPECT_EQ(bytes.size(), tag + c.fieldBytes) << c.name;
        if (c.version != 0 && bytes.size() >= tag + 154 + 20) {
            double low, high;
            uint32_t set;
            std::memcpy(&low, &bytes[tag + 134], 8);
            std::memcpy(&high, &bytes[tag + 142], 8);
            std::memcpy(&set, &bytes[tag + 150], 4);
            EXPECT_EQ(low, 0.0) << c.name;
            EXPECT_EQ(high, c.version) << c.name;
            EXPECT_EQ(set, 1u) << c.name;
        }
    }
}

TEST(ChartComponents, DisplayLookUpByTypeCode)
{
    const auto display = [](uint32_t typeCode) {
        auto d = std::make_unique<SRGraphDisplay>();
        d->typeCode = typeCode;
        return d;
    };
    {
        SRGraph chart;
        EXPECT_EQ(chart.GetDisplayComponent(), nullptr);
    }
    {
        // Nested inside a compound, found by the display type code.
        SRGraph chart;
        auto compound = std::make_unique<SRGCompoundComponent>();
        auto inner = display(SRGraph::kDisplayTypeCode);
        SRGraphDisplay* expected = inner.get();
        compound->components.push_back(std::move(inner));
        chart.AddComponent(std::make_unique<SRGraphBackground>());
        chart.AddComponent(std::move(compound));
        EXPECT_EQ(chart.GetDisplayComponent(), expected);
    }
    {
        // The first of type 4 is no display: the first of type 53528 serves.
        SRGraph chart;
        auto title = std::make_unique<SRGraphTitle>();
        title->typeCode = SRGraph::kDisplayTypeCode;
        auto fallback = display(SRGraph::kCompoundDisplayTypeCode);
        SRGraphDisplay* expected = fallback.get();
        chart.AddComponent(std::move(title));
        chart.AddComponent(display(SRGraph::kDisplayTypeCode));
        chart.AddComponent(std::move(fallback));
        EXPECT_EQ(chart.GetDisplayComponent(), expected);
    }
    {
        // A display with any other type code is not the display component.
        SRGraph chart;
        chart.AddComponent(display(SRGraphComponent::kDefaultTypeCode));
        EXPECT_EQ(chart.GetDisplayComponent(), nullptr);
    }
}

} // namespace
