#include "platform/chart/SRGraph.h"

#include "platform/archive/Exchange.h"
#include "platform/chart/SRGraphTitle.h"

namespace {

SRGraphComponent* FindByTypeCode(const SRGComponentList& components, uint32_t typeCode)
{
    for (const std::unique_ptr<SRGraphComponent>& component : components) {
        if (component->typeCode == typeCode)
            return component.get();
        if (const SRGComponentList* nested = component->NestedComponents()) {
            if (SRGraphComponent* found = FindByTypeCode(*nested, typeCode))
                return found;
        }
    }
    return nullptr;
}

} // namespace

SRGraph::SRGraph()
{
    RegisterChartClasses();
}

void SRGraph::AddComponent(std::unique_ptr<SRGraphComponent> component)
{
    m_components.push_back(std::move(component));
    m_needsLayout = true;
}

void SRGraph::RemoveAllComponents()
{
    m_components.clear();
    m_needsLayout = true;
}

SRGraphDisplay* SRGraph::GetDisplayComponent() const
{
    for (const uint32_t typeCode : {kDisplayTypeCode, kCompoundDisplayTypeCode}) {
        SRGraphComponent* found = FindByTypeCode(m_components, typeCode);
        if (found && found->IsKindOf(&SRGraphDisplay::runtimeClass))
            return static_cast<SRGraphDisplay*>(found);
    }
    return nullptr;
}

void SRGraph::SerializeComponents(CArchive& ar)
{
    ExchangeObjectList(ar, m_components);
    if (ar.IsLoading())
        m_needsLayout = true;
}

void SRGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ExchangeObjectList(ar, m_components);
        style.Serialize(ar);
        // The manager's own record is its annotations; its series follow the settings.
        SRGDataManager& manager = DataManager();
        manager.annotations.Serialize(ar);
        ar << settings[0] << settings[1] << manager.setting << static_cast<uint32_t>(manager.series.size());
        for (SRGraphDataList& series : manager.series)
            series.Serialize(ar);
        ar << trailer;
        return;
    }
    // Read whole before anything is replaced, so a damaged archive leaves the chart as it was.
    SRGComponentList components;
    ExchangeObjectList(ar, components);
    SRGraphStyle loadedStyle;
    loadedStyle.Serialize(ar);
    SRGDataManager manager;
    manager.annotations.Serialize(ar);
    std::array<uint32_t, 2> loadedSettings{};
    uint32_t count = 0;
    ar >> loadedSettings[0] >> loadedSettings[1] >> manager.setting >> count;
    if (count > ar.Remaining())
        throw CArchiveException(CArchiveException::endOfFile);
    for (uint32_t i = 0; i < count; ++i) {
        manager.series.emplace_back();
        manager.series.back().Serialize(ar);
    }
    uint32_t loadedTrailer = 0;
    ar >> loadedTrailer;

    m_components = std::move(components);
    style = std::move(loadedStyle);
    DataManager() = std::move(manager);
    settings = loadedSettings;
    trailer = loadedTrailer;
    m_needsLayout = true;
}

void SRGraph::SetDataManager(SRGDataManager* manager, bool own)
{
    std::unique_ptr<SRGDataManager> previous = std::move(m_ownedExternal);
    // Handing back the manager the chart owns only changes who deletes it.
    if (previous.get() == manager)
        previous.release();
    m_external = manager;
    if (own)
        m_ownedExternal.reset(manager);
}

void SRGraph::KillData()
{
    DataManager().series.clear();
    m_needsLayout = true;
}

void SRGraph::SetGraphTitle(const std::string& text, bool update)
{
    DataManager().annotations.Set(0, text);
    m_needsLayout = m_needsLayout || update;
}

void SRGraph::SetHeader(int32_t group, const std::string& text, bool update)
{
    if (SRGraphDataList* series = DataManager().MakeSeries(group))
        series->annotations.Set(0, text);
    m_needsLayout = m_needsLayout || update;
}

void SRGraph::SetText(int32_t group, int32_t index, const std::string& text)
{
    if (SRGraphData* item = DataManager().MakeData(group, index))
        item->annotations.Set(0, text);
}

void SRGraph::SetValue(int32_t group, int32_t index, double value, bool update)
{
    if (SRGraphData* item = DataManager().MakeData(group, index)) {
        item->value = value;
        item->SetNull(false);
    }
    m_needsLayout = m_needsLayout || update;
}

SRGraphDynamicData* SRGraph::GetDynamicData(int32_t group, int32_t index) const
{
    SRGraphData* item = GetData(group, index);
    return item && item->IsKindOf(&SRGraphDynamicData::runtimeClass) ? static_cast<SRGraphDynamicData*>(item)
                                                                      : nullptr;
}
