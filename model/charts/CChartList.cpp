#include "model/charts/CChartList.h"

#include <string>

#include "platform/chart/SRGraph.h"

namespace {

std::string KitText(const Chaine& text) { return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())); }

} // namespace

CChartList& CChartList::operator=(const CChartList& other)
{
    m_charts = other.m_charts;
    return *this;
}

CChartList::~CChartList()
{
    if (!m_dataManager)
        return;
    for (unsigned i = 0; i < m_charts.Size(); ++i) {
        SRGraph* chart = m_charts.GetAt(i);
        if (&chart->DataManager() == m_dataManager.get())
            chart->SetDataManager(nullptr, false);
    }
}

CChartList& CChartList::operator+=(SRGraph* chart)
{
    m_charts.Add(chart);
    return *this;
}

void CChartList::KillData()
{
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->KillData();
}

void CChartList::SetDataManager(SRGDataManager* manager, int own)
{
    std::unique_ptr<SRGDataManager> previous = std::move(m_dataManager);
    if (previous.get() == manager)
        previous.release();
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->SetDataManager(manager, false);
    if (own != 0)
        m_dataManager.reset(manager);
}

void CChartList::SetGraphTitle(const Chaine& text, int option)
{
    const std::string kitText = KitText(text);
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->SetGraphTitle(kitText, option != 0);
}

void CChartList::SetHeader(int32_t group, const Chaine& text, int option)
{
    const std::string kitText = KitText(text);
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->SetHeader(group, kitText, option != 0);
}

void CChartList::SetText(int32_t group, int32_t index, const Chaine& text)
{
    const std::string kitText = KitText(text);
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->SetText(group, index, kitText);
}

void CChartList::SetValue(int32_t group, int32_t index, double value, int option)
{
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        m_charts.GetAt(i)->SetValue(group, index, value, option != 0);
}

void CChartList::SetAnnotation(int32_t group, int32_t index, const Chaine& text, int32_t language, int32_t replace)
{
    const std::string kitText = KitText(text);
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        if (SRGraphData* item = m_charts.GetAt(i)->GetData(group, index))
            item->SetAnnotation(kitText, static_cast<uint32_t>(language), replace != 0);
}

void CChartList::SetNull(int32_t group, int32_t index, int flag)
{
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        if (SRGraphData* item = m_charts.GetAt(i)->GetData(group, index))
            item->SetNull(flag != 0);
}

void CChartList::SetDynamic(double value, int32_t group, int32_t index)
{
    for (unsigned i = 0; i < m_charts.Size(); ++i)
        if (SRGraphDynamicData* item = m_charts.GetAt(i)->GetDynamicData(group, index))
            item->SetDynamic(value);
}
