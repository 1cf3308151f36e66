#pragma once
// An owning array of model parts (sections, objects) held through base-class pointers:
// every element is deleted through its virtual destructor with the array or when removed.
// Slots may hold null.
#include <memory>
#include <utility>
#include <vector>

template <class T>
class TArray {
public:
    TArray() = default;
    TArray(const TArray&) = delete;
    TArray& operator=(const TArray&) = delete;
    virtual ~TArray() { RemoveAll(); }

    unsigned Size() const { return static_cast<unsigned>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Null for an index out of range or an empty slot.
    T* GetAt(unsigned index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    T* operator[](unsigned index) const { return GetAt(index); }

    // Returns the new element's index.
    unsigned Add(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return Size() - 1;
    }
    // An index past the end appends.
    void InsertAt(unsigned index, std::unique_ptr<T> item)
    {
        if (index > m_items.size())
            index = Size();
        m_items.insert(m_items.begin() + index, std::move(item));
    }

    // The element leaves the array before it is deleted, so that nothing finds it through
    // the array while its destructor runs.
    void RemoveAt(unsigned index) { Detach(index); }
    void RemoveAll()
    {
        std::vector<std::unique_ptr<T>> items;
        items.swap(m_items);
        items.clear();
    }
    // Hands the element over to the caller; null for an index out of range.
    std::unique_ptr<T> Detach(unsigned index)
    {
        if (index >= m_items.size())
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        return item;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
