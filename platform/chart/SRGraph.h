#pragma once
// The chart: its components, style and data, archived either as its component list alone
// (what model files keep) or as its complete state (for copies in memory).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/chart/ChartRecords.h"
#include "platform/chart/SRGraphComponent.h"
#include "platform/chart/SRGraphData.h"

class SRGraphDisplay;

// Makes every chart class known to archives; called by the chart's constructor.
void RegisterChartClasses();

class SRGraph : public CObject {
public:
    static constexpr uint32_t kDisplayTypeCode = 4;
    static constexpr uint32_t kCompoundDisplayTypeCode = 53528;

    SRGraph();
    SRGraph(const SRGraph&) = delete;
    SRGraph& operator=(const SRGraph&) = delete;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass runtimeClass;

    const SRGComponentList& Components() const { return m_components; }
    void AddComponent(std::unique_ptr<SRGraphComponent> component);
    void RemoveAllComponents();
    // The first component of the display type code when it is a display, else the first
    // of the compound display's type code when that is one; nested components included.
    SRGraphDisplay* GetDisplayComponent() const;

    // Set when the components changed and the chart must lay itself out again.
    bool NeedsLayout() const { return m_needsLayout; }
    void SetNeedsLayout(bool needed) { m_needsLayout = needed; }

    // The component list in the object-list form; loading replaces it only when whole.
    void SerializeComponents(CArchive& ar);
    // The complete state: components, style, data manager, settings and series.
    void Serialize(CArchive& ar) override;

    SRGraphStyle style;
    SRGDataManager dataManager;
    std::array<uint32_t, 2> settings{};
    uint32_t trailer = 0;

private:
    SRGComponentList m_components;
    bool m_needsLayout = true;
};
