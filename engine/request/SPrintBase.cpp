#include "engine/request/SPrintBase.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/services/EngineServices.h"
#include "engine/request/EFaxInfos.h"
#include "engine/request/EIdlePrintMessage.h"
#include "platform/hostlibs/Publication.h"
#include "toolslib/system/EShell.h"

namespace {

template <class T>
void ReleaseAndClear(T*& counted)
{
    if (counted)
        counted->Release();
    counted = nullptr;
}

template <class T>
T* Shared(T* counted)
{
    if (counted)
        counted->AddRef();
    return counted;
}

// The associated programs by extension, folded to upper case. Entries are never removed, so
// the references handed out stay valid until the process ends.
struct AppCache {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<const Chaine>> programs;
};

AppCache& Apps()
{
    static AppCache cache;
    return cache;
}

} // namespace

SPrintBase::SPrintBase() : m_provider(this), m_noEncrypt(OutputServices().GetDefaultNoCrypt()) {}

SPrintBase::SPrintBase(const SPrintBase& other) : IBufferProvider(), m_provider(this), m_noEncrypt(false)
{
    Copy(other);
}

SPrintBase& SPrintBase::operator=(const SPrintBase& other)
{
    if (this != &other) {
        ReleaseHolders();
        Copy(other);
    }
    return *this;
}

SPrintBase::~SPrintBase()
{
    ReleaseHolders();
}

void SPrintBase::ReleaseHolders()
{
    ReleaseAndClear(m_fax);
    m_email.reset();
    ReleaseAndClear(m_endNotification);
    ReleaseAndClear(m_publication);
}

void SPrintBase::Copy(const SPrintBase& other)
{
    m_pageNumber = other.m_pageNumber;
    m_hostDocument = other.m_hostDocument;
    m_modelPath = other.m_modelPath;
    m_rubricName = other.m_rubricName;
    m_modelName = other.m_modelName;
    m_waitMessage = other.m_waitMessage;
    m_endMessage = other.m_endMessage;
    m_rectoVersoMessage = other.m_rectoVersoMessage;
    m_rectoVerso = other.m_rectoVerso;
    m_copies = other.m_copies;
    m_printerId = other.m_printerId;
    m_record = other.m_record;
    m_giveBackBuffer = other.m_giveBackBuffer;
    m_showWaitMessage = other.m_showWaitMessage;
    m_flags = other.m_flags;
    m_noEncrypt = other.m_noEncrypt;
    m_pagesPerSheet = other.m_pagesPerSheet;
    m_collateGiven = other.m_collateGiven;
    m_collate = other.m_collate;
    m_trueTypeOption = other.m_trueTypeOption;
    m_prefOutputPath = other.m_prefOutputPath;
    m_pageStatus = other.m_pageStatus;
    // The fax and the e-mail are the copy's own; the notification and the publication are shared.
    m_fax = other.m_fax ? new EFaxInfos(*other.m_fax) : nullptr;
    m_email = other.m_email ? std::make_unique<EPDFEmail>(*other.m_email) : nullptr;
    m_endNotification = Shared(other.m_endNotification);
    m_publication = Shared(other.m_publication);
}

bool SPrintBase::AddRubricToReport(const Chaine& name, const void* data)
{
    const int found = m_rubrics.Find(name, kFindExact);
    if (found >= 0)
        return m_rubrics.ValueAt(static_cast<unsigned>(found)) == data;
    const int added = m_rubrics.Find(name, kFindOrAdd);
    m_rubrics[static_cast<unsigned>(added)].value = data;
    return true;
}

const void* SPrintBase::FindRubricToReport(const Chaine& name) const
{
    const int found = m_rubrics.Find(name, kFindExact);
    return found >= 0 ? m_rubrics.ValueAt(static_cast<unsigned>(found)) : nullptr;
}

EPDFEmail& SPrintBase::Email()
{
    if (!m_email)
        m_email = std::make_unique<EPDFEmail>();
    return *m_email;
}

EFaxInfos& SPrintBase::Fax()
{
    if (!m_fax)
        m_fax = new EFaxInfos;
    return *m_fax;
}

void SPrintBase::AddEmailAttachedFile(const Chaine& path, bool temporary)
{
    Email().AddAttachedFile(path, temporary);
}

void SPrintBase::AddEmailImage(const Chaine& path)
{
    Email().AddPathImage(path);
}

void SPrintBase::AddEmailRecipient(const Chaine& address, const Chaine& name)
{
    EPDFEmail& email = Email();
    if (!address.IsEmpty())
        email.Recipients().Add(EMapi::ERecipient(name, address));
}

void SPrintBase::AddEmailRecipient(const EMapi::ERecipient& recipient)
{
    Email().Recipients().Add(recipient);
}

void SPrintBase::SetEmailSubject(const Chaine& subject)
{
    Email().SetSubject(subject);
}

void SPrintBase::SetEmailText(const Chaine& text)
{
    Email().SetText(text);
}

void SPrintBase::SetEmailMediaZip(const Chaine& zipFile, const Chaine& zipName)
{
    Email().Message().AttachedFiles().SetMediaZip(zipFile, zipName);
}

void SPrintBase::SetModeHtmlEmail(const bool& html)
{
    Email().SetModeHtml(html);
}

bool SPrintBase::GetModeHtmlEmail()
{
    return Email().GetModeHtml();
}

void SPrintBase::SetPDFEmailInfos(const EPDFEmail& email)
{
    m_email = std::make_unique<EPDFEmail>(email);
}

bool SPrintBase::SamePDFEmail(const SPrintBase& other) const
{
    if (!m_email || !other.m_email)
        return !m_email && !other.m_email;
    return *m_email == *other.m_email;
}

bool SPrintBase::AddFaxRecipient(const EFaxRecipient& recipient)
{
    return Fax().AddRecipient(recipient);
}

bool SPrintBase::AddFaxRecipient(const char* number, const char* name, const char* company)
{
    EFaxRecipient recipient{Chaine(number)};
    recipient.SetName(Chaine(name));
    recipient.SetCompany(Chaine(company));
    return AddFaxRecipient(recipient);
}

void SPrintBase::SetFaxSubject(const char* subject)
{
    Fax().SetSubject(Chaine(subject));
}

bool SPrintBase::SameFaxInfos(const SPrintBase& other) const
{
    if (!m_fax || !other.m_fax)
        return !m_fax && !other.m_fax;
    return *m_fax == *other.m_fax;
}

void SPrintBase::SetPrintEndNotification(EIdlePrintMessage* message)
{
    // The new reference first: the new message may be the one held now.
    EIdlePrintMessage* kept = Shared(message);
    ReleaseAndClear(m_endNotification);
    m_endNotification = kept;
}

EPVSFileContent* SPrintBase::SetPVS(EPVSPublicationFiles* files)
{
    if (!m_publication)
        m_publication = new EPVSFileContent(m_title.GetString());
    m_publication->SetState(0);
    m_prefOutputPath = Chaine(m_publication->GetPathMaster().c_str()) + "\\file.pdf";
    m_publication->SetCategory("Impression");
    m_publication->SetType("PDF");
    m_publication->SetPathMaster(m_prefOutputPath.GetString());
    if (files)
        files->Add(m_publication);
    return m_publication;
}

EPVSFileContent* SPrintBase::SetPVS(const EPVSPublicationHeader& header, const Chaine& name)
{
    const Chaine& contentName = name.IsEmpty() ? m_title : name;
    if (!m_publication)
        m_publication = new EPVSFileContent(contentName.GetString());
    auto* files = new EPVSPublicationFiles(header);
    SetPVS(files);
    EPVSPublicationQueue::Default().Add(files);
    files->Release();
    return m_publication;
}

const Chaine& SPrintBase::GetAppForExt(const Chaine& extension)
{
    if (extension.IsEmpty())
        return Chaine::EmptyString();
    Chaine dotted = extension.GetAt(0) == '.' ? extension : Chaine(".") + extension;
    Chaine folded = dotted;
    folded.MakeUpper();
    const std::string key(folded.GetString(), static_cast<std::size_t>(folded.GetLength()));

    AppCache& cache = Apps();
    std::lock_guard<std::mutex> hold(cache.lock);
    auto found = cache.programs.find(key);
    if (found == cache.programs.end()) {
        Chaine program = EShell::GetAssociatedExe(dotted, Chaine("open"));
        // The program text is made the cache's own, shared with no caller's copy.
        program.Isolate();
        found = cache.programs.emplace(key, std::make_unique<const Chaine>(std::move(program))).first;
    }
    return *found->second;
}

const Chaine& SPrintBase::GetAppForPath(const Chaine& path)
{
    return GetAppForExt(path.GetExtension());
}

bool SPrintBase::SetupPrinter(HWND parent)
{
    return OutputServices().SetupPrinter(m_printerId, parent);
}
