#pragma once
// What the print system knows of one printer and its driver: the names, the technology and
// resolution, the papers with their margins, the forms, the driver's answers and its
// default settings. The declared print system and the test fake both serve these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/DevMode.h"
#include "platform/gdi/GdiTypes.h"

namespace spool {

// A paper of the driver; sizes and margins in tenths of a millimetre, portrait.
struct PaperDecl {
    int16_t id = 0;
    std::string name;
    SIZE size{0, 0};
    RECT margins{0, 0, 0, 0}; // left, top, right, bottom
};

// A form of the spooler; size in tenths of a millimetre.
struct FormDecl {
    std::string name;
    SIZE size{0, 0};
    bool builtin = false;
};

struct PrinterDecl {
    std::string name;
    std::string port;
    std::string driver;
    uint16_t driverVersion = 0x0100;
    int32_t technology = DT_RASPRINTER;
    int32_t dpiX = 300;
    int32_t dpiY = 300;
    // Character printers: the character cell, so that text falls on columns and lines.
    int32_t charsPerInch = 10;
    int32_t linesPerInch = 6;
    std::vector<PaperDecl> papers;
    std::vector<FormDecl> forms;
    // DeviceCapabilities answers.
    int32_t maxCopies = 1;
    bool duplex = false;
    bool collate = false;
    bool emf = true;
    bool color = false;
    std::vector<uint32_t> pagesPerSheet{1};
    // The driver measures text in rotated fonts along the screen axes instead of the baseline.
    bool rotatedExtents = false;
    // The driver's default settings: the public part (dmFields says which fields it knows)
    // and its private bytes (a private part as MakePrivatePart builds it).
    DEVMODEA defaults{};
    std::vector<uint8_t> privatePart;

    const PaperDecl* FindPaper(int16_t id) const;
};

// The private part of a declared driver's DEVMODE: its size (16-bit), the driver version
// (16-bit), payload bytes, then a checksum of everything before it (32-bit, little-endian).
// A DEVMODE's private bytes are trusted only when all three agree with the driver.
constexpr std::size_t kPrivateHeaderSize = 4;
constexpr std::size_t kPrivateChecksumSize = 4;
constexpr std::size_t kMinPrivateSize = kPrivateHeaderSize + kPrivateChecksumSize;
constexpr std::size_t kMaxPrivateSize = 0xFFFF - sizeof(DEVMODEA);

std::vector<uint8_t> MakePrivatePart(uint16_t driverVersion, const std::vector<uint8_t>& payload);
uint32_t PrivateChecksum(const uint8_t* bytes, std::size_t size);
// Why the private bytes cannot be trusted for that driver; none when they can.
std::optional<std::string> CheckPrivatePart(const uint8_t* bytes, std::size_t size, uint16_t driverVersion);

// A printer with the driver's default settings filled in from its declaration: device name,
// DEVMODE format and driver versions, sizes and the fields the driver knows. Gives the
// first paper when the defaults name none.
void CompleteDefaults(PrinterDecl& printer);

} // namespace spool
