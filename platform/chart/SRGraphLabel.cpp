#include "platform/chart/SRGraphLabel.h"

#include "platform/archive/Exchange.h"

void SRGraphLabel::Serialize(CArchive& ar)
{
    SRGraphTitle::Serialize(ar);
    annotations.Serialize(ar);
    Exchange(ar, labelWords);
    Exchange(ar, labelValues);
    Exchange(ar, labelFlag);
}

void SRGraphLabelBlock::Serialize(CArchive& ar)
{
    SRGraphLabel::Serialize(ar);
    ExchangeObjectList(ar, labels);
    Exchange(ar, blockWords);
}

void SRGDecimalScale::Serialize(CArchive& ar)
{
    SRGraphLabelBlock::Serialize(ar);
    Exchange(ar, scaleWords);
    Exchange(ar, scaleValues);
    Exchange(ar, scaleFlag);
    Exchange(ar, format);
}

void SRGIndexScale::Serialize(CArchive& ar)
{
    SRGDecimalScale::Serialize(ar);
    Exchange(ar, indexFlag);
}

void SRGGroupScale::Serialize(CArchive& ar)
{
    SRGDecimalScale::Serialize(ar);
    Exchange(ar, groupFlag);
}
