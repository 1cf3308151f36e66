#include "platform/chart/ChartRecords.h"

#include "platform/archive/Exchange.h"

void SRGraphStyle::Serialize(CArchive& ar)
{
    Exchange(ar, words);
    Exchange(ar, values);
    Exchange(ar, flags);
    Exchange(ar, texts);
    Exchange(ar, moreWords);
    Exchange(ar, moreValues);
}

void SRGraphRect::Serialize(CArchive& ar)
{
    Exchange(ar, edges);
    Exchange(ar, mode);
}

void CScale::Serialize(CArchive& ar)
{
    Exchange(ar, low);
    Exchange(ar, high);
    Exchange(ar, set);
}

void SRGraphAnnotation::Serialize(CArchive& ar)
{
    Exchange(ar, language);
    Exchange(ar, text);
}

void SRGraphAnnotationList::Set(uint32_t language, const std::string& text)
{
    for (const std::unique_ptr<SRGraphAnnotation>& item : items) {
        if (item->language == language) {
            item->text = text;
            return;
        }
    }
    auto item = std::make_unique<SRGraphAnnotation>();
    item->language = language;
    item->text = text;
    items.push_back(std::move(item));
}

std::string SRGraphAnnotationList::Get(uint32_t language) const
{
    for (const std::unique_ptr<SRGraphAnnotation>& item : items)
        if (item->language == language)
            return item->text;
    return std::string();
}

void SRGraphAnnotationList::Serialize(CArchive& ar)
{
    ExchangeObjectList(ar, items);
}
