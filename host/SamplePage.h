#pragma once
// Demo host: one invoice page recorded as a page file, printed on the sample laser printer
// and rendered as a preview image.
#include <filesystem>

#include "foundation/strings/Chaine.h"

// Records `text` (lines of the first invoice) on an A4 page of the declared laser printer of
// samples/printers.xml, with the draft overlay, saves it as a page file in `out`, prints it
// through the spooler (a PDF in `out`) and plays it into a PNG preview. False on a failure,
// which is printed.
bool PrintSamplePage(const std::filesystem::path& samples, const std::filesystem::path& out, const Chaine& text);
