#pragma once
// An array that owns its elements: each is held by a std::unique_ptr and destroyed with the
// array, by Free, or when removed. Move-only, so no copy can share or double-free them.
// The elements keep their addresses; only the owning slots move.
#include <memory>
#include <utility>
#include <vector>

template <class T>
class POwnedArray {
public:
    POwnedArray() = default;
    POwnedArray(POwnedArray&&) noexcept = default;
    POwnedArray& operator=(POwnedArray&&) noexcept = default;
    POwnedArray(const POwnedArray&) = delete;
    POwnedArray& operator=(const POwnedArray&) = delete;

    unsigned Size() const { return static_cast<unsigned>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetAt(unsigned i) const { return m_items.at(i).get(); }

    // Takes the element; when the array cannot grow the element is destroyed with the
    // exception, never leaked. Returns the element.
    T* Add(std::unique_ptr<T> item)
    {
        T* const raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    // Gives the element back to the caller, out of the array.
    std::unique_ptr<T> Detach(unsigned i)
    {
        std::unique_ptr<T> item = std::move(m_items.at(i));
        m_items.erase(m_items.begin() + i);
        return item;
    }
    void RemoveAt(unsigned i) { Detach(i).reset(); }
    // Destroys every element, last first.
    void Free()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }
    ~POwnedArray() { Free(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
