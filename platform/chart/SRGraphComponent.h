#pragma once
// The chart kit's component base and the simple components built directly on it. Every
// component archives a version marker; fields added by later versions are read only from
// archives that carry them, and every field is written back in the order it was read.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/chart/ChartRecords.h"

class SRGraphComponent;
using SRGComponentList = std::vector<std::unique_ptr<SRGraphComponent>>;

class SRGraphComponent : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    static constexpr uint32_t kDefaultTypeCode = 53526;
    // The version of an archive whose marker is missing or malformed.
    static constexpr int kUnmarked = -1;

    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    // The version this kit writes for the class.
    virtual int CurrentVersion() const { return 3; }
    // The version of the archive the component was loaded from; the current one otherwise.
    int Version() const { return m_loaded ? m_version : CurrentVersion(); }
    // Components held inside this one, searched by the chart's component look-ups.
    virtual SRGComponentList* NestedComponents() { return nullptr; }

    SRGraphStyle style;
    SRGraphRect rect;
    std::array<uint32_t, 5> words{};
    std::array<double, 3> values{};
    uint32_t typeCode = kDefaultTypeCode;
    std::array<uint32_t, 2> laterWords{};   // version 2 on

protected:
    // Fields that appeared after `version`: always written, read only when the archive has them.
    bool Carries(const CArchive& ar, int version) const { return ar.IsStoring() || m_version > version; }
    void SerializeMarker(CArchive& ar);

private:
    bool m_loaded = false;
    int m_version = kUnmarked;
    CScale m_marker;
};

class SRGraphBackground : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
};

class SRGTickMarks : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    std::array<uint32_t, 6> tickWords{};
    double tickValue = 0.0;
    uint32_t tickFlag = 0;
};

class SRGGridLines : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    int CurrentVersion() const override { return 2; }

    std::array<uint32_t, 7> gridWords{};
    uint32_t gridFlag = 0;   // version 2 on
};

class SRGDataWatcher : public SRGGridLines {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    uint32_t watchMode = 0;
    std::array<double, 2> watchValues{};
    uint32_t watchFlag = 0;
};
