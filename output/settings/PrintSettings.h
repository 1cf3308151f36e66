#pragma once
// The engine's process-wide settings that the host sets and reads: the general options, the
// registry root of the engine's settings, the persistence of the general and conversion
// options and the default of a request's no-encryption flag.
// The variable-name flag (DisplayVarNames) lives with the text substitution that reads it.
// The host sets them on its own thread before the work that reads them.
#include <cstdint>

#include "fields/substitution/DisplayVarNames.h"
#include "output/settings/SAmyuniOptions.h"
#include "toolslib/registry/ERegKey.h"

namespace NUVPrn {

enum GeneralOptions : uint32_t {
    SaveMain = 0,
    ShowIntModele = 1,
    ShowConfigOnPrint = 2,
};

// Option n is bit (n mod 32) of the option mask.
void AddOption(GeneralOptions n);
void RemoveOption(GeneralOptions n);
// In hosted mode (EHostedOptions) ShowConfigOnPrint reads as set whatever the mask holds.
bool HasOption(GeneralOptions n);

// "Impressions" under the host application's key.
ERegKey GetRegRoot();
// Read and write "Options" and "DocConv" under the registry root; always true. A value that
// cannot be read gives its default.
bool RestorePrintOptions();
bool SavePrintOptions();

const SAmyuniOptions& GetAmyuniOptions();
void SetAmyuniOptions(const SAmyuniOptions& options);

// What every new print request takes as its no-encryption flag.
bool GetDefaultNoCrypt();
void SetDefaultNoCrypt(bool on);

} // namespace NUVPrn
