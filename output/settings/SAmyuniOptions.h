#pragma once
// The document conversion options: what the PDF printer driver is told for RTF, Excel and
// JPEG conversions. The indexes are those of the converter options lists.
#include <cstdint>

namespace NUVPrn {

struct SAmyuniOptions {
    // 0 to 3.
    uint32_t rtfFormat = 0;
    bool rtfReplaceTabs = false;
    bool excelOneSheet = false;
    // 0 to 3: 78, 150, 300 and 600 DPI.
    uint32_t jpegResolution = 3;
    // 0 to 8, shown as 1 to 9.
    uint32_t jpegCompLevel = 8;

    friend bool operator==(const SAmyuniOptions&, const SAmyuniOptions&) = default;
};

} // namespace NUVPrn
