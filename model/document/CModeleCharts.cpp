#include "model/document/CModeleCharts.h"

#include "model/document/Section.h"
#include "model/objects/ObjLoc.h"

void CModeleCharts::AddSection(const Section& section)
{
    for (const auto& object : section.objects) {
        if (!object || object->GetKind() != kKindLocChart)
            continue;
        const auto* chartObject = static_cast<const ObjLocChart*>(object.get());
        m_bySection[static_cast<unsigned>(m_bySection.Find(&section, kFindOrAdd))].value.Add(chartObject);
        m_byName[static_cast<unsigned>(m_byName.Find(chartObject->chartName, kFindOrAdd))].value.Add(chartObject);
        if (CZTSRGraph* chart = chartObject->GetGraph())
            m_lists[static_cast<unsigned>(m_lists.Find(chartObject->chartName, kFindOrAdd))].value += chart;
    }
}

const PTableau<const ObjLocChart*>* CModeleCharts::ChartsOf(const Section* section)
{
    const int i = m_bySection.Find(section, kFindExact);
    return i < 0 ? nullptr : &m_bySection[static_cast<unsigned>(i)].value;
}

const PTableau<const ObjLocChart*>* CModeleCharts::ChartsNamed(const Chaine& name)
{
    const int i = m_byName.Find(name, kFindExact);
    return i < 0 ? nullptr : &m_byName[static_cast<unsigned>(i)].value;
}

CChartList* CModeleCharts::ChartList(const Chaine& name)
{
    const int i = m_lists.Find(name, kFindExact);
    return i < 0 ? nullptr : &m_lists[static_cast<unsigned>(i)].value;
}
