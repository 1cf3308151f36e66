#pragma once
// Logical fonts to faces: the font names that models store are mapped to installed faces of
// the same metrics (fontconfig finds the file, FreeType reads it), and each face is read once.
// Realised fonts are kept per logical font, so measuring a text never reads a file again.
// The synthetic face serves layout tests: its metrics are fixed and need no installed font.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/LogFont.h"
#include "platform/gdi/fonts/Font.h"

namespace gdi {

// The synthetic face: every glyph advances half an em; the ascent is 0.8 em and the
// descent 0.2 em, so a font of height h has cells h high and h ÷ 2 wide.
constexpr const char* kSyntheticFace = "NuvFixed";

// The installed family that stands for a face name models use; the name itself otherwise.
std::string AliasedFamily(std::string_view faceName);
// The family for a face that is not installed, by the pitch and family the logical font
// asks (lfPitchAndFamily): fixed pitch or modern, roman, or else swiss.
std::string FallbackFamily(uint8_t pitchAndFamily);

struct FaceMatch {
    std::string family;
    std::string file;
    int index = 0;
    bool bold = false;
    bool italic = false;
};

class FontService {
public:
    static FontService& Instance();

    FontService();
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // Never null: a face that cannot be found or read falls back to the synthetic face.
    std::shared_ptr<const Font> Realize(const LOGFONTA& logFont);

    // The installed face fontconfig gives for a face name (aliases applied) and style; a
    // face that is not installed is replaced by the fallback family of `pitchAndFamily`.
    std::optional<FaceMatch> Resolve(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily = 0);

private:
    std::shared_ptr<const FaceDesign> Face(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily);
    std::optional<FaceMatch> ResolveLocked(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily);
    std::optional<FaceMatch> Match(const std::string& family, bool bold, bool italic);
    std::shared_ptr<const FaceDesign> Load(const FaceMatch& match);

    std::mutex m_mutex;
    void* m_library = nullptr; // FT_Library
    void* m_config = nullptr;  // FcConfig, the service's own
    std::shared_ptr<const FaceDesign> m_synthetic;
    std::unordered_map<std::string, std::shared_ptr<const FaceDesign>> m_faces; // by name and style
    std::unordered_map<std::string, std::shared_ptr<const FaceDesign>> m_files; // by file and index
    std::unordered_map<std::string, std::shared_ptr<const Font>> m_fonts;       // by logical font
};

} // namespace gdi
