#include <benchmark/benchmark.h>

#include <string>

#include "foundation/strings/Chaine.h"

namespace {

// A document of the given size made of formatted paragraphs, table rows and footnotes, as
// a word processor writes them.
Chaine MakeDocument(std::size_t bytes)
{
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f0\\fs24 \\snext0 Normal;}}"
        "{\\header \\pard\\plain\\qc\\f1\\fs16 Rapport mensuel\\par}{\\footer \\pard\\plain\\qc\\f1\\fs16 Page "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\n";
    int n = 0;
    while (rtf.size() < bytes) {
        ++n;
        rtf += "\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\f0\\fs20 Le paragraphe ";
        rtf += std::to_string(n);
        rtf += " contient du texte {\\b gras} et {\\i italique}, des accents comme caf\\'e9 et cr\\'e8me, "
               "une note{\\super\\chftn{\\footnote \\pard\\plain \\fs16 {\\super\\chftn} Texte de la note.}} "
               "et un lien {\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt exemple}}.\\par\n"
               "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx5000\\cellx7000\\pard\\intbl Article\\cell "
               "Une description assez longue pour passer sur deux lignes\\cell 12,50\\cell\\row\\pard\n";
    }
    rtf += "}";
    return Chaine(rtf.data(), static_cast<int>(rtf.size()));
}

void BM_RtfToText(benchmark::State& state)
{
    const Chaine document = MakeDocument(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        Chaine text(document);
        text.RtfToText();
        benchmark::DoNotOptimize(text.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document.GetLength());
}
BENCHMARK(BM_RtfToText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
