#include "model/charts/CZTSRGraph.h"

#include <array>
#include <string>

#include "platform/archive/Archive.h"
#include "platform/chart/SRGraphTitle.h"

CZTSRGraph::CZTSRGraph(const CZTSRGraph& other) : SRGraph()
{
    CopyFrom(other);
}

void CZTSRGraph::CopyFrom(const CZTSRGraph& other)
{
    CMemFile file;
    try {
        if (!other.SaveToArchive(&file, true, true))
            return;
        file.Seek(0, CFile::begin);
        // Read back from what was just written: a failure leaves the copy empty.
        static_cast<void>(LoadFromArchive(&file, true));
    } catch (const CFileException&) {
    }
}

bool CZTSRGraph::SaveToArchive(CFile* file, bool full, bool displayTexts) const
{
    try {
        CArchive ar(file, CArchive::store);
        ar << static_cast<uint32_t>(full ? 1 : 0);
        // Serialize stores without changing the chart; the kit declares it for both directions.
        auto& self = const_cast<CZTSRGraph&>(*this);
        if (full)
            self.Serialize(ar);
        else
            self.SerializeComponents(ar);
        if (displayTexts) {
            if (const SRGraphDisplay* display = GetDisplayComponent()) {
                ar << uint32_t{1};
                ar.WriteString(display->texts[0]);
                ar.WriteString(display->texts[1]);
            } else {
                ar << uint32_t{0};
            }
        }
        ar.Flush();
        return true;
    } catch (const CArchiveException&) {
        return false;
    } catch (const CFileException&) {
        return false;
    }
}

bool CZTSRGraph::LoadFromArchive(CFile* file, bool displayTexts)
{
    RemoveAllComponents();
    try {
        CArchive ar(file, CArchive::load);
        uint32_t full = 0;
        ar >> full;
        if (full != 0)
            Serialize(ar);
        else
            SerializeComponents(ar);
        SetNeedsLayout(true);
        if (displayTexts) {
            uint32_t hasTexts = 0;
            ar >> hasTexts;
            if (hasTexts != 0) {
                std::array<std::string, 2> texts{ar.ReadString(), ar.ReadString()};
                if (SRGraphDisplay* display = GetDisplayComponent())
                    display->texts = std::move(texts);
            }
        }
        return true;
    } catch (const CArchiveException&) {
        RemoveAllComponents();
        return false;
    } catch (const CFileException&) {
        RemoveAllComponents();
        return false;
    }
}
