// Run-time class records of the chart kit: every class is archived with schema 1 under its own name.
#include <mutex>

#include "platform/chart/ChartRecords.h"
#include "platform/chart/SRGCompoundComponent.h"
#include "platform/chart/SRGraph.h"
#include "platform/chart/SRGraphComponent.h"
#include "platform/chart/SRGraphData.h"
#include "platform/chart/SRGraphLabel.h"
#include "platform/chart/SRGraphTitle.h"

namespace {

constexpr uint16_t kChartSchema = 1;

} // namespace

const CRuntimeClass SRGraphAnnotation::runtimeClass{"SRGraphAnnotation", kChartSchema, &CreateSerialObject<SRGraphAnnotation>, &CObject::runtimeClass};
const CRuntimeClass SRGraphComponent::runtimeClass{"SRGraphComponent", kChartSchema, &CreateSerialObject<SRGraphComponent>, &CObject::runtimeClass};
const CRuntimeClass SRGraphBackground::runtimeClass{"SRGraphBackground", kChartSchema, &CreateSerialObject<SRGraphBackground>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGTickMarks::runtimeClass{"SRGTickMarks", kChartSchema, &CreateSerialObject<SRGTickMarks>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGGridLines::runtimeClass{"SRGGridLines", kChartSchema, &CreateSerialObject<SRGGridLines>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGDataWatcher::runtimeClass{"SRGDataWatcher", kChartSchema, &CreateSerialObject<SRGDataWatcher>, &SRGGridLines::runtimeClass};
const CRuntimeClass SRGraphTitle::runtimeClass{"SRGraphTitle", kChartSchema, &CreateSerialObject<SRGraphTitle>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGraphTitleResizeable::runtimeClass{"SRGraphTitleResizeable", kChartSchema, &CreateSerialObject<SRGraphTitleResizeable>, &SRGraphTitle::runtimeClass};
const CRuntimeClass SRGraphDisplay::runtimeClass{"SRGraphDisplay", kChartSchema, &CreateSerialObject<SRGraphDisplay>, &SRGraphTitle::runtimeClass};
const CRuntimeClass SRGraphLegend::runtimeClass{"SRGraphLegend", kChartSchema, &CreateSerialObject<SRGraphLegend>, &SRGraphTitle::runtimeClass};
const CRuntimeClass SRGTextPanel::runtimeClass{"SRGTextPanel", kChartSchema, &CreateSerialObject<SRGTextPanel>, &SRGraphTitle::runtimeClass};
const CRuntimeClass SRGraphLabel::runtimeClass{"SRGraphLabel", kChartSchema, &CreateSerialObject<SRGraphLabel>, &SRGraphTitle::runtimeClass};
const CRuntimeClass SRGraphLabelBlock::runtimeClass{"SRGraphLabelBlock", kChartSchema, &CreateSerialObject<SRGraphLabelBlock>, &SRGraphLabel::runtimeClass};
const CRuntimeClass SRGDecimalScale::runtimeClass{"SRGDecimalScale", kChartSchema, &CreateSerialObject<SRGDecimalScale>, &SRGraphLabelBlock::runtimeClass};
const CRuntimeClass SRGLogScale::runtimeClass{"SRGLogScale", kChartSchema, &CreateSerialObject<SRGLogScale>, &SRGDecimalScale::runtimeClass};
const CRuntimeClass SRGDateScale::runtimeClass{"SRGDateScale", kChartSchema, &CreateSerialObject<SRGDateScale>, &SRGDecimalScale::runtimeClass};
const CRuntimeClass SRGIndexScale::runtimeClass{"SRGIndexScale", kChartSchema, &CreateSerialObject<SRGIndexScale>, &SRGDecimalScale::runtimeClass};
const CRuntimeClass SRGGroupScale::runtimeClass{"SRGGroupScale", kChartSchema, &CreateSerialObject<SRGGroupScale>, &SRGDecimalScale::runtimeClass};
const CRuntimeClass SRGCompoundComponent::runtimeClass{"SRGCompoundComponent", kChartSchema, &CreateSerialObject<SRGCompoundComponent>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGCompoundDisplay::runtimeClass{"SRGCompoundDisplay", kChartSchema, &CreateSerialObject<SRGCompoundDisplay>, &SRGCompoundComponent::runtimeClass};
const CRuntimeClass SRGAxisManager::runtimeClass{"SRGAxisManager", kChartSchema, &CreateSerialObject<SRGAxisManager>, &SRGraphComponent::runtimeClass};
const CRuntimeClass SRGraphData::runtimeClass{"SRGraphData", kChartSchema, &CreateSerialObject<SRGraphData>, &CObject::runtimeClass};
const CRuntimeClass SRGraphDynamicData::runtimeClass{"SRGraphDynamicData", kChartSchema, &CreateSerialObject<SRGraphDynamicData>, &SRGraphData::runtimeClass};
const CRuntimeClass SRGraph::runtimeClass{"SRGraph", CRuntimeClass::kNotSerialisable, nullptr, &CObject::runtimeClass};

const CRuntimeClass* SRGraphAnnotation::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphComponent::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphBackground::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGTickMarks::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGGridLines::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGDataWatcher::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphTitle::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphTitleResizeable::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphDisplay::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphLegend::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGTextPanel::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphLabel::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphLabelBlock::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGDecimalScale::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGLogScale::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGDateScale::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGIndexScale::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGGroupScale::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGCompoundComponent::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGCompoundDisplay::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGAxisManager::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphData::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraphDynamicData::GetRuntimeClass() const { return &runtimeClass; }
const CRuntimeClass* SRGraph::GetRuntimeClass() const { return &runtimeClass; }

void RegisterChartClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const CRuntimeClass* cls : {
                 &SRGraphAnnotation::runtimeClass,
                 &SRGraphComponent::runtimeClass,
                 &SRGraphBackground::runtimeClass,
                 &SRGTickMarks::runtimeClass,
                 &SRGGridLines::runtimeClass,
                 &SRGDataWatcher::runtimeClass,
                 &SRGraphTitle::runtimeClass,
                 &SRGraphTitleResizeable::runtimeClass,
                 &SRGraphDisplay::runtimeClass,
                 &SRGraphLegend::runtimeClass,
                 &SRGTextPanel::runtimeClass,
                 &SRGraphLabel::runtimeClass,
                 &SRGraphLabelBlock::runtimeClass,
                 &SRGDecimalScale::runtimeClass,
                 &SRGLogScale::runtimeClass,
                 &SRGDateScale::runtimeClass,
                 &SRGIndexScale::runtimeClass,
                 &SRGGroupScale::runtimeClass,
                 &SRGCompoundComponent::runtimeClass,
                 &SRGCompoundDisplay::runtimeClass,
                 &SRGAxisManager::runtimeClass,
                 &SRGraphData::runtimeClass,
                 &SRGraphDynamicData::runtimeClass,
             })
            CRuntimeClass::Register(cls);
    });
}
