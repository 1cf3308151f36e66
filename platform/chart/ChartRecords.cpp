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

void SRGraphAnnotationList::Serialize(CArchive& ar)
{
    ExchangeObjectList(ar, items);
}
