// Demo host: stands in for the host application and drives what the engine offers so far
// on the files of the samples folder.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fields/access/DicoFieldAccess.h"
#include "fields/substitution/RemplEngine.h"
#include "foundation/process/GlobalDico.h"
#include "foundation/strings/Chaine.h"
#include "host/ModelOutline.h"
#include "host/SamplePage.h"
#include "host/SampleLibrary.h"
#include "dico/DicoFile.h"
#include "dico/IBufferProvider.h"
#include "platform/codepages/CodePages.h"

namespace fs = std::filesystem;

namespace {

// The one record of the run: the first invoice of the sample dictionary.
class InvoiceRecord : public IBufferProvider {
public:
    explicit InvoiceRecord(const void* record) : m_record(record) {}
    const void* FindRubricToReport(const Chaine& name) const override
    {
        return name.EqualsNoCase("Facture") ? m_record : nullptr;
    }

private:
    const void* m_record;
};

// Renders a text with variables of the sample dictionary from its first invoice.
bool RenderInvoiceText(const fs::path& samples, Chaine& text)
{
    std::string error;
    const std::unique_ptr<DicoFile> file = DicoFile::Load((samples / "facture.dico.json").string(), error);
    if (!file) {
        std::fprintf(stderr, "nuvprn-host: sample dictionary not read: %s\n", error.c_str());
        return false;
    }
    const std::vector<void*>& invoices = file->Records("Facture");
    if (invoices.empty()) {
        std::fprintf(stderr, "nuvprn-host: the sample dictionary has no invoice\n");
        return false;
    }
    const InvoiceRecord records(invoices.front());
    DicoFieldAccess access(file->Dico().GetDicoHandler());
    RemplEngine engine;
    engine.SetProvider(&access);
    engine.Parse("Facture n\xB0 ${Facture.Numero} du ${Facture.Date} (${Facture.Remarque})\n"
                 "TVA ${Facture.TVA[0],P:1} %\n"
                 "Total ${Facture.Montant,T:10,A:D}",
                 "${*}");
    DicoRenderContext context;
    context.records = &records;
    engine.Render(text, &context);
    std::printf("sample text from the first invoice:\n%s\n", win::Cp1252ToUtf8(text.GetString()).c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path samples = argc > 1 ? argv[1] : "samples";
    const fs::path out = argc > 2 ? argv[2] : "demo-out";
    if (!fs::is_directory(samples)) {
        std::fprintf(stderr, "nuvprn-host: no samples folder at %s\n", samples.string().c_str());
        return 1;
    }

    GlobalDico::Instance().Set("App.Name", "Demo");
    std::printf("nuvprn-host: samples in %s\n", fs::absolute(samples).string().c_str());
    std::printf("process dictionary: App.Name = %s\n", GlobalDico::Instance().Get("APP.NAME").GetString());

    for (const auto& entry : fs::directory_iterator(samples)) {
        if (!entry.is_regular_file())
            continue;
        const Chaine name(win::Utf8ToCp1252(entry.path().filename().string()).c_str());
        Chaine upper(name);
        upper.MakeUpper();
        std::printf("  sample %-30s %8ju bytes  (%s)\n", win::Cp1252ToUtf8(name.GetString()).c_str(),
                    static_cast<uintmax_t>(entry.file_size()), win::Cp1252ToUtf8(upper.GetString()).c_str());
    }
    Chaine invoice;
    if (!PrintModelOutlines(samples) || !RenderInvoiceText(samples, invoice) || !OpenSampleLibrary(samples) ||
        !PrintSamplePage(samples, out, invoice))
        return 1;
    std::printf("nuvprn-host: report runs do not lay out model pages yet\n");
    return 0;
}
