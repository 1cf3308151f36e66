#include "platform/gdi/fonts/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {

namespace {

// The em asked with a zero height: the mapper's default size.
constexpr double kDefaultEm = 12;
// Weights from here on are bold.
constexpr int32_t kBoldWeight = 600;

// Halves up, held within 32 bits whatever size a stored logical font asks.
int32_t Round(double x)
{
    return static_cast<int32_t>(std::clamp(std::floor(x + 0.5), double{INT32_MIN}, double{INT32_MAX}));
}

} // namespace

Font::Font(const LOGFONTA& logFont, std::shared_ptr<const FaceDesign> face)
    : m_logFont(logFont), m_face(std::move(face))
{
    const FaceDesign& f = *m_face;
    const double cell = static_cast<double>(f.ascent) + f.descent;
    int32_t ascent = 0;
    int32_t height = 0;
    if (logFont.lfHeight > 0 && cell > 0) {
        // A positive height is the cell: ascent and descent together.
        height = logFont.lfHeight;
        m_emSize = static_cast<double>(height) * f.unitsPerEm / cell;
        ascent = Round(f.ascent * static_cast<double>(height) / cell);
    } else {
        m_emSize = logFont.lfHeight < 0 ? -static_cast<double>(logFont.lfHeight) : kDefaultEm;
        const double scale = m_emSize / f.unitsPerEm;
        ascent = Round(f.ascent * scale);
        height = Round(static_cast<double>(ascent) + Round(f.descent * scale));
    }
    const double scale = m_emSize / f.unitsPerEm;

    const double naturalAverage = f.averageWidth * scale;
    int32_t average = Round(naturalAverage);
    if (logFont.lfWidth != 0 && naturalAverage > 0) {
        average = Round(std::fabs(static_cast<double>(logFont.lfWidth)));
        m_xScale = average / naturalAverage;
    }

    const bool wantsBold = logFont.lfWeight >= kBoldWeight;
    m_syntheticBold = !IsSynthetic() && wantsBold && f.weight < kBoldWeight;
    m_syntheticItalic = !IsSynthetic() && logFont.lfItalic != 0 && !f.italic;

    const double advanceScale = scale * m_xScale;
    for (int i = 0; i < 256; ++i) {
        // An emboldened glyph is one unit wider, as on Windows.
        m_advances[i] = std::max(0, Round(f.advances[i] * advanceScale + (m_syntheticBold ? 1 : 0)));
    }

    int32_t weight = f.weight;
    if (IsSynthetic() || m_syntheticBold)
        weight = logFont.lfWeight != 0 ? logFont.lfWeight : 400;

    TEXTMETRICA& tm = m_metrics;
    tm.tmHeight = height;
    tm.tmAscent = ascent;
    tm.tmDescent = height - ascent;
    tm.tmInternalLeading = std::max(0, Round(static_cast<double>(height) - Round(m_emSize)));
    tm.tmExternalLeading = std::max(0, Round(f.externalLeading * scale));
    tm.tmAveCharWidth = average;
    tm.tmMaxCharWidth = Round(f.maxAdvance * advanceScale + (m_syntheticBold ? 1 : 0));
    tm.tmWeight = weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = logFont.lfItalic != 0 ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline != 0 ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut != 0 ? 1 : 0;
    tm.tmPitchAndFamily = static_cast<uint8_t>(f.familyKind | TMPF_TRUETYPE | TMPF_VECTOR |
                                               (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = ANSI_CHARSET;

    m_underlineOffset = std::max(1, Round(-f.underlinePosition * scale));
    m_underlineThickness = std::max(1, Round(f.underlineThickness * scale));
    m_strikeoutOffset = std::max(1, Round(f.strikeoutPosition * scale));
    m_strikeoutThickness = std::max(1, Round(f.strikeoutThickness * scale));
}

} // namespace gdi
