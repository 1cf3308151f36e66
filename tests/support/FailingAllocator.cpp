// Replacement allocation operators that fail on request (see FailingAllocator.h). Every
// form that the program may pair is replaced, so that new and delete always meet; the
// memory comes from malloc, which the sanitizers still watch for leaks.
#include "tests/support/FailingAllocator.h"

#include <cstdlib>

namespace {

// -1: disarmed; otherwise the allocations still to succeed.
thread_local long t_left = -1;
thread_local bool t_hit = false;

void* Allocate(std::size_t size)
{
    if (t_left == 0) {
        t_left = -1;
        t_hit = true;
        throw std::bad_alloc();
    }
    if (t_left > 0)
        --t_left;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace allocfail {

void Arm(long n)
{
    t_hit = false;
    t_left = n;
}

void Disarm() { t_left = -1; }

bool Hit() { return t_hit; }

} // namespace allocfail

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
