#pragma once
// The chart's data: items (plain and dynamic), series of items and the data manager.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/chart/ChartRecords.h"

class SRGraphData : public CObject {
public:
    // Bit of the flags that marks the item as having no value.
    static constexpr uint32_t kNullMark = 1;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    SRGraphAnnotationList annotations;
    SRGraphStyle style;
    CScale scale;
    double value = 0.0;
    uint32_t flags = 0;

    void SetNull(bool null) { flags = null ? flags | kNullMark : flags & ~kNullMark; }
    // With `replace` the text of the language is replaced (or added); otherwise the text is
    // added as one more annotation.
    void SetAnnotation(const std::string& text, uint32_t language, bool replace);
    bool IsNull() const { return (flags & kNullMark) != 0; }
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

    // Adds a value to the run.
    void SetDynamic(double sample);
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
    SRGDataManager() = default;
    SRGDataManager(SRGDataManager&&) = default;
    SRGDataManager& operator=(SRGDataManager&&) = default;
    virtual ~SRGDataManager() = default;

    // The item of a series, null when there is none.
    SRGraphData* GetData(int32_t group, int32_t index) const;
    // The item, created (with the series and items before it) when absent; null for a
    // negative group or index.
    SRGraphData* MakeData(int32_t group, int32_t index);
    // The series, created with those before it when absent; null for a negative group.
    SRGraphDataList* MakeSeries(int32_t group);

    SRGraphAnnotationList annotations;
    uint32_t setting = 0;
    std::vector<SRGraphDataList> series;
};
