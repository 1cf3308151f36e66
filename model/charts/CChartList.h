#pragma once
// The charts of one chart name, as the host feeds them: every setter is applied to each
// chart of the list in turn. The charts belong to the model's chart objects; a data manager
// handed over with the ownership flag belongs to the list.
#include <cstdint>
#include <memory>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"

class SRGraph;
struct SRGDataManager;

class CChartList {
public:
    CChartList() = default;
    // A copy shares the charts but never owns the data manager; an assigned list keeps the
    // manager it owned.
    CChartList(const CChartList& other) : m_charts(other.m_charts) {}
    CChartList& operator=(const CChartList& other);
    // An owned data manager is taken back from the charts and deleted, so a list that owns
    // one must go while its charts still exist.
    virtual ~CChartList();

    CChartList& operator+=(SRGraph* chart);
    // Null past the end.
    SRGraph* operator[](unsigned index) const { return m_charts.GetAt(index); }
    unsigned Size() const { return m_charts.Size(); }
    bool IsEmpty() const { return m_charts.IsEmpty(); }

    void KillData();
    // Every chart uses `manager` without owning it; the list keeps it when `own` is set and
    // deletes the one it owned before, once no chart uses it any more.
    void SetDataManager(SRGDataManager* manager, int own);
    SRGDataManager* GetOwnedDataManager() const { return m_dataManager.get(); }

    void SetGraphTitle(const Chaine& text, int option);
    void SetHeader(int32_t group, const Chaine& text, int option);
    void SetText(int32_t group, int32_t index, const Chaine& text);
    void SetValue(int32_t group, int32_t index, double value, int option);
    // The setters below reach only items that exist.
    void SetAnnotation(int32_t group, int32_t index, const Chaine& text, int32_t language, int32_t replace);
    void SetNull(int32_t group, int32_t index, int flag);
    void SetDynamic(double value, int32_t group, int32_t index);

private:
    PTableau<SRGraph*> m_charts;
    std::unique_ptr<SRGDataManager> m_dataManager;
};
