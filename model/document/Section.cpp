#include "model/document/Section.h"

#include "foundation/collections/EWordCounter.h"

bool Section::HasField(const Chaine& fieldName, bool flaggedOnly) const
{
    // Runs of one document ask the shared model at once.
    const int i = fieldIndex.FindShared(fieldName);
    if (i < 0)
        return false;
    return !flaggedOnly || fieldIndex.GetAt(static_cast<unsigned>(i)).value;
}

void Section::CollectFields(EWordCounter& counter) const
{
    for (const auto& object : objects)
        if (object)
            object->CollectFields(counter);
}
