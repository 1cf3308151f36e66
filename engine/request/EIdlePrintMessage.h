#pragma once
// A message the host asked for when a print has ended: the print worker posts it to the host's
// idle loop, where its action runs on the host's thread. Counted: the request, its sub-document
// and the document share it.
#include "foundation/memory/EUnknown.h"

class EIdlePrintMessage : public virtual EUnknown {
public:
    // Runs on the host's thread, from its idle loop.
    virtual void OnIdle() = 0;

protected:
    ~EIdlePrintMessage() override = default;
};
