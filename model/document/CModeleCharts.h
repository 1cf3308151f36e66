#pragma once
// The chart objects of a loaded model, by section and by chart name (compared without
// case), and for each name the list of their charts that the host feeds. Refers to the
// model's objects without owning them; built once per run, after the model is bound.
#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/charts/CChartList.h"

class ObjLocChart;
class Section;

class CModeleCharts {
public:
    CModeleCharts() = default;
    CModeleCharts(const CModeleCharts&) = delete;
    CModeleCharts& operator=(const CModeleCharts&) = delete;
    virtual ~CModeleCharts() = default;

    // Indexes the section's chart objects in object order; a section without any gets no
    // entry, an object without a chart record no place in a chart list.
    void AddSection(const Section& section);

    // Null when none.
    const PTableau<const ObjLocChart*>* ChartsOf(const Section* section);
    const PTableau<const ObjLocChart*>* ChartsNamed(const Chaine& name);
    CChartList* ChartList(const Chaine& name);

private:
    FSortedMap<const Section*, PTableau<const ObjLocChart*>> m_bySection;
    FDictionnaryNoCase<PTableau<const ObjLocChart*>> m_byName;
    // Lists stay in their slots: nothing here copies them, which would hand a list's owned
    // data manager to a copy that does not own it.
    FDictionnaryNoCase<CChartList> m_lists;
};
