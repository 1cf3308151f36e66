#pragma once
// Lists of icons named by their resource ids, as list views and tree views show them: a
// control refers to an icon by its index in the list. The icons' pixels are drawn by the user
// interface from the resources; a list keeps which icon each index stands for and its size.
#include <cstdint>
#include <vector>

// Icons in the order they were added; the same icon may appear twice.
class EImageList {
public:
    EImageList(int32_t width, int32_t height) : m_width(width), m_height(height) {}

    // The index of the new entry.
    int32_t Add(uint16_t iconId);
    int32_t GetImageCount() const { return static_cast<int32_t>(m_icons.size()); }
    // The icon at an index; 0 outside the list.
    uint16_t IconAt(int32_t index) const;
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint16_t> m_icons;
};

// A list that holds each icon once and finds it by its id.
class EAssoImgList {
public:
    EAssoImgList(int32_t width, int32_t height) : m_list(width, height) {}

    // The icon's index, added when it is not in the list yet.
    int32_t Add(uint16_t iconId);
    // -1 when the icon is not in the list.
    int32_t IconIndex(uint16_t iconId) const;
    const EImageList& List() const { return m_list; }

private:
    EImageList m_list;
};

// A large (32 x 32) and a small (16 x 16) list kept in step, for views that switch between
// large and small icons: an icon has the same index in both.
class EDualAssoImgList {
public:
    EDualAssoImgList() : m_large(32, 32), m_small(16, 16) {}

    int32_t Add(uint16_t iconId);
    int32_t IconIndex(uint16_t iconId) const { return m_large.IconIndex(iconId); }
    const EAssoImgList& Large() const { return m_large; }
    const EAssoImgList& Small() const { return m_small; }

private:
    EAssoImgList m_large;
    EAssoImgList m_small;
};
