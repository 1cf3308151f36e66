#include "platform/gdi/fonts/FontService.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

// Models name the faces of the platform they were made on; these installed faces have the
// same advances, so texts break where they broke there.
struct Alias {
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"System", "Liberation Mono"}, // a fixed-pitch cell font
    // The faces of the stock fonts.
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"MS Shell Dlg", "Liberation Sans"},
};

constexpr uint8_t kFixedPitch = 1; // lfPitchAndFamily's FIXED_PITCH

// Past this many realised fonts the table starts again; fonts in use stay alive.
constexpr std::size_t kMaxFonts = 1024;
constexpr int32_t kBoldWeight = 600;

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

std::string_view FaceName(const LOGFONTA& lf)
{
    return {lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)};
}

std::shared_ptr<const FaceDesign> MakeSynthetic()
{
    auto face = std::make_shared<FaceDesign>();
    face->family = kSyntheticFace;
    face->fixedPitch = true;
    face->familyKind = FF_MODERN;
    face->advances.fill(face->averageWidth);
    return face;
}

std::string FontKey(const LOGFONTA& lf)
{
    // The numbers and flags as stored, then the face name without regard to case.
    std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONTA, lfFaceName));
    key += Lower(FaceName(lf));
    return key;
}

} // namespace

std::string AliasedFamily(std::string_view faceName)
{
    for (const Alias& alias : kAliases)
        if (EqualsNoCase(faceName, alias.name))
            return alias.family;
    return win::Cp1252ToUtf8(faceName);
}

std::string FallbackFamily(uint8_t pitchAndFamily)
{
    if ((pitchAndFamily & 3) == kFixedPitch || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "Liberation Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return "Liberation Serif";
    return "Liberation Sans";
}

FontService& FontService::Instance()
{
    static FontService service;
    return service;
}

FontService::FontService() : m_synthetic(MakeSynthetic())
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        m_library = library;
    // A configuration of our own, released with the service, rather than fontconfig's
    // process-wide default that nothing would release.
    m_config = FcInitLoadConfigAndFonts();
}

FontService::~FontService()
{
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    if (m_config)
        FcConfigDestroy(static_cast<FcConfig*>(m_config));
}

std::shared_ptr<const Font> FontService::Realize(const LOGFONTA& logFont)
{
    const std::string key = FontKey(logFont);
    std::lock_guard lock(m_mutex);
    if (const auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    auto face = Face(FaceName(logFont), logFont.lfWeight >= kBoldWeight, logFont.lfItalic != 0,
                     logFont.lfPitchAndFamily);
    auto font = std::make_shared<const Font>(logFont, std::move(face));
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.clear();
    m_fonts.emplace(key, font);
    return font;
}

std::optional<FaceMatch> FontService::Resolve(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily)
{
    std::lock_guard lock(m_mutex);
    return ResolveLocked(faceName, bold, italic, pitchAndFamily);
}

std::shared_ptr<const FaceDesign> FontService::Face(std::string_view faceName, bool bold, bool italic,
                                                    uint8_t pitchAndFamily)
{
    if (EqualsNoCase(faceName, kSyntheticFace))
        return m_synthetic;
    const std::string key = Lower(faceName) + (bold ? "/b" : "/") + (italic ? "i" : "") + "/" +
                            std::to_string(pitchAndFamily);
    if (const auto it = m_faces.find(key); it != m_faces.end())
        return it->second;
    std::shared_ptr<const FaceDesign> face;
    if (const auto match = ResolveLocked(faceName, bold, italic, pitchAndFamily))
        face = Load(*match);
    if (!face)
        face = m_synthetic;
    m_faces.emplace(key, face);
    return face;
}

std::optional<FaceMatch> FontService::ResolveLocked(std::string_view faceName, bool bold, bool italic,
                                                    uint8_t pitchAndFamily)
{
    const std::string family = AliasedFamily(faceName);
    auto match = Match(family, bold, italic);
    // fontconfig gives its default face for a name it does not know; the logical font's
    // pitch and family choose a face of the right kind instead, the same on every machine.
    if (!match || !EqualsNoCase(match->family, family))
        if (auto fallback = Match(FallbackFamily(pitchAndFamily), bold, italic))
            match = std::move(fallback);
    return match;
}

std::optional<FaceMatch> FontService::Match(const std::string& family, bool bold, bool italic)
{
    FcConfig* config = static_cast<FcConfig*>(m_config);
    FcPattern* pattern = config ? FcPatternCreate() : nullptr;
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return std::nullopt;
    std::optional<FaceMatch> match;
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch) {
        match.emplace();
        match->file = reinterpret_cast<const char*>(file);
        match->family = reinterpret_cast<const char*>(foundFamily);
        int value = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &value) == FcResultMatch)
            match->index = value;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &value) == FcResultMatch)
            match->bold = value >= FC_WEIGHT_DEMIBOLD;
        if (FcPatternGetInteger(found, FC_SLANT, 0, &value) == FcResultMatch)
            match->italic = value != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(found);
    return match;
}

std::shared_ptr<const FaceDesign> FontService::Load(const FaceMatch& match)
{
    const std::string fileKey = match.file + '#' + std::to_string(match.index);
    if (const auto it = m_files.find(fileKey); it != m_files.end())
        return it->second;
    if (!m_library)
        return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_library), match.file.c_str(), match.index, &ft) != 0)
        return nullptr;
    std::shared_ptr<FaceDesign> face;
    if (ft->units_per_EM > 0 && FT_IS_SCALABLE(ft)) {
        face = std::make_shared<FaceDesign>();
        face->file = match.file;
        face->index = match.index;
        face->family = ft->family_name ? ft->family_name : match.family;
        face->unitsPerEm = ft->units_per_EM;
        face->italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        face->fixedPitch = FT_IS_FIXED_WIDTH(ft);
        face->weight = (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
        face->ascent = ft->ascender;
        face->descent = -ft->descender;
        face->maxAdvance = ft->max_advance_width;
        face->underlinePosition = ft->underline_position;
        face->underlineThickness = ft->underline_thickness;
        face->strikeoutPosition = face->ascent / 4;
        face->strikeoutThickness = ft->underline_thickness;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
        if (os2 && os2->version != 0xFFFF) {
            // Windows sizes TrueType cells by the OS/2 Windows ascent and descent.
            face->ascent = os2->usWinAscent;
            face->descent = os2->usWinDescent;
            face->averageWidth = os2->xAvgCharWidth;
            face->weight = os2->usWeightClass;
            face->strikeoutPosition = os2->yStrikeoutPosition;
            face->strikeoutThickness = os2->yStrikeoutSize;
        }
        if (hhea) {
            // The line gap that the Windows cell does not already hold.
            const int32_t typographic = hhea->Ascender - hhea->Descender;
            face->externalLeading =
                std::max(0, hhea->Line_Gap - ((face->ascent + face->descent) - typographic));
        }
        face->familyKind = face->fixedPitch ? FF_MODERN : FF_SWISS;
        const std::string name = Lower(face->family);
        if (!face->fixedPitch && name.find("serif") != std::string::npos && name.find("sans") == std::string::npos)
            face->familyKind = FF_ROMAN;
        for (int b = 0; b < 256; ++b) {
            const FT_UInt glyph = FT_Get_Char_Index(ft, win::ToUnicode(static_cast<unsigned char>(b), win::kCodePageAnsi));
            FT_Fixed advance = 0;
            if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
                advance = 0;
            face->glyphs[b] = glyph;
            face->advances[b] = static_cast<int32_t>(advance);
        }
        if (!os2 || os2->version == 0xFFFF)
            face->averageWidth = face->advances['x'];
    }
    FT_Done_Face(ft);
    if (face)
        m_files.emplace(fileKey, face);
    return face;
}

} // namespace gdi
