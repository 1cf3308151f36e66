#include "platform/chart/SRGCompoundComponent.h"

#include "platform/archive/Exchange.h"

void SRGCompoundComponent::Serialize(CArchive& ar)
{
    SRGraphComponent::Serialize(ar);
    ExchangeObjectList(ar, components);
    Exchange(ar, compoundWords);
}

void SRGCompoundDisplay::Serialize(CArchive& ar)
{
    SRGCompoundComponent::Serialize(ar);
    Exchange(ar, displayWords);
    Exchange(ar, displayValues);
}

void SRGAxisManager::Serialize(CArchive& ar)
{
    ExchangeObjectList(ar, components);
    Exchange(ar, managerWords);
}
