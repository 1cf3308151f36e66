#include "foundation/time/EDateTimeFormat.h"

// Guessing a pattern from a text is not built yet: every text is refused, so the callers
// treat any non-empty text read without a pattern as unreadable.
bool EDateTimeFormat::Deduce(const Chaine& /*text*/)
{
    SetTokens({}, -1);
    return false;
}
