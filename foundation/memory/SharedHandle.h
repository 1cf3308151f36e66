#pragma once
// A counted handle on an object that several holders share across threads: the handle
// points to a counter block {interlocked reference count, object}, and the last release
// destroys the object through the policy.
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

template <class T>
struct Shared {
    static void Destroy(T* object) { delete object; }
};

template <class T, class Policy = Shared<T>>
class SharedHandle {
public:
    SharedHandle() noexcept = default;
    explicit SharedHandle(std::unique_ptr<T> object) : m_counter(new Counter{{1}, object.release()}) {}
    SharedHandle(const SharedHandle& other) noexcept : m_counter(other.m_counter) { AddRef(); }
    SharedHandle(SharedHandle&& other) noexcept : m_counter(std::exchange(other.m_counter, nullptr)) {}
    ~SharedHandle() { Release(); }

    SharedHandle& operator=(const SharedHandle& other) noexcept
    {
        if (m_counter != other.m_counter) {
            SharedHandle copy(other);
            std::swap(m_counter, copy.m_counter);
        }
        return *this;
    }
    SharedHandle& operator=(SharedHandle&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_counter = std::exchange(other.m_counter, nullptr);
        }
        return *this;
    }

    T* Get() const noexcept { return m_counter ? m_counter->object : nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return m_counter != nullptr; }
    int32_t RefCount() const noexcept { return m_counter ? m_counter->refs.load(std::memory_order_relaxed) : 0; }

    friend bool operator==(const SharedHandle& a, const SharedHandle& b) { return a.m_counter == b.m_counter; }

private:
    struct Counter {
        std::atomic<int32_t> refs;
        T* object;
    };

    void AddRef() noexcept
    {
        if (m_counter)
            m_counter->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept
    {
        if (m_counter && m_counter->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Policy::Destroy(m_counter->object);
            delete m_counter;
        }
        m_counter = nullptr;
    }

    Counter* m_counter = nullptr;
};
