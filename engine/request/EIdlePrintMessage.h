#pragma once
// A message the host asked for when a print has ended: the print worker posts it to the
// tools library's idle-message manager, which runs its action later on the host's thread.
// Counted: the request, its sub-document and the document share it.
#include "toolslib/threads/EIdleMessageManager.h"

class EIdlePrintMessage : public EIdleMessageManager::IIdleMessage {
protected:
    ~EIdlePrintMessage() override = default;
};
