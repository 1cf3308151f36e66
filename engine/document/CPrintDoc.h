#pragma once
// The sub-document of one report run inside a composite document: its own copy of the
// declared printer with the request's settings applied, the output settings the print job
// needs, the run's generator and model holder, the page files the run records, its progress
// and its end. Readers wait on its event for pages not yet recorded: appending a page pulses
// it, the end (or abort) of the run sets it for good.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/services/DocPrinter.h"
#include "engine/services/ReportDocuments.h"
#include "engine/request/SPrintBase.h"
#include "foundation/strings/Chaine.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"

class CListFormat;
class CPrintModele;
class DDico;
class EFaxInfos;
class EIdlePrintMessage;
class EPVSFileContent;

// The export file chooser: shows `path` with the offered protocols and the current one;
// false when the user cancels. The default (nothing installed) cancels: no engine waits on a
// dialog it was not given.
using ExportChooser = std::function<bool(Chaine& path, const std::vector<ConvProtocolId>& offered,
                                         ConvProtocolId& protocol)>;

class CPrintDoc {
public:
    enum State : int32_t { kCreated = 0, kGenerator = 1, kQueued = 2, kRunning = 3, kEnded = 4 };

    CPrintDoc(const Chaine& name, SPrintBase* request);
    // Built on that printer copy instead of the declared printer of the request's id.
    CPrintDoc(const Chaine& name, SPrintBase* request, std::unique_ptr<IDocPrinter> printer);
    ~CPrintDoc();
    CPrintDoc(const CPrintDoc&) = delete;
    CPrintDoc& operator=(const CPrintDoc&) = delete;

    // False unless the state is 0.
    bool SetGenerator(ReportCallback callback, DDico* dictionary, const CListFormat* formats);
    ReportCallback GetCallback() const { return m_callback; }
    DDico* GetDico() const { return m_dico; }
    const CListFormat* GetFormats() const { return m_formats; }
    State GetState() const { return m_state.load(); }
    void SetState(State state) { m_state.store(state); }
    // Owned from here.
    void SetPrintModele(std::unique_ptr<CPrintModele> holder);
    CPrintModele* GetPrintModele() const { return m_holder.get(); }

    IDocPrinter& GetPrinter() { return *m_printer; }
    const IDocPrinter& GetPrinter() const { return *m_printer; }
    ConvProtocolId GetConvProtocol() const { return m_protocol; }
    // ApplyModelPage on its own printer, then the printer's context; null (and the printer's
    // error shown when interactive) when there is none.
    gdi::HDC GetPrinterDC();
    // The model's orientation, paper and TrueType option onto the printer's settings, then
    // its adjust-size flag, whose result is returned.
    bool ApplyModelPage(IDocPrinter* printer);

    // --- Page files ---
    static bool NewPageFileBase(Chaine& base);
    bool AppendPageFile(const Chaine& fileName);
    uint32_t GetPageCount() const;
    // Null beyond the last page or when the file cannot be read.
    std::unique_ptr<gdi::EnhMetaFile> GetEnhMetaFile(uint32_t page) const;
    bool GetPageFileName(uint32_t page, Chaine& name) const;
    // True when the page exists; with wait, first waits (no lock held) until it does or the
    // run has finished.
    bool WaitForPage(uint32_t page, bool wait);
    void ClearPages();
    void Reset();
    bool IsFinished() const;
    bool IsAborted() const;
    bool IsEnded() const;
    void MarkAborted();
    void MarkEnded();
    // Sets the event for good and gives the model's rubric data back to the dictionary.
    void End(SPrintBase* request);
    bool HoldsClient() const { return (m_status.load() & kHoldsClient) != 0; }

    // --- Progress ---
    void SetProgressMax(int32_t maximum) { m_progressMax.store(maximum); }
    void SetProgressPosition(int32_t position) { m_progressPosition.store(position); }
    void SetProgressText(const Chaine& text);
    int32_t GetProgressMax() const { return m_progressMax.load(); }
    int32_t GetProgressPosition(int32_t* maximum) const;
    uint32_t GetProgressText(Chaine& text) const;
    uint32_t GetProgressTextStep() const;

    // --- What the run and the print job read ---
    const Chaine& GetName() const { return m_name; }
    const Chaine& GetModelPath() const { return m_modelPath; }
    const Chaine& GetRectoVersoMessage() const { return m_rectoVersoMessage; }
    NUVPrn::BridleMode GetPageStatus() const { return m_pageStatus; }
    uint32_t GetFlags() const { return m_flags; }
    EFaxInfos* GetFaxInfos() const { return m_fax; }
    const EPDFEmail* GetPDFEmail() const { return m_email.get(); }
    EPVSFileContent* GetPvs() const { return m_publication; }
    int32_t TTOptions() const { return m_trueTypeOption; }
    const Chaine& GetPrefOutputPathName() const { return m_prefOutputPath; }
    bool GetProtectOutput() const { return m_protectOutput; }
    EIdlePrintMessage* PrintEndNotification() const { return m_endNotification; }

    // Written by the run.
    RECT printableRect{};
    int32_t resolutionX = 0;
    int32_t resolutionY = 0;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;

    // The output file of a conversion: the preferred path; else the chooser (ask), a unique
    // name in the private temporary folder (mail) or the name with the protocol's extension.
    // An existing file of that name is deleted first. Empty: no output.
    Chaine& GetOutputPathName(Chaine& out, bool ask, bool mail, ConvProtocolId protocol);
    // Returns the previous chooser; an empty one brings back the default.
    static ExportChooser SetExportChooser(ExportChooser chooser);

private:
    void iInit(SPrintBase* request);

    static constexpr uint8_t kHoldsClient = 0x01;
    static constexpr uint8_t kAborted = 0x02;
    static constexpr uint8_t kEndedBit = 0x04;

    const CListFormat* m_formats = nullptr;
    DDico* m_dico = nullptr;
    ReportCallback m_callback = nullptr;
    std::unique_ptr<CPrintModele> m_holder;
    std::atomic<State> m_state{kCreated};
    std::unique_ptr<IDocPrinter> m_printer;
    ConvProtocolId m_protocol = 0;
    Chaine m_modelPath;
    mutable sys::CriticalSection m_lock;
    sys::Event m_event{true, false};
    std::vector<Chaine> m_pageFiles;
    Chaine m_name;
    Chaine m_progressText;
    std::atomic<uint32_t> m_progressStep{0};
    std::atomic<int32_t> m_progressMax{0};
    std::atomic<int32_t> m_progressPosition{0};
    Chaine m_rectoVersoMessage;
    NUVPrn::BridleMode m_pageStatus = 0;
    uint32_t m_flags = 0;
    EFaxInfos* m_fax = nullptr;
    std::unique_ptr<EPDFEmail> m_email;
    EPVSFileContent* m_publication = nullptr;
    int32_t m_trueTypeOption = 0;
    Chaine m_prefOutputPath;
    bool m_protectOutput = true;
    EIdlePrintMessage* m_endNotification = nullptr;
    std::atomic<uint8_t> m_status{0};
};
