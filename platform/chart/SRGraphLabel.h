#pragma once
// Chart labels, label blocks and the axis scales built on them.
#include <array>
#include <cstdint>
#include <string>

#include "platform/chart/SRGraphTitle.h"

class SRGraphLabel : public SRGraphTitle {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    SRGraphAnnotationList annotations;
    std::array<uint32_t, 5> labelWords{};
    std::array<double, 4> labelValues{};
    uint32_t labelFlag = 0;
};

class SRGraphLabelBlock : public SRGraphLabel {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    SRGComponentList labels;
    std::array<uint32_t, 3> blockWords{};
};

class SRGDecimalScale : public SRGraphLabelBlock {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    std::array<uint32_t, 5> scaleWords{};
    std::array<double, 3> scaleValues{};
    uint32_t scaleFlag = 0;
    std::string format;
};

class SRGLogScale : public SRGDecimalScale {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
};

class SRGDateScale : public SRGDecimalScale {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
};

class SRGIndexScale : public SRGDecimalScale {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    uint32_t indexFlag = 0;
};

class SRGGroupScale : public SRGDecimalScale {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    uint32_t groupFlag = 0;
};
