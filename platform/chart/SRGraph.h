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

    // The data manager in use: the one handed over last, else the chart's own.
    SRGDataManager& DataManager() { return m_external ? *m_external : dataManager; }
    const SRGDataManager& DataManager() const { return m_external ? *m_external : dataManager; }
    // The chart uses `manager` from now on (null: its own again) and deletes it when `own`.
    void SetDataManager(SRGDataManager* manager, bool own);
    // Drops every series of the data manager in use.
    void KillData();

    // Texts in the default language (0): the chart's title, a series' header, an item's
    // text. An `update` flag asks for a new layout.
    void SetGraphTitle(const std::string& text, bool update);
    void SetHeader(int32_t group, const std::string& text, bool update);
    void SetText(int32_t group, int32_t index, const std::string& text);
    // The item (created when absent) takes the value and loses its null mark.
    void SetValue(int32_t group, int32_t index, double value, bool update);
    // Null when the item does not exist (or, for the dynamic form, is not dynamic).
    SRGraphData* GetData(int32_t group, int32_t index) const { return DataManager().GetData(group, index); }
    SRGraphDynamicData* GetDynamicData(int32_t group, int32_t index) const;

    SRGraphStyle style;
    // The chart's own data manager.
    SRGDataManager dataManager;
    std::array<uint32_t, 2> settings{};
    uint32_t trailer = 0;

private:
    SRGComponentList m_components;
    bool m_needsLayout = true;
    SRGDataManager* m_external = nullptr;
    std::unique_ptr<SRGDataManager> m_ownedExternal;
};
