#include "platform/chart/SRGraphComponent.h"

#include "platform/archive/Exchange.h"

void SRGraphComponent::SerializeMarker(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A marker read from an archive of the current version goes back as it came.
        const CScale current{0.0, static_cast<double>(CurrentVersion()), 1};
        CScale marker = m_loaded && m_version == CurrentVersion() ? m_marker : current;
        marker.Serialize(ar);
        return;
    }
    m_marker.Serialize(ar);
    m_loaded = true;
    m_version = kUnmarked;
    if (m_marker.set != 0 && m_marker.high > m_marker.low) {
        // Bounded before the conversion: a hostile marker may hold any double.
        const double high = m_marker.high > 1e6 ? 1e6 : m_marker.high < -1e6 ? -1e6 : m_marker.high;
        m_version = static_cast<int>(high);
    }
}

void SRGraphComponent::Serialize(CArchive& ar)
{
    style.Serialize(ar);
    rect.Serialize(ar);
    SerializeMarker(ar);
    Exchange(ar, words);
    Exchange(ar, values);
    Exchange(ar, typeCode);
    if (Carries(ar, 1))
        Exchange(ar, laterWords);
}

void SRGTickMarks::Serialize(CArchive& ar)
{
    SRGraphComponent::Serialize(ar);
    Exchange(ar, tickWords);
    Exchange(ar, tickValue);
    Exchange(ar, tickFlag);
}

void SRGGridLines::Serialize(CArchive& ar)
{
    SRGraphComponent::Serialize(ar);
    Exchange(ar, gridWords);
    if (Carries(ar, 1))
        Exchange(ar, gridFlag);
}

void SRGDataWatcher::Serialize(CArchive& ar)
{
    SRGGridLines::Serialize(ar);
    Exchange(ar, watchMode);
    Exchange(ar, watchValues);
    Exchange(ar, watchFlag);
}
