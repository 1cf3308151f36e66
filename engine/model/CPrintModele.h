#pragma once
// What one report run keeps beside the shared model: its scale factors, its link engine and
// request, a counted reference to the model and its own chart index.
#include "engine/model/PrnFieldAccess.h"
#include "model/document/CModeleCharts.h"

class CExtendedModele;
class DDico;
class ILinkEngineFactory;
class ObjLocChamp;
class Section;
class SPrintBase;
struct LinkDescriptor;

class CPrintModele {
public:
    CPrintModele() = default;
    virtual ~CPrintModele();
    CPrintModele(const CPrintModele&) = delete;
    CPrintModele& operator=(const CPrintModele&) = delete;

    // Keeps and counts the model and indexes its charts; true.
    bool SetModele(CExtendedModele* model);
    void RegisterCharts();
    CExtendedModele* GetModele() const { return m_model; }

    // Null for a negative number or one the sheet's index has no section for.
    Section* GetSectionByNumber(int number, bool firstSheet) const;
    bool IsUsingField(const Chaine& name) const;
    // False for an index outside the first sheet's sections.
    bool SectionUsesField(int index, const Chaine& name) const;

    // --- Binding, links and running totals ---
    // Under the dictionary handler's lock: the run's link engine from the factory (none
    // without one), then the model's first binding or, for a model bound before, the
    // re-declaration of its recorded names to this run's engine.
    void BindVariables(DDico* dico, ILinkEngineFactory* factory, SPrintBase* request);
    // False when the link engine refuses to start; true without one.
    bool StartLinks();
    void AddLinkRubrics(SPrintBase* request);
    void* GetRecord(const ObjLocChamp& field) const;
    // Null without a link engine.
    void* GetLinkedRecord(const LinkDescriptor& descriptor) const;
    void RefreshLinks();
    void StartTotals();
    void StepTotals(const Section& played);
    void ResetTotals(int number, const Chaine& name);
    void EndTotals();
    void EndLinks();

    ILinkEngine* GetLinkEngine() const { return m_links.linkEngine; }
    SPrintBase* GetRequest() const { return m_links.request; }
    // What the run passes its texts' rendering.
    PrnLinkBlock* GetLinkBlock() { return &m_links; }
    CModeleCharts& Charts() { return m_charts; }

    // 1.0, then the device over the model's resolution and the device over 96 dots per inch.
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scale96X = 1.0;
    double scale96Y = 1.0;

private:
    PrnLinkBlock m_links;
    CExtendedModele* m_model = nullptr;
    CModeleCharts m_charts;
};
