#pragma once
// One call per field for Serialize functions that read or write by the archive's direction.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/Object.h"

template <class T>
void Exchange(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

inline void Exchange(CArchive& ar, std::string& text)
{
    if (ar.IsStoring())
        ar.WriteString(text);
    else
        text = ar.ReadString();
}

template <class T, std::size_t N>
void Exchange(CArchive& ar, std::array<T, N>& values)
{
    for (T& value : values)
        Exchange(ar, value);
}

// A list of owned objects in the object-list form: the count, then each object with its tag.
// Loading replaces the list only once every element has been read.
template <class T>
void ExchangeObjectList(CArchive& ar, std::vector<std::unique_ptr<T>>& items)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(items.size()));
        for (const std::unique_ptr<T>& item : items)
            ar.WriteObject(item.get());
        return;
    }
    const uint32_t count = ar.ReadCount();
    // Every element costs at least its two-byte tag.
    if (count > ar.Remaining() / 2)
        throw CArchiveException(CArchiveException::endOfFile);
    std::vector<std::unique_ptr<T>> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CObject> object = ar.ReadNewObject(&T::runtimeClass);
        // The list grows before it takes the object, which stays owned if that fails.
        loaded.emplace_back();
        loaded.back().reset(static_cast<T*>(object.release()));
    }
    items = std::move(loaded);
}
