#include "engine/document/CPrintDoc.h"

#include <mutex>

#include "dico/DDico.h"
#include "dico/DRubric.h"
#include "engine/entry/EngineEntry.h"
#include "engine/services/EngineServices.h"
#include "engine/model/CExtendedModele.h"
#include "engine/model/CPrintModele.h"
#include "engine/pages/EMetaFile.h"
#include "engine/request/EFaxInfos.h"
#include "engine/request/EIdlePrintMessage.h"
#include "platform/hostlibs/Publication.h"
#include "platform/sys/FileOperations.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/Resources.h"
#include "toolslib/files/TempFolders.h"

namespace {

constexpr uint32_t kCannotDeleteExisting = 15037;

template <class T>
T* Shared(T* counted)
{
    if (counted)
        counted->AddRef();
    return counted;
}

template <class T>
void ReleaseAndClear(T*& counted)
{
    if (counted)
        counted->Release();
    counted = nullptr;
}

struct ChooserSlot {
    std::mutex lock;
    ExportChooser chooser;
};

ChooserSlot& Chooser()
{
    static ChooserSlot slot;
    return slot;
}

bool Choose(Chaine& path, const std::vector<ConvProtocolId>& offered, ConvProtocolId& protocol)
{
    ExportChooser chooser;
    {
        std::lock_guard<std::mutex> hold(Chooser().lock);
        chooser = Chooser().chooser;
    }
    return chooser && chooser(path, offered, protocol);
}

bool Exists(const Chaine& path)
{
    return sys::GetFileStatus(path.GetString()).exists;
}

} // namespace

CPrintDoc::CPrintDoc(const Chaine& name, SPrintBase* request)
    : CPrintDoc(name, request, OutputServices().CopyDeclaredPrinter(request ? request->GetPrinterId() : 0))
{
}

CPrintDoc::CPrintDoc(const Chaine& name, SPrintBase* request, std::unique_ptr<IDocPrinter> printer)
    : m_printer(std::move(printer)), m_name(name)
{
    if (!m_printer)
        m_printer = std::make_unique<DocPrinterValue>(request ? request->GetPrinterId() : 0);
    if (request)
        iInit(request);
}

void CPrintDoc::iInit(SPrintBase* request)
{
    IDocPrinter& printer = *m_printer;
    const Chaine& preferred = request->GetPrefOutputPathName();
    if (printer.UsesConvProtocol() && !preferred.IsEmpty())
        m_protocol = printer.ConvProtocolFromExtension(preferred.GetExtension());

    const uint16_t current = printer.GetNbCopies() > 1 ? printer.GetNbCopies() : 1;
    const int16_t asked = request->GetNbCopy();
    printer.SetCopies(asked > current ? static_cast<uint16_t>(asked) : current);
    printer.SetNUP(static_cast<uint16_t>(request->GetMultiPage()));
    if (request->IsCollateGiven())
        printer.SetCollate(request->GetCollate());
    else if (printer.GetNbCopies() > 1)
        printer.SetCollate(true);
    if (request->GetRectoVerso() == 1)
        printer.SetDuplex(true);
    printer.SetPrefOutputFileName(preferred, !request->GetNoEncrypt());

    m_fax = Shared(request->GetFaxInfos());
    if (const EPDFEmail* email = request->GetPDFEmail())
        m_email = std::make_unique<EPDFEmail>(*email);
    m_publication = Shared(request->GetPvs());
    m_trueTypeOption = request->TTOptions();
    m_prefOutputPath = preferred;
    m_protectOutput = !request->GetNoEncrypt();
    m_pageStatus = request->GetPageStatus();
    m_flags = request->GetFlags();
    m_rectoVersoMessage = request->GetRectoVersoMessage();
    m_modelPath = request->GetModelPath();
    m_endNotification = Shared(request->PrintEndNotification());
    if (m_flags & kPrintExportCsv)
        m_status.fetch_or(kHoldsClient);
}

CPrintDoc::~CPrintDoc()
{
    ClearPages();
    ReleaseAndClear(m_endNotification);
    ReleaseAndClear(m_fax);
    ReleaseAndClear(m_publication);
}

bool CPrintDoc::SetGenerator(ReportCallback callback, DDico* dictionary, const CListFormat* formats)
{
    if (m_state.load() != kCreated)
        return false;
    if (m_publication)
        m_publication->SetState(1);
    m_callback = callback;
    m_dico = dictionary;
    m_formats = formats;
    m_state.store(kGenerator);
    return true;
}

void CPrintDoc::SetPrintModele(std::unique_ptr<CPrintModele> holder)
{
    m_holder = std::move(holder);
}

gdi::HDC CPrintDoc::GetPrinterDC()
{
    ApplyModelPage(m_printer.get());
    gdi::HDC dc = m_printer->GetDC();
    if (!dc && NUVPrn::IsInteractive())
        sys::MessageBox(m_printer->GetErrorMsg().GetString(), sys::MB_OK | sys::MB_ICONERROR);
    return dc;
}

bool CPrintDoc::ApplyModelPage(IDocPrinter* printer)
{
    const CExtendedModele* model = m_holder ? m_holder->GetModele() : nullptr;
    if (!printer || !model)
        return false;
    const int32_t trueType = m_trueTypeOption;
    const bool hasSettings = printer->EditDevMode([&](DEVMODEA& settings) {
        settings.dmFields |= DM_ORIENTATION;
        settings.dmOrientation = static_cast<int16_t>(model->orientation);
        if (trueType != 0) {
            settings.dmFields |= DM_TTOPTION;
            settings.dmTTOption = static_cast<int16_t>(trueType);
        }
    });
    if (hasSettings) {
        // The model keeps hundredths of a millimetre laid out for its orientation, the
        // printer tenths in portrait.
        int32_t width = static_cast<int32_t>(model->pageWidth / 10);
        int32_t height = static_cast<int32_t>(model->pageHeight / 10);
        if (model->orientation != Modele::kPortrait)
            std::swap(width, height);
        printer->SetPaper(Chaine(), width, height, model->labelFlag ? 0 : model->paperCode);
    }
    return printer->SetAdjustSize(model->adjustSize != 0);
}

bool CPrintDoc::NewPageFileBase(Chaine& base)
{
    base = BuildTempAppPathName("PAG");
    return true;
}

bool CPrintDoc::AppendPageFile(const Chaine& fileName)
{
    {
        sys::SingleLock hold(m_lock);
        m_pageFiles.push_back(fileName);
    }
    m_event.Pulse();
    return true;
}

uint32_t CPrintDoc::GetPageCount() const
{
    sys::SingleLock hold(m_lock);
    return static_cast<uint32_t>(m_pageFiles.size());
}

std::unique_ptr<gdi::EnhMetaFile> CPrintDoc::GetEnhMetaFile(uint32_t page) const
{
    Chaine name;
    if (!GetPageFileName(page, name))
        return nullptr;
    EMetaFile file;
    if (!file.FromFile(name) || !file.Handle())
        return nullptr;
    return file.Handle()->Copy();
}

bool CPrintDoc::GetPageFileName(uint32_t page, Chaine& name) const
{
    sys::SingleLock hold(m_lock);
    if (page >= m_pageFiles.size()) {
        name.Empty();
        return false;
    }
    name = m_pageFiles[page];
    return true;
}

bool CPrintDoc::WaitForPage(uint32_t page, bool wait)
{
    if (page < GetPageCount())
        return true;
    if (!wait)
        return false;
    for (;;) {
        // The ticket comes first: a page appended after it releases the wait below.
        const uint64_t ticket = m_event.Ticket();
        if (page < GetPageCount())
            return true;
        // Set for good: the run records nothing more.
        if (IsFinished() || m_event.IsSet())
            return page < GetPageCount();
        m_event.WaitSince(ticket, sys::INFINITE);
    }
}

void CPrintDoc::ClearPages()
{
    sys::SingleLock hold(m_lock);
    for (const Chaine& file : m_pageFiles)
        sys::DeleteFile(file.GetString());
    m_pageFiles.clear();
}

void CPrintDoc::Reset()
{
    m_status.fetch_and(static_cast<uint8_t>(~kEndedBit));
    // A replayed run is waited for again; an aborted one stays set.
    if (!IsAborted())
        m_event.Reset();
    ClearPages();
}

bool CPrintDoc::IsFinished() const
{
    return (m_status.load() & (kAborted | kEndedBit)) != 0;
}

bool CPrintDoc::IsAborted() const
{
    return (m_status.load() & kAborted) != 0;
}

bool CPrintDoc::IsEnded() const
{
    return (m_status.load() & kEndedBit) != 0;
}

void CPrintDoc::MarkAborted()
{
    m_status.fetch_or(kAborted);
    m_event.Set();
}

void CPrintDoc::MarkEnded()
{
    m_status.fetch_or(kEndedBit);
}

void CPrintDoc::End(SPrintBase* request)
{
    m_event.Set();
    const CExtendedModele* model = m_holder ? m_holder->GetModele() : nullptr;
    if (!request || !model || !m_dico || !request->GetGiveBackBuffer())
        return;
    const Chaine& rubric = model->family;
    const void* data = request->FindRubricToReport(rubric);
    if (!data)
        return;
    const DRubric* found = m_dico->FindRubric(rubric.GetString());
    if (dynamic_cast<const DRubricTable*>(found))
        return;
    m_dico->DeleteRubricBuffer(rubric.GetString(), const_cast<void*>(data));
}

void CPrintDoc::SetProgressText(const Chaine& text)
{
    sys::SingleLock hold(m_lock);
    if (text.IsEmpty()) {
        if (m_progressStep.load() != 0) {
            m_progressStep.store(0);
            m_progressText.Empty();
        }
        return;
    }
    if (m_progressStep.load() != 0 && text == m_progressText)
        return;
    m_progressText = text;
    m_progressStep.fetch_add(1);
}

int32_t CPrintDoc::GetProgressPosition(int32_t* maximum) const
{
    if (maximum)
        *maximum = m_progressMax.load();
    return m_progressPosition.load();
}

uint32_t CPrintDoc::GetProgressText(Chaine& text) const
{
    sys::SingleLock hold(m_lock);
    const uint32_t step = m_progressStep.load();
    if (step == 0)
        text.Empty();
    else
        text = Chaine(m_progressText.GetString());
    return step;
}

uint32_t CPrintDoc::GetProgressTextStep() const
{
    return m_progressStep.load();
}

ExportChooser CPrintDoc::SetExportChooser(ExportChooser chooser)
{
    std::lock_guard<std::mutex> hold(Chooser().lock);
    std::swap(Chooser().chooser, chooser);
    return chooser;
}

Chaine& CPrintDoc::GetOutputPathName(Chaine& out, bool ask, bool mail, ConvProtocolId protocol)
{
    bool reserved = false;
    if (!m_prefOutputPath.IsEmpty()) {
        out = m_prefOutputPath;
    } else {
        std::vector<ConvProtocolId> offered;
        if (protocol == 0) {
            protocol = m_printer->GetDefaultConvProtocol();
            offered = m_printer->GetConvProtocols();
        } else {
            offered.push_back(protocol);
        }
        const Chaine ext = Chaine(".") + m_printer->DefaultExtension(protocol);
        out = m_name;
        if (ask) {
            if (!Choose(out, offered, protocol))
                out.Empty();
        } else if (mail) {
            // The name comes from the request: it must stay a name inside the folder.
            Chaine name = m_name;
            name.MakeValidFileName(true);
            const Chaine folder = GetTempAppDirectory();
            out = folder + name + ext;
            // Each candidate is created exclusively, so no other process can take the name
            // between the test and the conversion.
            for (int n = 1; !sys::WriteNewFile(out.GetString(), ""); ++n) {
                if (!Exists(out)) {
                    out.Empty();
                    break;
                }
                Chaine number;
                number.Format("%d", n);
                out = folder + name + number + ext;
            }
            reserved = !out.IsEmpty();
        } else {
            out = m_name + ext;
        }
    }
    if (!reserved && !out.IsEmpty()) {
        const sys::FileStatus status = sys::GetFileStatus(out.GetString());
        if (status.exists && !status.directory && !sys::DeleteFile(out.GetString())) {
            if (ask)
                sys::MessageBox(Chaine(kCannotDeleteExisting, win::EngineModule()).GetString(),
                                sys::MB_OK | sys::MB_ICONERROR);
            out.Empty();
        }
    }
    return out;
}
