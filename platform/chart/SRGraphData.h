#pragma once
// The chart's data: items (plain and dynamic), series of items and the data manager.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/chart/ChartRecords.h"

class SRGraphData : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    SRGraphAnnotationList annotations;
    SRGraphStyle style;
    CScale scale;
    double value = 0.0;
    uint32_t flags = 0;
};

// A data item that also keeps a run of values, each with an optional scale pair.
class SRGraphDynamicData : public SRGraphData {
public:
    struct Sample {
        double value = 0.0;
        CScale scale;
    };

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    // Word 1: samples carry a scale pair; word 2: samples follow; word 3: their count.
    std::array<uint32_t, 6> dynamicWords{};
    std::vector<Sample> samples;
};

// A series of data items, archived in place.
struct SRGraphDataList {
    std::vector<std::unique_ptr<SRGraphData>> items;
    SRGraphAnnotationList annotations;
    SRGraphStyle style;
    uint32_t flags = 0;

    void Serialize(CArchive& ar);
};

struct SRGDataManager {
    SRGraphAnnotationList annotations;
    uint32_t setting = 0;
    std::vector<SRGraphDataList> series;
};
