#include "platform/chart/SRGraphTitle.h"

#include "platform/archive/Exchange.h"

void SRGraphTitle::Serialize(CArchive& ar)
{
    SRGraphComponent::Serialize(ar);
    Exchange(ar, titleWords);
    Exchange(ar, texts);
    if (Carries(ar, 2))
        Exchange(ar, titleFlag);
}

void SRGraphTitleResizeable::Serialize(CArchive& ar)
{
    SRGraphTitle::Serialize(ar);
    if (Carries(ar, 3))
        Exchange(ar, resizeFlag);
}

void SRGraphDisplay::Serialize(CArchive& ar)
{
    SRGraphTitle::Serialize(ar);
    Exchange(ar, displayValues);
    Exchange(ar, displayWords);
}

void SRGraphLegend::Serialize(CArchive& ar)
{
    SRGraphTitle::Serialize(ar);
    Exchange(ar, legendWords);
    Exchange(ar, legendValue);
    if (Carries(ar, 2))
        Exchange(ar, legendLaterWords);
    if (Carries(ar, 3))
        Exchange(ar, legendFlag);
}

void SRGTextPanel::Serialize(CArchive& ar)
{
    SRGraphTitle::Serialize(ar);
    panelStyle.Serialize(ar);
    firstAnnotations.Serialize(ar);
    secondAnnotations.Serialize(ar);
    Exchange(ar, panelWords);
    Exchange(ar, panelTexts);
    if (Carries(ar, 1))
        Exchange(ar, panelFlag);
    if (Carries(ar, 2))
        Exchange(ar, panelLaterWords);
}
