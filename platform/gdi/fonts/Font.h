#pragma once
// A font realised at one size: what measuring, laying out and drawing a text need of it.
// Every glyph advances by a whole number of device units and no pair is kerned, so the
// width of a text is the sum of its characters' advances on every device.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/GdiTypes.h"

namespace gdi {

// tmPitchAndFamily bits. The pitch bit is set for a variable-pitch font, as Windows has it.
constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
constexpr uint8_t TMPF_VECTOR = 0x02;
constexpr uint8_t TMPF_TRUETYPE = 0x04;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;

// A face file as the font service read it, in the face's design units, for any size.
struct FaceDesign {
    std::string file; // empty for the synthetic face
    int index = 0;
    std::string family;
    int32_t unitsPerEm = 1000;
    int32_t ascent = 800;  // above the baseline (OS/2 Windows ascent)
    int32_t descent = 200; // below it (OS/2 Windows descent)
    int32_t externalLeading = 0;
    int32_t averageWidth = 500;
    int32_t maxAdvance = 500;
    int32_t underlinePosition = -100; // negative: below the baseline
    int32_t underlineThickness = 50;
    int32_t strikeoutPosition = 250;
    int32_t strikeoutThickness = 50;
    int32_t weight = 400;
    bool italic = false;
    bool fixedPitch = false;
    uint8_t familyKind = FF_SWISS; // FF_ROMAN, FF_SWISS or FF_MODERN
    // By byte of code page 1252.
    std::array<uint32_t, 256> glyphs{};
    std::array<int32_t, 256> advances{};
};

class Font {
public:
    Font(const LOGFONTA& logFont, std::shared_ptr<const FaceDesign> face);

    const LOGFONTA& LogFont() const { return m_logFont; }
    const TEXTMETRICA& Metrics() const { return m_metrics; }
    // 256 advances in device units, by byte of code page 1252.
    const int32_t* Advances() const { return m_advances.data(); }
    int32_t Advance(unsigned char ch) const { return m_advances[ch]; }
    // The face's glyph of a byte (0 is the face's missing-glyph box).
    uint32_t Glyph(unsigned char ch) const { return m_face->glyphs[ch]; }

    // Device units per em, vertically; horizontally it is stretched by XScale.
    double EmSize() const { return m_emSize; }
    double XScale() const { return m_xScale; }
    // Tenths of a degree, counter-clockwise.
    int32_t Escapement() const { return m_logFont.lfEscapement; }

    bool IsSynthetic() const { return m_face->file.empty(); }
    const std::string& File() const { return m_face->file; }
    int FaceIndex() const { return m_face->index; }
    const std::string& Family() const { return m_face->family; }
    // Bold or italic asked of a face that has no such style: drawing emboldens or slants it.
    bool SyntheticBold() const { return m_syntheticBold; }
    bool SyntheticItalic() const { return m_syntheticItalic; }

    // Device units from the baseline: the underline's top below it, the strike-out's top
    // above it, and their thickness (at least 1).
    int32_t UnderlineOffset() const { return m_underlineOffset; }
    int32_t UnderlineThickness() const { return m_underlineThickness; }
    int32_t StrikeoutOffset() const { return m_strikeoutOffset; }
    int32_t StrikeoutThickness() const { return m_strikeoutThickness; }

private:
    LOGFONTA m_logFont;
    std::shared_ptr<const FaceDesign> m_face;
    TEXTMETRICA m_metrics{};
    std::array<int32_t, 256> m_advances{};
    double m_emSize = 0;
    double m_xScale = 1;
    bool m_syntheticBold = false;
    bool m_syntheticItalic = false;
    int32_t m_underlineOffset = 0;
    int32_t m_underlineThickness = 1;
    int32_t m_strikeoutOffset = 0;
    int32_t m_strikeoutThickness = 1;
};

} // namespace gdi
