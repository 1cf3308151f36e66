#pragma once
// Chart components that carry two texts: titles, the display, legends and text panels.
#include <array>
#include <cstdint>
#include <string>

#include "platform/chart/SRGraphComponent.h"

class SRGraphTitle : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    std::array<uint32_t, 4> titleWords{};
    std::array<std::string, 2> texts;
    uint32_t titleFlag = 0;   // version 3 on
};

class SRGraphTitleResizeable : public SRGraphTitle {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    int CurrentVersion() const override { return 4; }

    uint32_t resizeFlag = 0;   // version 4 on
};

class SRGraphDisplay : public SRGraphTitle {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    std::array<double, 4> displayValues{};
    std::array<uint32_t, 4> displayWords{};
};

class SRGraphLegend : public SRGraphTitle {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    int CurrentVersion() const override { return 4; }

    std::array<uint32_t, 4> legendWords{};
    double legendValue = 0.0;
    std::array<uint32_t, 2> legendLaterWords{};   // version 3 on
    uint32_t legendFlag = 0;                      // version 4 on
};

class SRGTextPanel : public SRGraphTitle {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    SRGraphStyle panelStyle;
    SRGraphAnnotationList firstAnnotations;
    SRGraphAnnotationList secondAnnotations;
    std::array<uint32_t, 10> panelWords{};
    std::array<std::string, 2> panelTexts;
    uint32_t panelFlag = 0;                      // version 2 on
    std::array<uint32_t, 2> panelLaterWords{};   // version 3 on
};
