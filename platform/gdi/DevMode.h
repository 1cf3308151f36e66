#pragma once
// A printer driver's settings as Windows hands them over: the 156-byte public part, then
// dmDriverExtra bytes private to the driver, kept together in one block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

struct DEVMODEA {
    char dmDeviceName[CCHDEVICENAME];
    uint16_t dmSpecVersion;
    uint16_t dmDriverVersion;
    uint16_t dmSize;
    uint16_t dmDriverExtra;
    uint32_t dmFields;
    int16_t dmOrientation;
    int16_t dmPaperSize;
    int16_t dmPaperLength;
    int16_t dmPaperWidth;
    int16_t dmScale;
    int16_t dmCopies;
    int16_t dmDefaultSource;
    int16_t dmPrintQuality;
    int16_t dmColor;
    int16_t dmDuplex;
    int16_t dmYResolution;
    int16_t dmTTOption;
    int16_t dmCollate;
    char dmFormName[CCHFORMNAME];
    uint16_t dmLogPixels;
    uint32_t dmBitsPerPel;
    uint32_t dmPelsWidth;
    uint32_t dmPelsHeight;
    uint32_t dmNup; // dmDisplayFlags on a display
    uint32_t dmDisplayFrequency;
    uint32_t dmICMMethod;
    uint32_t dmICMIntent;
    uint32_t dmMediaType;
    uint32_t dmDitherType;
    uint32_t dmReserved1;
    uint32_t dmReserved2;
    uint32_t dmPanningWidth;
    uint32_t dmPanningHeight;
};

static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA is stored byte for byte");
static_assert(offsetof(DEVMODEA, dmFields) == 40 && offsetof(DEVMODEA, dmOrientation) == 44 &&
              offsetof(DEVMODEA, dmColor) == 60 && offsetof(DEVMODEA, dmFormName) == 70 &&
              offsetof(DEVMODEA, dmLogPixels) == 102 && offsetof(DEVMODEA, dmBitsPerPel) == 104 &&
              offsetof(DEVMODEA, dmPanningHeight) == 152);

constexpr uint16_t DM_SPECVERSION = 0x0401;
// dmFields bits.
constexpr uint32_t DM_ORIENTATION = 0x00000001;
constexpr uint32_t DM_PAPERSIZE = 0x00000002;
constexpr uint32_t DM_PAPERLENGTH = 0x00000004;
constexpr uint32_t DM_PAPERWIDTH = 0x00000008;
constexpr uint32_t DM_SCALE = 0x00000010;
constexpr uint32_t DM_COPIES = 0x00000100;
constexpr uint32_t DM_DEFAULTSOURCE = 0x00000200;
constexpr uint32_t DM_PRINTQUALITY = 0x00000400;
constexpr uint32_t DM_COLOR = 0x00000800;
constexpr uint32_t DM_DUPLEX = 0x00001000;
constexpr uint32_t DM_YRESOLUTION = 0x00002000;
constexpr uint32_t DM_TTOPTION = 0x00004000;
constexpr uint32_t DM_COLLATE = 0x00008000;
constexpr uint32_t DM_FORMNAME = 0x00010000;
// Values.
constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMPAPER_LETTER = 1;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMDUP_SIMPLEX = 1;
constexpr int16_t DMDUP_VERTICAL = 2;
constexpr int16_t DMDUP_HORIZONTAL = 3;

namespace gdi {

// A DEVMODEA followed by its driver's private bytes, as one block of dmSize + dmDriverExtra
// bytes. The public part is read and written through copies, the block need not be aligned.
class DevModeBlock {
public:
    // A public part with only its sizes and version set, and `extra` zero private bytes.
    explicit DevModeBlock(uint16_t extra = 0) : m_bytes(sizeof(DEVMODEA) + extra)
    {
        DEVMODEA d{};
        d.dmSpecVersion = DM_SPECVERSION;
        d.dmSize = sizeof(DEVMODEA);
        d.dmDriverExtra = extra;
        std::memcpy(m_bytes.data(), &d, sizeof d);
    }
    // A block from a driver's bytes; false (and the block unchanged) when they are shorter than
    // their declared sizes or the public part is shorter than this layout.
    bool Assign(const void* bytes, std::size_t size)
    {
        if (!bytes || size < sizeof(DEVMODEA))
            return false;
        DEVMODEA d;
        std::memcpy(&d, bytes, sizeof d);
        const std::size_t whole = std::size_t{d.dmSize} + d.dmDriverExtra;
        if (d.dmSize < sizeof(DEVMODEA) || whole > size)
            return false;
        const auto* b = static_cast<const uint8_t*>(bytes);
        m_bytes.assign(b, b + whole);
        return true;
    }

    DEVMODEA Get() const
    {
        DEVMODEA d;
        std::memcpy(&d, m_bytes.data(), sizeof d);
        return d;
    }
    // Replaces the public part; the sizes stay those of the block.
    void Set(DEVMODEA d)
    {
        const DEVMODEA old = Get();
        d.dmSize = old.dmSize;
        d.dmDriverExtra = old.dmDriverExtra;
        std::memcpy(m_bytes.data(), &d, sizeof d);
    }
    const uint8_t* PrivateBytes() const { return m_bytes.data() + Get().dmSize; }
    uint8_t* PrivateBytes() { return m_bytes.data() + Get().dmSize; }
    std::size_t PrivateSize() const { return Get().dmDriverExtra; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace gdi
