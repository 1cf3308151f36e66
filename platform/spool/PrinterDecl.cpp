#include "platform/spool/PrinterDecl.h"

#include <algorithm>
#include <cstring>

namespace spool {

const PaperDecl* PrinterDecl::FindPaper(int16_t id) const
{
    for (const PaperDecl& p : papers)
        if (p.id == id)
            return &p;
    return nullptr;
}

uint32_t PrivateChecksum(const uint8_t* bytes, std::size_t size)
{
    // FNV-1a: cheap, and any changed byte changes it.
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 16777619u;
    }
    return h;
}

std::vector<uint8_t> MakePrivatePart(uint16_t driverVersion, const std::vector<uint8_t>& payload)
{
    const std::size_t size = kMinPrivateSize + payload.size();
    std::vector<uint8_t> bytes(size);
    bytes[0] = static_cast<uint8_t>(size);
    bytes[1] = static_cast<uint8_t>(size >> 8);
    bytes[2] = static_cast<uint8_t>(driverVersion);
    bytes[3] = static_cast<uint8_t>(driverVersion >> 8);
    std::copy(payload.begin(), payload.end(), bytes.begin() + kPrivateHeaderSize);
    const uint32_t sum = PrivateChecksum(bytes.data(), size - kPrivateChecksumSize);
    for (int i = 0; i < 4; ++i)
        bytes[size - 4 + i] = static_cast<uint8_t>(sum >> (8 * i));
    return bytes;
}

std::optional<std::string> CheckPrivatePart(const uint8_t* bytes, std::size_t size, uint16_t driverVersion)
{
    if (size < kMinPrivateSize || size > kMaxPrivateSize)
        return "the private part has " + std::to_string(size) + " bytes";
    const std::size_t declared = bytes[0] | static_cast<std::size_t>(bytes[1]) << 8;
    if (declared != size)
        return "the private part declares " + std::to_string(declared) + " bytes and has " + std::to_string(size);
    const uint16_t version = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
    if (version != driverVersion)
        return "the private part is of driver version " + std::to_string(version) + ", the driver's is " +
               std::to_string(driverVersion);
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<uint32_t>(bytes[size - 4 + i]) << (8 * i);
    if (stored != PrivateChecksum(bytes, size - kPrivateChecksumSize))
        return "the private part's checksum is wrong";
    return std::nullopt;
}

void CompleteDefaults(PrinterDecl& printer)
{
    DEVMODEA& d = printer.defaults;
    std::memset(d.dmDeviceName, 0, sizeof d.dmDeviceName);
    std::memcpy(d.dmDeviceName, printer.name.data(), std::min<std::size_t>(printer.name.size(), CCHDEVICENAME - 1));
    d.dmSpecVersion = DM_SPECVERSION;
    d.dmDriverVersion = printer.driverVersion;
    d.dmSize = sizeof(DEVMODEA);
    if (printer.privatePart.empty())
        printer.privatePart = MakePrivatePart(printer.driverVersion, {});
    d.dmDriverExtra = static_cast<uint16_t>(printer.privatePart.size());
    uint32_t fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                      DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_YRESOLUTION | DM_FORMNAME;
    if (printer.duplex)
        fields |= DM_DUPLEX;
    if (printer.collate)
        fields |= DM_COLLATE;
    d.dmFields = fields;
    if (d.dmOrientation != DMORIENT_LANDSCAPE)
        d.dmOrientation = DMORIENT_PORTRAIT;
    if (!printer.FindPaper(d.dmPaperSize) && !printer.papers.empty())
        d.dmPaperSize = printer.papers.front().id;
    if (const PaperDecl* paper = printer.FindPaper(d.dmPaperSize)) {
        d.dmPaperWidth = static_cast<int16_t>(paper->size.cx);
        d.dmPaperLength = static_cast<int16_t>(paper->size.cy);
        std::memset(d.dmFormName, 0, sizeof d.dmFormName);
        std::memcpy(d.dmFormName, paper->name.data(), std::min<std::size_t>(paper->name.size(), CCHFORMNAME - 1));
    }
    if (d.dmScale <= 0)
        d.dmScale = 100;
    if (d.dmCopies <= 0)
        d.dmCopies = 1;
    if (d.dmDefaultSource == 0)
        d.dmDefaultSource = 7; // automatic
    d.dmPrintQuality = static_cast<int16_t>(printer.dpiX);
    d.dmYResolution = static_cast<int16_t>(printer.dpiY);
    if (d.dmColor != 2)
        d.dmColor = 1;
    if (!printer.duplex || d.dmDuplex < DMDUP_SIMPLEX || d.dmDuplex > DMDUP_HORIZONTAL)
        d.dmDuplex = DMDUP_SIMPLEX;
    if (!printer.collate || d.dmCollate != 1)
        d.dmCollate = 0;
}

} // namespace spool
