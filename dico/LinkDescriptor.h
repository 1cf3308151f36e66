#pragma once
// What a link engine records for one name: the rubric and variable the name finally
// reaches and the links crossed on the way. Copies share the strings and the path.
#include <cstdint>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"

class DDicoBase;

struct LinkDescriptor {
    uint8_t flag = 0;
    Chaine rubric;
    Chaine variable;
    // The link nodes crossed, in order; empty for a name of the rubric itself.
    PTableau<const DDicoBase*> path;
    int32_t word = 0;
};
