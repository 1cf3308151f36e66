#include "toolslib/images/EImageList.h"

int32_t EImageList::Add(uint16_t iconId)
{
    m_icons.push_back(iconId);
    return static_cast<int32_t>(m_icons.size()) - 1;
}

uint16_t EImageList::IconAt(int32_t index) const
{
    return index >= 0 && index < GetImageCount() ? m_icons[static_cast<std::size_t>(index)] : 0;
}

int32_t EAssoImgList::Add(uint16_t iconId)
{
    const int32_t index = IconIndex(iconId);
    return index >= 0 ? index : m_list.Add(iconId);
}

int32_t EAssoImgList::IconIndex(uint16_t iconId) const
{
    for (int32_t i = 0; i < m_list.GetImageCount(); ++i)
        if (m_list.IconAt(i) == iconId)
            return i;
    return -1;
}

int32_t EDualAssoImgList::Add(uint16_t iconId)
{
    m_small.Add(iconId);
    return m_large.Add(iconId);
}
