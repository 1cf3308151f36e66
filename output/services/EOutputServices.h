#pragma once
// The output layer's services to the engine, installed at start-up. The declared-printer
// list's services (emptying it, the printer set-up dialog) keep the defaults until the list
// is built.
#include "engine/services/EngineServices.h"

class EOutputServices final : public IOutputServices {
public:
    void InitEPrinter() override;
    bool GetDefaultNoCrypt() override;
    // Ends the default PDF printer's hold on its driver printer; the next search attaches it again.
    void DetachDefaultPdfPrinter() override;
};
