#include "platform/chart/SRGraphData.h"

#include "platform/archive/Exchange.h"

void SRGraphData::Serialize(CArchive& ar)
{
    annotations.Serialize(ar);
    style.Serialize(ar);
    scale.Serialize(ar);
    Exchange(ar, value);
    Exchange(ar, flags);
}

void SRGraphDynamicData::Serialize(CArchive& ar)
{
    SRGraphData::Serialize(ar);
    if (ar.IsStoring()) {
        const bool scaled = dynamicWords[1] != 0;
        std::array<uint32_t, 6> words = dynamicWords;
        if (words[2] != 0)
            words[3] = static_cast<uint32_t>(samples.size());
        Exchange(ar, words);
        if (words[2] == 0)
            return;
        for (Sample& sample : samples) {
            Exchange(ar, sample.value);
            if (scaled)
                sample.scale.Serialize(ar);
        }
        return;
    }
    Exchange(ar, dynamicWords);
    samples.clear();
    if (dynamicWords[2] == 0)
        return;
    const bool scaled = dynamicWords[1] != 0;
    // A double, and a scale pair of two doubles and a word when the samples carry one.
    const uint64_t sampleBytes = scaled ? 28 : 8;
    if (dynamicWords[3] * sampleBytes > ar.Remaining())
        throw CArchiveException(CArchiveException::endOfFile);
    std::vector<Sample> loaded(dynamicWords[3]);
    for (Sample& sample : loaded) {
        Exchange(ar, sample.value);
        if (scaled)
            sample.scale.Serialize(ar);
    }
    samples = std::move(loaded);
}

void SRGraphDataList::Serialize(CArchive& ar)
{
    ExchangeObjectList(ar, items);
    annotations.Serialize(ar);
    style.Serialize(ar);
    Exchange(ar, flags);
}
