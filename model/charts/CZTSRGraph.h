#pragma once
// The chart of a model's chart object: a kit chart that copies itself and keeps itself in
// model files as an archive of its component list.
#include "platform/archive/File.h"
#include "platform/chart/SRGraph.h"

class CZTSRGraph : public SRGraph {
public:
    CZTSRGraph() = default;
    CZTSRGraph(const CZTSRGraph& other);
    CZTSRGraph& operator=(const CZTSRGraph&) = delete;
    ~CZTSRGraph() override = default;

    // A copy through the complete state and the display texts; a failed copy ends quietly.
    void CopyFrom(const CZTSRGraph& other);

    // Writes the full flag, then the component list (flag 0) or the complete state (flag 1),
    // then, when asked, the display texts. False on a file or archive error.
    [[nodiscard]] bool SaveToArchive(CFile* file, bool full, bool displayTexts) const;
    // Reads what SaveToArchive wrote. False on a damaged or truncated archive, which leaves
    // the chart without components.
    [[nodiscard]] bool LoadFromArchive(CFile* file, bool displayTexts);
};
