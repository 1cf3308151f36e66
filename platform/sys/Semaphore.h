#pragma once
// A counting semaphore: each satisfied wait takes one count; Release adds counts up to the
// maximum.
#include <cstdint>

#include "platform/sys/Waitable.h"

namespace sys {

class Semaphore : public Waitable {
public:
    static constexpr int32_t kLargestMaximum = 2147483647;

    // The maximum is at least 1; the initial count is kept within [0, maximum].
    Semaphore(int32_t initialCount, int32_t maximumCount);

    // False, and no change, when the count would pass the maximum or `count` is not positive.
    bool Release(int32_t count = 1, int32_t* previousCount = nullptr);
    int32_t Count() const;

protected:
    bool iIsReady(uint64_t) const override { return m_count > 0; }
    void iConsume() override { --m_count; }

private:
    int32_t m_count;
    const int32_t m_maximum;
};

} // namespace sys
