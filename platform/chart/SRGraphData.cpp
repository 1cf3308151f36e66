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

void SRGraphData::SetAnnotation(const std::string& text, uint32_t language, bool replace)
{
    if (replace) {
        annotations.Set(language, text);
        return;
    }
    auto item = std::make_unique<SRGraphAnnotation>();
    item->language = language;
    item->text = text;
    annotations.items.push_back(std::move(item));
}

void SRGraphDynamicData::SetDynamic(double sample)
{
    samples.push_back(Sample{sample, CScale{}});
    dynamicWords[2] = 1;
    dynamicWords[3] = static_cast<uint32_t>(samples.size());
}

SRGraphData* SRGDataManager::GetData(int32_t group, int32_t index) const
{
    if (group < 0 || index < 0 || static_cast<std::size_t>(group) >= series.size())
        return nullptr;
    const auto& items = series[static_cast<std::size_t>(group)].items;
    return static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)].get() : nullptr;
}

SRGraphDataList* SRGDataManager::MakeSeries(int32_t group)
{
    if (group < 0)
        return nullptr;
    if (static_cast<std::size_t>(group) >= series.size())
        series.resize(static_cast<std::size_t>(group) + 1);
    return &series[static_cast<std::size_t>(group)];
}

SRGraphData* SRGDataManager::MakeData(int32_t group, int32_t index)
{
    SRGraphDataList* list = index < 0 ? nullptr : MakeSeries(group);
    if (!list)
        return nullptr;
    auto& items = list->items;
    while (items.size() <= static_cast<std::size_t>(index))
        items.push_back(std::make_unique<SRGraphData>());
    auto& item = items[static_cast<std::size_t>(index)];
    if (!item)
        item = std::make_unique<SRGraphData>();
    return item.get();
}
