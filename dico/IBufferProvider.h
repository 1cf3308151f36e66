#pragma once
// What hands the dictionary the record of a rubric by name: a print request gives the
// records its host supplied for the run.
#include "foundation/strings/Chaine.h"

class IBufferProvider {
public:
    virtual ~IBufferProvider() = default;
    // Null when no record goes by that name.
    virtual const void* FindRubricToReport(const Chaine& name) const = 0;
};
