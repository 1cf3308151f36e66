#include "model/document/Feuille.h"

int Feuille::FindSectionIndex(const Chaine& name) const
{
    for (unsigned i = 0; i < sections.Size(); ++i) {
        const Section* section = sections[i];
        if (section && section->name.EqualsNoCase(name))
            return static_cast<int>(i);
    }
    return -1;
}

bool Feuille::FindSection(const Chaine& name, int& index, Section*& section) const
{
    index = FindSectionIndex(name);
    section = index < 0 ? nullptr : sections[static_cast<unsigned>(index)];
    return section != nullptr;
}

void Feuille::CollectFields(EWordCounter& counter) const
{
    for (const auto& section : sections)
        if (section)
            section->CollectFields(counter);
    for (const auto& object : globals)
        if (object)
            object->CollectFields(counter);
}
