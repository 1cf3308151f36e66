#pragma once
// Whole pages of committed, read-write memory straight from the system, for large blocks.
#include <cstddef>

namespace sys {

// `size` bytes (a multiple of the page size), zeroed; null when the system refuses.
void* VirtualAlloc(std::size_t size);
// Returns pages taken by VirtualAlloc; `size` is the size they were taken with.
void VirtualFree(void* pages, std::size_t size);

} // namespace sys
