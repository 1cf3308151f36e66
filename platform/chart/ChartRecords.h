#pragma once
// Records that chart components embed in place (style, rectangle, scale pair) and the
// annotations they list. Fields are kept by position, as the chart archive orders them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/Object.h"

struct SRGraphStyle {
    std::array<uint32_t, 7> words{};
    std::array<double, 4> values{};
    uint32_t flags = 0;
    std::array<std::string, 2> texts;
    std::array<uint32_t, 2> moreWords{};
    std::array<double, 3> moreValues{};

    void Serialize(CArchive& ar);
};

struct SRGraphRect {
    std::array<double, 4> edges{};
    uint32_t mode = 0;

    void Serialize(CArchive& ar);
};

// Two bounds and a flag saying they are set; components also use one as their version marker.
struct CScale {
    double low = 0.0;
    double high = 0.0;
    uint32_t set = 0;

    void Serialize(CArchive& ar);
};

class SRGraphAnnotation : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    uint32_t language = 0;
    std::string text;
};

struct SRGraphAnnotationList {
    std::vector<std::unique_ptr<SRGraphAnnotation>> items;

    // The text of that language, replaced or added.
    void Set(uint32_t language, const std::string& text);
    // Empty when the language has none.
    std::string Get(uint32_t language) const;

    void Serialize(CArchive& ar);
};
