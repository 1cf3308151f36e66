#pragma once
// Spins (yielding) until a condition holds, so that a test can follow the workers without
// sleeping; gives up after a long real-time bound, so that a fault fails instead of hanging.
#include <chrono>
#include <thread>

template <class Condition>
bool Eventually(Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}
