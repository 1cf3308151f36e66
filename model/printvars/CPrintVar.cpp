#include "model/printvars/CPrintVar.h"

CPrintVar::CPrintVar(int32_t kindArgument, const Chaine& nameArgument, const Chaine& captionArgument)
    : kind(kindArgument), name(nameArgument), caption(captionArgument)
{
}

Chaine CPrintVar::DefaultCaption() const
{
    const int dot = name.FindChar('.');
    return dot < 0 ? Chaine() : name.Mid(dot + 1);
}

Chaine CPrintVar::GetCaption(bool raw) const
{
    if (raw || !caption.IsEmpty())
        return caption;
    return DefaultCaption();
}

void CPrintVar::SetCaption(const Chaine& text)
{
    if (text == DefaultCaption())
        caption.Empty();
    else
        caption = text;
}

bool operator==(const CPrintVar& a, const CPrintVar& b)
{
    return a.kind == b.kind && a.name == b.name && a.valueType == b.valueType && a.definition == b.definition &&
           a.function == b.function && a.recapField == b.recapField && a.recapSection == b.recapSection &&
           a.sectionRef == b.sectionRef && a.caption == b.caption;
}
