#pragma once
// Makes one chosen allocation through operator new fail with std::bad_alloc, on the calling
// thread only. The replacement operators live in FailingAllocator.cpp, linked into the
// allocation test program alone; allocations through malloc are not counted.
#include <new>

namespace allocfail {

// The allocation after `n` more succeed fails once (n = 0: the next one).
void Arm(long n);
void Disarm();
// Whether the armed failure has happened since Arm.
bool Hit();

// What one run of a body under test came to.
enum class Outcome { Correct, CleanError, Wrong };

struct Summary {
    long failingRuns = 0; // runs in which the chosen allocation failed
    long wrongRuns = 0;   // of those, runs whose result was wrong without saying so
};

// Runs body() with the first allocation failing, then the second, and so on until a run
// reaches no failing allocation. A std::bad_alloc out of the body counts as a clean error.
template <class Body>
Summary EachAllocationFailing(Body body, long limit = 100000)
{
    Summary summary;
    for (long n = 0; n < limit; ++n) {
        Outcome outcome;
        Arm(n);
        try {
            outcome = body();
        } catch (const std::bad_alloc&) {
            outcome = Outcome::CleanError;
        }
        const bool hit = Hit();
        Disarm();
        if (!hit)
            return summary;
        ++summary.failingRuns;
        if (outcome == Outcome::Wrong)
            ++summary.wrongRuns;
    }
    summary.wrongRuns = -1; // never got through
    return summary;
}

} // namespace allocfail
