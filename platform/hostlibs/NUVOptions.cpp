#include "platform/hostlibs/NUVOptions.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_options{0};
}

uint32_t GetNUVOptions(const void*) { return g_options.load(std::memory_order_relaxed); }

void SetNUVOptions(uint32_t options) { g_options.store(options, std::memory_order_relaxed); }
