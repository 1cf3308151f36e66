#include "foundation/time/EDateTimeDeducer.h"
#include "foundation/time/EDateTimeFormat.h"

bool EDateTimeFormat::Deduce(const Chaine& text, int language)
{
    EDateTimeDeducer deducer(language);
    if (!deducer.Deduce(text)) {
        SetTokens({}, -1);
        return false;
    }
    SetTokens(deducer.TakeTokens(), deducer.GetLanguage());
    return true;
}
