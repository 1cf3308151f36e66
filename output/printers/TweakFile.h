#pragma once
// The text of a printer tweak file: one "tweaks" root holding "tweak" elements, each a name
// and a value. Reading takes what it can from a file written by anyone: names are compared
// without case, unknown names and bad values are reported and left out; a text that is not
// a tweak document at all is refused whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "output/printers/PrinterProtocols.h"

struct PrinterTweaks {
    // Capability bits in their table order; none when the file does not give the bit.
    std::array<std::optional<bool>, kDriverCapsCount> caps;
    std::optional<Chaine> faxProtocol;
    std::optional<Chaine> convProtocols;
    std::optional<Chaine> offsetCorrect;
    std::optional<Chaine> sizeCorrect;
};

class TweakFile {
public:
    // A complete file is under a kilobyte: anything much larger is not one.
    static constexpr uint64_t kMaxFileSize = 64 * 1024;

    // The tweak name of capability bit `bit` (below kDriverCapsCount).
    static const char* CapName(unsigned bit);

    // False, with the reason in `problems`, when the text is not a tweak document (not
    // well-formed, a DTD, another root). Otherwise true; `problems` lists what was left out.
    static bool Parse(std::string_view text, PrinterTweaks& tweaks, std::vector<std::string>& problems);

    // The complete file: every element in table order, each "name" then "val".
    static std::string Write(const PrinterTweaks& tweaks);

    // "%f;%f" with six decimals and "." whatever the locale.
    static Chaine FormatPair(double a, double b);
    // Two numbers separated by ";", each with "." or "," as decimal separator. None when a
    // field is not wholly a finite number.
    static std::optional<std::pair<double, double>> ParsePair(const Chaine& text);
};
