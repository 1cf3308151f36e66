#pragma once
// The attribute records a model object may carry: fill, border, font, number format,
// position and chart. Each reads and writes its text form inside an object line of the
// model file; all but the chart also have an archive form.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "model/charts/CZTSRGraph.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Object.h"
#include "platform/gdi/LogFont.h"

// Makes the attribute record classes known to archives (done once at start-up).
void RegisterAttributeClasses();

// Fill: a logical brush.
class motifClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    static constexpr uint32_t kSolid = 0;
    static constexpr uint32_t kHollow = 1;

    // 1 gives a hollow fill in colour 0; any other value a solid white one.
    explicit motifClass(int style = 1);
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    // Style 1 gives a hollow fill, any other a solid one.
    void Set(int style, uint32_t colour);

    uint32_t style;
    uint32_t colour;
    uint32_t hatch = 0;
};

// Border: a logical pen, and the rounding of rectangle corners.
class contourClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    static constexpr uint32_t kSolid = 0;
    static constexpr uint32_t kNoLine = 5;

    // 0 gives no line; any other value a solid line.
    explicit contourClass(int style = 0);
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    void Set(uint32_t style, uint32_t width, uint32_t colour);

    uint32_t style;
    uint32_t widthX = 0;
    uint32_t widthY = 0;   // not used, not stored in model files
    uint32_t colour = 0;
    int32_t rounded = 0;
    int32_t cornerWidth = 20;
    int32_t cornerHeight = 20;
};

class policeClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;

    policeClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    uint32_t textColour = 0;
    uint32_t currentColour = 0;   // chosen by the report run; never stored
    LOGFONTA logFont;
    int32_t valueColour = 0;      // non-zero: a field may show a value in its own colour
    int32_t fontWord1 = 0;
    int32_t fontWord2 = 1;
};

class nombreClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;

    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    Chaine mask;
    uint32_t option = 0;
};

class positionClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    // The values of the text-drawing flags.
    enum : uint32_t { kLeft = 0, kCentre = 1, kRight = 2, kTop = 0, kVCentre = 4, kBottom = 8 };

    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    uint32_t horizontal = kLeft;
    uint32_t vertical = kTop;
    int32_t pitch = 0;   // non-zero: characters laid out on a grid of that width
};

// Chart: a whole chart, kept in the model file as its archive in hexadecimal text.
class chartClass : public CObject {
public:
    static const CRuntimeClass runtimeClass;

    const CRuntimeClass* GetRuntimeClass() const override;
    // Loads the chart from the text up to the next TAB and moves past that TAB (or to the
    // end). A chart that does not load does not stop the reading.
    virtual void Read(const char*& cursor, int version);
    virtual void Write(CFile& file) const;

    CZTSRGraph& Chart() { return m_chart; }
    const CZTSRGraph& Chart() const { return m_chart; }

private:
    CZTSRGraph m_chart;
};
