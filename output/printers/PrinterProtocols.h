#pragma once
// The extended capabilities of a declared printer, its fax protocol and the conversion
// protocols (file formats) that a converting printer produces.
#include <cstdint>

#include "foundation/strings/Chaine.h"

enum DriverCapsFlags : uint32_t {
    DontUseDriverForEMF = 0,
    DontPrintEMF = 1,
    RotateExtent = 2,
    NoDuplex = 3,
    NoCollate = 4,
    NoNup = 5,
    UseFaxProtocol = 6,
    UseConvProtocol = 7,
    IsCharPrinter = 8,
    DontHandlePaper = 9,
    IsAmyuni = 10,
};
constexpr uint32_t kDriverCapsCount = 11;

enum FaxProtocol : uint32_t {
    FaxNone = 0,
    FaxDelrina = 1,
    FaxMS = 2,
    FaxOlitec = 3,
};

enum ConvertProtocol : uint32_t {
    ConvNone = 0,
    ConvPDF = 1,
    ConvHTML = 2,
    ConvRTF = 3,
    ConvJPEG = 4,
    ConvExcel = 5,
    ConvTIFF = 6,
};

// The extension of a protocol's files, without a dot; empty for none and unknown values.
Chaine DefaultExtension(ConvertProtocol protocol);
// The protocol of an extension (without a dot, any case); none when no protocol writes it.
ConvertProtocol ConvertProtocolFromExtension(const Chaine& extension);
// Whether the protocol needs the PDF printer driver: every protocol but none.
bool NeedAmyuniDriver(ConvertProtocol protocol);
