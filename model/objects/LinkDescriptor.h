#pragma once
// How the report engine reaches a field object's data through the dictionary's links:
// filled when the engine binds the model, never stored in the model file.
#include <cstdint>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"

struct LinkDescriptor {
    uint8_t flag = 0;
    Chaine first;
    Chaine second;
    PTableau<Chaine> elements;
};
