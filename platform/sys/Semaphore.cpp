#include "platform/sys/Semaphore.h"

#include <algorithm>

namespace sys {

Semaphore::Semaphore(int32_t initialCount, int32_t maximumCount)
    : m_count(0), m_maximum(std::max<int32_t>(maximumCount, 1))
{
    m_count = std::clamp<int32_t>(initialCount, 0, m_maximum);
}

bool Semaphore::Release(int32_t count, int32_t* previousCount)
{
    bool released = false;
    iChange([&] {
        if (previousCount)
            *previousCount = m_count;
        if (count > 0 && count <= m_maximum - m_count) {
            m_count += count;
            released = true;
        }
    });
    return released;
}

int32_t Semaphore::Count() const
{
    int32_t count = 0;
    iRead([&] { count = m_count; });
    return count;
}

} // namespace sys
