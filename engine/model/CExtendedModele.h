#pragma once
// A report model as the engine keeps it: loaded through the model library, shared and counted
// by the runs of one composite document, bound once to the host's data dictionary, with its
// sections indexed by number. A bound model must go before the dictionary it registered its
// print variables in.
#include <atomic>
#include <cstdint>
#include <functional>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/collections/PUniqueT.h"
#include "foundation/memory/EUnknown.h"
#include "model/document/Modele.h"
#include "model/objects/LinkDescriptor.h"
#include "model/printvars/CPrintVarFactory.h"
#include "platform/sys/CriticalSection.h"

class DDico;
class IBufferProvider;
class ILinkEngine;
class ObjLocChamp;
class PrnFieldAccess;
class SPrintBase;

class CExtendedModele : public Modele, public EUnknown {
public:
    // The library's flag that keeps its messages to itself.
    static constexpr uint32_t kLoadSilent = 0x10000;
    // Loads the file into the model with the library's flags; true when loaded.
    using Loader = std::function<bool(const Chaine& path, Modele& model, uint32_t flags)>;
    // Null brings back the model library. Returns the previous loader.
    static Loader SetLoader(Loader loader);

    CExtendedModele();
    ~CExtendedModele() override;
    CExtendedModele(const CExtendedModele&) = delete;
    CExtendedModele& operator=(const CExtendedModele&) = delete;

    // Loads silently unless the engine is interactive; indexes the sections on success.
    virtual bool LoadFromLibrary(const Chaine& path);

    int32_t AddRef() override;
    // The count left; the last reference deletes the model and gives 0.
    int32_t Release() override;
    int32_t RefCount() const { return m_refs.load(); }

    // Both sheets' sections by number; a later section of a number replaces an earlier one.
    void IndexObjects();
    // The first-sheet index of a page header or footer kind (1 to 6); -1 for another kind.
    int SectionIndex(int kind) const;
    // Whether a section of the sheet uses the name (with `asField`, in a field object).
    static bool SheetUsesField(const Feuille* sheet, const Chaine& name, bool asField);
    // Drops every text's substitution pieces, then the field access.
    void ResetFields();
    PUniqueT<ObjLocChamp*> GetTotals() const { return m_totals; }
    // The same set, uncopied: array copies are not counted atomically, and runs read the set
    // on several threads.
    const PUniqueT<ObjLocChamp*>& Totals() const { return m_totals; }

    const PTableau<Section*>& FirstSheetIndex() const { return m_firstIndex; }
    const PTableau<Section*>& SecondSheetIndex() const { return m_secondIndex; }

    // --- Binding to the dictionary ---
    // The first binding: on a model not yet bound, binds it to the dictionary with the run's
    // link engine (which may be null) and returns true; false when it was bound already.
    bool BindToDictionary(DDico* dico, ILinkEngine* engine);
    // Set, with release order, only once every sheet is bound.
    bool IsBound() const { return m_bound.load(std::memory_order_acquire); }
    void BindSheet(DDico* dico, Feuille* sheet, ILinkEngine* engine);
    // Makes the record of every link name's rubric reachable through the request.
    void AddLinkRubrics(ILinkEngine* engine, SPrintBase* request);
    void RefreshLinks(ILinkEngine* engine, const IBufferProvider* provider);
    // Print-variable names turned into their dictionary names.
    Chaine QualifyNames(const Chaine& text) const { return m_factory.QualifyNames(text); }

    DDico* GetDico() const { return m_dico; }
    CPrintVarFactory& Factory() { return m_factory; }
    // The names later runs declare to their own link engines, in order (repeats kept).
    const PTableau<Chaine>& GetLinkNames() const { return m_linkNames; }
    FDictionnaryNoCase<LinkDescriptor>& GetLinks() { return m_links; }
    PrnFieldAccess* GetFieldAccess() const { return m_fieldAccess; }

private:
    void BindField(DDico* dico, Feuille* sheet, Section& section, ObjLocChamp& field, ILinkEngine* engine,
                   const Chaine (&pageNames)[2]);
    void BindText(Section& section, ObjBase& object, ILinkEngine* engine);
    void DeclareFormulaNames(ILinkEngine* engine);

    CPrintVarFactory m_factory;
    DDico* m_dico = nullptr;
    PUniqueT<ObjLocChamp*> m_totals;
    PTableau<Chaine> m_linkNames;
    PrnFieldAccess* m_fieldAccess = nullptr;
    FDictionnaryNoCase<LinkDescriptor> m_links;
    PTableau<Section*> m_secondIndex;
    PTableau<Section*> m_firstIndex;
    std::atomic<int32_t> m_refs{1};
    std::atomic<bool> m_bound{false};
    sys::CriticalSection m_lock;
};
