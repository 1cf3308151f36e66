#include "toolslib/system/EHostedOptions.h"

#include <mutex>

namespace {

struct Slot {
    std::mutex lock;
    EHostedOptions options;
};

Slot& TheSlot()
{
    static Slot* slot = new Slot;
    return *slot;
}

} // namespace

EHostedOptions EHostedOptions::Instance()
{
    Slot& slot = TheSlot();
    std::lock_guard guard(slot.lock);
    return slot.options;
}

void EHostedOptions::Install(const EHostedOptions& options)
{
    Slot& slot = TheSlot();
    std::lock_guard guard(slot.lock);
    slot.options = options;
}
