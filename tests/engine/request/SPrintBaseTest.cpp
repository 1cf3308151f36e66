#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/EngineServices.h"
#include "engine/request/EFaxInfos.h"
#include "engine/request/EIdlePrintMessage.h"
#include "engine/request/SPrintBase.h"
#include "foundation/memory/EUnknown.h"
#include "platform/hostlibs/Publication.h"
#include "toolslib/system/EShell.h"

namespace {

class TestNotification : public EIdlePrintMessage, public ECountedUnknown {
public:
    void OnIdle() override {}
};

struct NoCryptByDefault : IOutputServices {
    bool GetDefaultNoCrypt() override { return true; }
    bool SetupPrinter(int32_t printerId, HWND parent) override
    {
        setups.push_back(printerId);
        return parent == nullptr;
    }
    std::vector<int32_t> setups;
};

TEST(SPrintBaseDefaults, FreshRequest)
{
    const SPrintBase request;
    EXPECT_EQ(request.GetPageNumber(), 0);
    EXPECT_EQ(request.GetProvider(), &request) << "the request provides its own buffers";
    EXPECT_EQ(request.GetHostDocument(), nullptr);
    EXPECT_TRUE(request.GetModelPath().IsEmpty());
    EXPECT_TRUE(request.GetTitle().IsEmpty());
    EXPECT_TRUE(request.IsWaitMessageShown());
    EXPECT_EQ(request.GetRecord(), nullptr);
    EXPECT_TRUE(request.GetGiveBackBuffer());
    EXPECT_EQ(request.GetFlags(), 0u);
    EXPECT_FALSE(request.GetNoEncrypt()) << "the default settings protect the output";
    EXPECT_EQ(request.TTOptions(), 0);
    EXPECT_EQ(request.GetPrinterId(), 0);
    EXPECT_EQ(request.GetNbCopy(), 0);
    EXPECT_EQ(request.GetMultiPage(), 1u);
    EXPECT_FALSE(request.IsCollateGiven());
    EXPECT_TRUE(request.GetCollate());
    EXPECT_EQ(request.GetRectoVerso(), 0u);
    EXPECT_EQ(request.GetPageStatus(), 0u);
    EXPECT_EQ(request.GetFaxInfos(), nullptr);
    EXPECT_EQ(request.GetPDFEmail(), nullptr);
    EXPECT_EQ(request.PrintEndNotification(), nullptr);
    EXPECT_EQ(request.GetPvs(), nullptr);
    EXPECT_EQ(request.FindRubricToReport("Client"), nullptr);
}

TEST(SPrintBaseDefaults, NoEncryptionFollowsTheEngineSettingAndSetupGoesToThePrinter)
{
    NoCryptByDefault output;
    const ScopedEngineServices services{EngineServices{&output, nullptr, nullptr, nullptr}};
    SPrintBase request;
    EXPECT_TRUE(request.GetNoEncrypt());
    request.SetPrinterId(4);
    EXPECT_TRUE(request.SetupPrinter(nullptr));
    EXPECT_EQ(output.setups, std::vector<int32_t>{4});
}

TEST(SPrintBaseSettings, FlagAndOutputSetters)
{
    SPrintBase request;
    request.SetFlags(0x01);
    request.AddFlags(0x18);
    request.RemFlags(0x08);
    EXPECT_EQ(request.GetFlags(), 0x11u);
    request.SetCollate(false);
    EXPECT_TRUE(request.IsCollateGiven());
    EXPECT_FALSE(request.GetCollate());
    request.SetWysisyg(true);
    EXPECT_EQ(request.TTOptions(), 1);
    request.SetWysisyg(false);
    EXPECT_EQ(request.TTOptions(), 0);
    request.SetRectoVerso(1, "Retournez");
    EXPECT_EQ(request.GetRectoVerso(), 1u);
    EXPECT_EQ(request.GetRectoVersoMessage(), Chaine("Retournez"));
    request.HideWaitMessage();
    EXPECT_FALSE(request.IsWaitMessageShown());
}

TEST(SPrintBaseCopy, CopiesSettingsOwnsItsFaxAndEmailAndSharesTheRest)
{
    SPrintBase source;
    source.SetPageNumber(3);
    source.SetModelPath("C:\\Modeles\\facture.zmd");
    source.SetRubricName("Facture");
    source.SetModelName("Standard");
    source.SetTitle("Titre");
    source.SetWaitMessage("W");
    source.SetEndMessage("E");
    source.SetRectoVerso(1, "R");
    source.SetNbCopy(2);
    source.SetPrinterId(1010);
    int record = 0;
    source.SetRecord(&record);
    source.SetGiveBackBuffer(false);
    source.HideWaitMessage();
    source.SetFlags(0x19);
    source.SetNoEncrypt(true);
    source.SetMultiPage(4);
    source.SetCollate(false);
    source.SetWysisyg(true);
    source.SetPrefOutputPathName("out.pdf");
    source.SetPageStatus(NUVPrn::kProvisional);
    source.AddRubricToReport("Client", &record);
    source.AddFaxRecipient("0102030405", "Dupont", "ACME");
    source.AddEmailRecipient("a@b.example", "A");
    auto* notification = new TestNotification;
    source.SetPrintEndNotification(notification);
    notification->Release();
    source.SetPVS(nullptr);
    const int32_t contentRefs = source.GetPvs()->RefCount();

    SPrintBase copy(source);
    EXPECT_EQ(copy.GetPageNumber(), 3);
    EXPECT_EQ(copy.GetModelPath(), source.GetModelPath());
    EXPECT_EQ(copy.GetRubricName(), Chaine("Facture"));
    EXPECT_EQ(copy.GetModelName(), Chaine("Standard"));
    EXPECT_EQ(copy.GetWaitMessage(), Chaine("W"));
    EXPECT_EQ(copy.GetEndMessage(), Chaine("E"));
    EXPECT_EQ(copy.GetRectoVersoMessage(), Chaine("R"));
    EXPECT_EQ(copy.GetRectoVerso(), 1u);
    EXPECT_EQ(copy.GetNbCopy(), 2);
    EXPECT_EQ(copy.GetPrinterId(), 1010);
    EXPECT_EQ(copy.GetRecord(), &record);
    EXPECT_FALSE(copy.GetGiveBackBuffer());
    EXPECT_FALSE(copy.IsWaitMessageShown());
    EXPECT_EQ(copy.GetFlags(), 0x19u);
    EXPECT_TRUE(copy.GetNoEncrypt());
    EXPECT_EQ(copy.GetMultiPage(), 4u);
    EXPECT_TRUE(copy.IsCollateGiven());
    EXPECT_FALSE(copy.GetCollate());
    EXPECT_EQ(copy.TTOptions(), 1);
    EXPECT_EQ(copy.GetPrefOutputPathName(), source.GetPrefOutputPathName());
    EXPECT_EQ(copy.GetPageStatus(), NUVPrn::kProvisional);

    EXPECT_TRUE(copy.GetTitle().IsEmpty()) << "the title is not copied";
    EXPECT_EQ(copy.FindRubricToReport("Client"), nullptr) << "nor are the rubrics";
    EXPECT_EQ(copy.GetProvider(), &copy) << "the copy provides its own buffers";

    ASSERT_NE(copy.GetFaxInfos(), nullptr);
    EXPECT_NE(copy.GetFaxInfos(), source.GetFaxInfos()) << "the fax is the copy's own";
    EXPECT_TRUE(copy.SameFaxInfos(source));
    ASSERT_NE(copy.GetPDFEmail(), nullptr);
    EXPECT_NE(copy.GetPDFEmail(), source.GetPDFEmail()) << "the e-mail is the copy's own";
    EXPECT_TRUE(copy.SamePDFEmail(source));
    copy.SetEmailSubject("changed");
    EXPECT_FALSE(copy.SamePDFEmail(source));
    EXPECT_TRUE(source.GetPDFEmail()->Message().GetSubject().IsEmpty());

    EXPECT_EQ(copy.PrintEndNotification(), notification) << "the notification is shared";
    EXPECT_EQ(notification->RefCount(), 2);
    EXPECT_EQ(copy.GetPvs(), source.GetPvs()) << "the publication content is shared";
    EXPECT_EQ(copy.GetPvs()->RefCount(), contentRefs + 1);

    SPrintBase assigned;
    SPrintBase other;
    auto* previous = new TestNotification;
    assigned.SetPrintEndNotification(previous);
    previous->AddRef();
    previous->Release();
    assigned = other;
    EXPECT_EQ(assigned.PrintEndNotification(), nullptr) << "assignment released the old notification";
    EXPECT_EQ(previous->RefCount(), 1);
    previous->Release();
}

TEST(SPrintBaseRubrics, NamesDifferingInCaseAreOneName)
{
    SPrintBase request;
    int first = 1, second = 2;
    EXPECT_TRUE(request.AddRubricToReport("Facture", &first));
    EXPECT_FALSE(request.AddRubricToReport("FACTURE", &second)) << "another data block under the same name";
    EXPECT_EQ(request.FindRubricToReport("facture"), &first) << "the first record is kept";
    EXPECT_TRUE(request.AddRubricToReport("FACTURE", &first)) << "the same data again is accepted";
    EXPECT_TRUE(request.AddRubricToReport("Client", &second));
    EXPECT_EQ(request.FindRubricToReport("CLIENT"), &second);
}

TEST(SPrintBaseEmail, EmptyAddressAddsNothingButLeavesAnEmail)
{
    SPrintBase request;
    request.AddEmailRecipient("", "Nobody");
    ASSERT_NE(request.GetPDFEmail(), nullptr);
    EXPECT_TRUE(request.GetPDFEmail()->Recipients().IsEmpty());
    request.AddEmailRecipient("compta@exemple.example", "Compta");
    ASSERT_EQ(request.GetPDFEmail()->Recipients().GetSize(), 1);
    EXPECT_EQ(request.GetPDFEmail()->Recipients()[0].GetAddress(), Chaine("compta@exemple.example"));
    EXPECT_EQ(request.GetPDFEmail()->Recipients()[0].GetName(), Chaine("Compta"));
}

TEST(SPrintBaseEmail, EveryOperationFillsTheRequestsEmail)
{
    SPrintBase request;
    EXPECT_FALSE(request.GetModeHtmlEmail());
    EXPECT_NE(request.GetPDFEmail(), nullptr) << "asking for the mode makes the e-mail";
    request.AddEmailAttachedFile("a.pdf", true);
    request.AddEmailImage("logo.png");
    request.SetEmailSubject("S");
    request.SetEmailText("T");
    request.SetEmailMediaZip("media.zip", "Media");
    request.SetModeHtmlEmail(true);
    const EPDFEmail& email = *request.GetPDFEmail();
    const EMapi::EListAttachedFiles& files = email.Message().AttachedFiles();
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files[0].GetFile(), Chaine("a.pdf"));
    EXPECT_TRUE(files[0].IsAutoDelete()) << "a temporary file goes once the mail has gone";
    EXPECT_EQ(files[1].GetFile(), Chaine("logo.png"));
    EXPECT_TRUE(files[1].IsInlineImage());
    EXPECT_EQ(files.GetMediaZipFile(), Chaine("media.zip"));
    EXPECT_EQ(email.Message().GetSubject(), Chaine("S"));
    EXPECT_EQ(email.Message().GetText(), Chaine("T"));
    EXPECT_TRUE(email.GetModeHtml());

    EPDFEmail replacement;
    replacement.SetSubject("R");
    request.SetPDFEmailInfos(replacement);
    EXPECT_TRUE(*request.GetPDFEmail() == replacement);
    request.AddEmailRecipient(EMapi::ERecipient("B", "b@exemple.example"));
    EXPECT_FALSE(*request.GetPDFEmail() == replacement) << "the request keeps its own copy";
}

TEST(SPrintBaseEmail, SameEmailAndSameFaxTable)
{
    struct Case {
        const char* intent;
        bool firstHas, secondHas;
        const char* firstSubject;
        const char* secondSubject;
        bool same;
    };
    const Case cases[] = {
        {"neither has one", false, false, "", "", true},
        {"only one has one", true, false, "", "", false},
        {"equal contents", true, true, "S", "S", true},
        {"different contents", true, true, "S", "T", false},
    };
    for (const Case& c : cases) {
        SPrintBase a, b;
        if (c.firstHas) {
            a.SetEmailSubject(c.firstSubject);
            a.SetFaxSubject(c.firstSubject);
        }
        if (c.secondHas) {
            b.SetEmailSubject(c.secondSubject);
            b.SetFaxSubject(c.secondSubject);
        }
        EXPECT_EQ(a.SamePDFEmail(b), c.same) << c.intent;
        EXPECT_EQ(a.SameFaxInfos(b), c.same) << c.intent;
    }
}

TEST(SPrintBaseFax, RecipientWithoutNumberIsRefusedButTheFaxExists)
{
    SPrintBase request;
    EXPECT_FALSE(request.AddFaxRecipient("", "Dupont", "ACME"));
    ASSERT_NE(request.GetFaxInfos(), nullptr);
    EXPECT_TRUE(request.GetFaxInfos()->Recipients().empty());
    EXPECT_TRUE(request.AddFaxRecipient("0102030405", "Dupont", nullptr));
    ASSERT_EQ(request.GetFaxInfos()->Recipients().size(), 1u);
    EXPECT_EQ(request.GetFaxInfos()->Recipients()[0].GetName(), Chaine("Dupont"));
}

TEST(SPrintBaseNotification, RequestHoldsOneReferenceOfItsOwn)
{
    auto* first = new TestNotification;
    auto* second = new TestNotification;
    {
        SPrintBase request;
        request.SetPrintEndNotification(first);
        request.SetPrintEndNotification(first);
        EXPECT_EQ(first->RefCount(), 2) << "setting the same message again keeps one reference";
        request.SetPrintEndNotification(second);
        EXPECT_EQ(first->RefCount(), 1);
        EXPECT_EQ(second->RefCount(), 2);
    }
    EXPECT_EQ(second->RefCount(), 1) << "the destructor released it";
    first->Release();
    second->Release();
}

// Answers one association and counts what it is asked.
class CountingShell : public IShellService {
public:
    Chaine AssociatedExe(const Chaine& extension, const Chaine& verb) override
    {
        asked.push_back(std::string(extension.GetString()) + " " + verb.GetString());
        return extension.EqualsNoCase(".pdf") ? Chaine("C:\\Lecteur\\lecteur.exe") : Chaine();
    }
    bool Execute(const EShellRequest&, uint32_t& error) override
    {
        error = 0;
        return false;
    }
    std::vector<std::string> asked;
};

TEST(SPrintBaseServices, AssociatedProgramIsLookedUpOncePerExtension)
{
    const std::shared_ptr<IShellService> previous = EShell::Service();
    auto shell = std::make_shared<CountingShell>();
    EShell::SetService(shell);
    const Chaine& lower = SPrintBase::GetAppForExt("pdf");
    const Chaine& upper = SPrintBase::GetAppForExt(".PDF");
    EXPECT_EQ(&lower, &upper) << "one cached answer";
    EXPECT_EQ(lower, Chaine("C:\\Lecteur\\lecteur.exe"));
    EXPECT_EQ(&SPrintBase::GetAppForPath("C:\\Sorties\\facture.Pdf"), &lower);
    EXPECT_TRUE(SPrintBase::GetAppForExt("w25none").IsEmpty());
    EXPECT_TRUE(SPrintBase::GetAppForExt(".W25NONE").IsEmpty()) << "an empty answer is cached too";
    EXPECT_EQ(&SPrintBase::GetAppForExt(""), &Chaine::EmptyString());
    EXPECT_EQ(shell->asked, (std::vector<std::string>{".pdf open", ".w25none open"}));
    EShell::SetService(previous);
}

TEST(SPrintBaseServices, DefaultShellAnswersEmpty)
{
    EShell::SetService(nullptr);
    EXPECT_TRUE(SPrintBase::GetAppForExt("w25default").IsEmpty());
}

TEST(SPrintBasePublication, ContentFromTheTitleGoesIntoTheGivenFiles)
{
    SPrintBase request;
    request.SetTitle("Relance");
    auto* files = new EPVSPublicationFiles(EPVSPublicationHeader{"Lot", "web"});
    EPVSFileContent* content = request.SetPVS(files);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetName(), "Relance");
    EXPECT_EQ(content->GetState(), 0);
    EXPECT_EQ(content->GetCategory(), "Impression");
    EXPECT_EQ(content->GetType(), "PDF");
    const std::string path = request.GetPrefOutputPathName().GetString();
    EXPECT_EQ(path.substr(path.size() - 9), "\\file.pdf");
    EXPECT_EQ(content->GetPathMaster(), path) << "the content's master path is the output file";
    EXPECT_EQ(files->Contents(), std::vector<EPVSFileContent*>{content});
    EXPECT_EQ(content->RefCount(), 2) << "the request's and the files'";
    EXPECT_EQ(request.SetPVS(files), content) << "a second call keeps the content";
    files->Release();
}

TEST(SPrintBasePublication, HeaderFormQueuesNewFilesNamedByTheTitleWhenNoName)
{
    EPVSPublicationQueue::Default().Clear();
    SPrintBase request;
    request.SetTitle("Catalogue");
    EPVSFileContent* content = request.SetPVS(EPVSPublicationHeader{"Lot", "web"}, Chaine());
    EXPECT_EQ(content->GetName(), "Catalogue");
    const std::vector<EPVSPublicationFiles*> pending = EPVSPublicationQueue::Default().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->GetHeader(), (EPVSPublicationHeader{"Lot", "web"}));
    EXPECT_EQ(pending[0]->Contents(), std::vector<EPVSFileContent*>{content});
    EXPECT_EQ(pending[0]->RefCount(), 1) << "only the queue keeps the files";

    SPrintBase named;
    named.SetTitle("Catalogue");
    EXPECT_EQ(named.SetPVS(EPVSPublicationHeader{}, "Tarifs")->GetName(), "Tarifs");
    EPVSPublicationQueue::Default().Clear();
}

} // namespace
