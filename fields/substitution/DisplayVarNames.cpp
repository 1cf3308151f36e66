#include "fields/substitution/DisplayVarNames.h"

#include <atomic>

namespace {
std::atomic<bool> g_displayVarNames{false};
} // namespace

void NUVPrn::DisplayVarNames(bool on) { g_displayVarNames.store(on, std::memory_order_relaxed); }

bool NUVPrn::GetDisplayVarNames() { return g_displayVarNames.load(std::memory_order_relaxed); }
