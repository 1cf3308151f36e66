#pragma once
// A chart for tests: components whose fields are filled with 1, 2, 3... and a chart with
// nested components, labels, texts and data, as a model keeps it.
#include <memory>
#include <string>

#include "model/charts/CZTSRGraph.h"
#include "platform/chart/SRGCompoundComponent.h"
#include "platform/chart/SRGraphLabel.h"
#include "platform/chart/SRGraphTitle.h"

namespace chartsample {

// Fills the fields of a component with 1, 2, 3... in archive order, and writes the bytes
// that order gives, so any field out of place shows in the comparison.
struct Sequence {
    uint32_t next = 1;
    uint32_t Word() { return next++; }
    double Value() { return next++ + 0.5; }
    std::string Text() { return "t" + std::to_string(next++); }
};

inline void Fill(Sequence& s, SRGraphComponent& c)
{
    for (auto& w : c.style.words) w = s.Word();
    for (auto& v : c.style.values) v = s.Value();
    c.style.flags = s.Word();
    for (auto& t : c.style.texts) t = s.Text();
    for (auto& w : c.style.moreWords) w = s.Word();
    for (auto& v : c.style.moreValues) v = s.Value();
    for (auto& v : c.rect.edges) v = s.Value();
    c.rect.mode = s.Word();
    for (auto& w : c.words) w = s.Word();
    for (auto& v : c.values) v = s.Value();
    c.typeCode = s.Word();
    for (auto& w : c.laterWords) w = s.Word();
}

// A chart with a nested display, a label block, a text panel, an axis manager and data.
inline void Populate(CZTSRGraph& chart, bool withDisplay)
{
    Sequence s;
    auto background = std::make_unique<SRGraphBackground>();
    Fill(s, *background);
    chart.AddComponent(std::move(background));
    auto compound = std::make_unique<SRGCompoundDisplay>();
    if (withDisplay) {
        auto display = std::make_unique<SRGraphDisplay>();
        Fill(s, *display);
        display->typeCode = SRGraph::kDisplayTypeCode;
        display->texts = {"Chiffre d'affaires", "Ann\xE9" "e"};
        compound->components.push_back(std::move(display));
    }
    auto scale = std::make_unique<SRGDateScale>();
    scale->format = "dd.MM.yyyy";
    scale->labels.push_back(std::make_unique<SRGraphLabel>());
    auto note = std::make_unique<SRGraphAnnotation>();
    note->text = "note";
    scale->annotations.items.push_back(std::move(note));
    compound->components.push_back(std::move(scale));
    chart.AddComponent(std::move(compound));
    auto axes = std::make_unique<SRGAxisManager>();
    axes->components.push_back(std::make_unique<SRGGridLines>());
    axes->managerWords[9] = 9;
    chart.AddComponent(std::move(axes));
    chart.AddComponent(std::make_unique<SRGTextPanel>());

    chart.style.texts[0] = "style";
    chart.settings = {7, 8};
    chart.trailer = 11;
    chart.dataManager.setting = 5;
    SRGraphDataList series;
    auto item = std::make_unique<SRGraphData>();
    item->value = 42.5;
    series.items.push_back(std::move(item));
    auto dynamic = std::make_unique<SRGraphDynamicData>();
    dynamic->dynamicWords = {0, 1, 1, 0, 0, 0};
    dynamic->samples = {{1.5, {0.0, 2.0, 1}}, {2.5, {}}};
    series.items.push_back(std::move(dynamic));
    chart.dataManager.series.push_back(std::move(series));
    chart.dataManager.series.emplace_back();
}

} // namespace chartsample
