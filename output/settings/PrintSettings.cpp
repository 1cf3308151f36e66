#include "output/settings/PrintSettings.h"

#include <atomic>

#include "toolslib/registry/ERegBatch.h"
#include "toolslib/registry/ERegValue.h"
#include "toolslib/system/EHostedOptions.h"

namespace NUVPrn {

namespace {

// Atomic so that a reader on a worker never races the host's writes; the order of the
// settings against the work is the host's, as documented.
std::atomic<uint32_t> g_optionMask{0};
std::atomic<bool> g_defaultNoCrypt{false};
SAmyuniOptions g_amyuniOptions;

constexpr const char* kOptionNames[] = {"SaveMain", "ShowIntModele", "ShowConfigOnPrint"};

uint32_t BitOf(GeneralOptions n) { return 1u << (static_cast<uint32_t>(n) % 32); }

} // namespace

void AddOption(GeneralOptions n) { g_optionMask.fetch_or(BitOf(n), std::memory_order_relaxed); }

void RemoveOption(GeneralOptions n) { g_optionMask.fetch_and(~BitOf(n), std::memory_order_relaxed); }

bool HasOption(GeneralOptions n)
{
    if (n == ShowConfigOnPrint && EHostedOptions::Instance().IsHostedConfig())
        return true;
    return (g_optionMask.load(std::memory_order_relaxed) & BitOf(n)) != 0;
}

ERegKey GetRegRoot() { return ERegKey("Impressions", kRegHostApplication); }

bool RestorePrintOptions()
{
    const ERegKey options(GetRegRoot(), "Options");
    for (uint32_t n = 0; n < 3; ++n) {
        const auto option = static_cast<GeneralOptions>(n);
        if (options[kOptionNames[n]].GetBool(false))
            AddOption(option);
        else
            RemoveOption(option);
    }

    const ERegKey docConv(GetRegRoot(), "DocConv");
    SAmyuniOptions read = g_amyuniOptions;
    read.rtfFormat = docConv["RTF.Format"].Get(read.rtfFormat);
    read.rtfReplaceTabs = docConv["RTF.ReplaceTabs"].GetBool(read.rtfReplaceTabs);
    read.excelOneSheet = docConv["Excel.OneSheet"].GetBool(read.excelOneSheet);
    read.jpegResolution = docConv["Jpeg.Resolution"].Get(read.jpegResolution);
    read.jpegCompLevel = docConv["Jpeg.CompLevel"].Get(read.jpegCompLevel);
    g_amyuniOptions = read;
    return true;
}

bool SavePrintOptions()
{
    // One change of the store, so that a process killed while saving leaves the options of
    // the save before or of this one, never a mixture.
    ERegBatch batch;
    const ERegKey options(GetRegRoot(), "Options");
    for (uint32_t n = 0; n < 3; ++n) {
        if (HasOption(static_cast<GeneralOptions>(n)))
            batch.SetBool(options, kOptionNames[n], true);
        else
            batch.Delete(options, kOptionNames[n]);
    }
    batch.DeleteIfEmpty(options);

    const ERegKey docConv(GetRegRoot(), "DocConv");
    const SAmyuniOptions& record = g_amyuniOptions;
    batch.Set(docConv, "RTF.Format", record.rtfFormat);
    batch.SetBool(docConv, "RTF.ReplaceTabs", record.rtfReplaceTabs);
    batch.SetBool(docConv, "Excel.OneSheet", record.excelOneSheet);
    batch.Set(docConv, "Jpeg.Resolution", record.jpegResolution);
    batch.Set(docConv, "Jpeg.CompLevel", record.jpegCompLevel);
    batch.Commit();
    return true;
}

const SAmyuniOptions& GetAmyuniOptions() { return g_amyuniOptions; }

void SetAmyuniOptions(const SAmyuniOptions& options) { g_amyuniOptions = options; }

bool GetDefaultNoCrypt() { return g_defaultNoCrypt.load(std::memory_order_relaxed); }

void SetDefaultNoCrypt(bool on) { g_defaultNoCrypt.store(on, std::memory_order_relaxed); }

} // namespace NUVPrn
