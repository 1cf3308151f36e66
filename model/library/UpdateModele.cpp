#include "model/library/UpdateModele.h"

#include <memory>
#include <vector>

#include "model/document/Modele.h"
#include "model/plan/CZTPlan.h"

namespace {

// A section the model lacks: empty, not drawn, of the designer's default height.
std::unique_ptr<Section> NewHiddenSection(unsigned planPosition, const Chaine& name)
{
    auto section = std::make_unique<Section>(planPosition);
    section->name = name;
    section->height = 24;
    section->word1 = 24;
    section->printed = 0;
    section->word4 = 0;
    section->word5 = 0;
    section->pageBreak = 0;
    return section;
}

} // namespace

bool UpdateModele(Modele* model, const CZTPlan& plan)
{
    if (!model)
        return false;
    if (model->labelFlag != 0)
        return true;
    // A family the plan does not know (a missing or older plan file) says nothing about its
    // sections: dropping every body section would lose the model's content.
    if (!plan.FamilyIDExists(model->family))
        return true;
    Feuille* sheet = model->pageSheet.get();
    if (!sheet || sheet->sections.Size() < 6)
        return false;
    const unsigned oldCount = sheet->sections.Size();
    for (unsigned u = 0; u < oldCount; ++u)
        if (!sheet->sections[u])
            return false;

    std::vector<std::unique_ptr<Section>> old(oldCount);
    for (unsigned u = oldCount; u-- > 0;)
        old[u] = sheet->sections.Detach(u);

    // Where each old section went; -1 for the dropped ones.
    std::vector<int> moved(oldCount, -1);
    std::vector<std::unique_ptr<Section>> placed;
    uint32_t position = 0;
    const auto place = [&](std::unique_ptr<Section> section, int oldIndex) {
        section->word2 = static_cast<uint16_t>(position);
        position += section->height;
        if (oldIndex >= 0)
            moved[static_cast<unsigned>(oldIndex)] = static_cast<int>(placed.size());
        placed.push_back(std::move(section));
    };

    for (unsigned u = 0; u < 3; ++u)
        place(std::move(old[u]), static_cast<int>(u));
    const unsigned firstTrailing = oldCount - 3;
    const unsigned planCount = plan.GetSectionCount(model->family);
    for (unsigned i = 0; i < planCount; ++i) {
        const Chaine name(plan.GetSectionID(model->family, i));
        // Only body sections are candidates: a trailing page section of the same name stays
        // in its place, so the sheet keeps its six page sections.
        int found = -1;
        for (unsigned u = 3; u < firstTrailing && found < 0; ++u)
            if (old[u] && old[u]->name.EqualsNoCase(name))
                found = static_cast<int>(u);
        if (found >= 0)
            place(std::move(old[static_cast<unsigned>(found)]), found);
        else
            place(NewHiddenSection(i, name), -1);
    }
    for (unsigned u = firstTrailing; u < oldCount; ++u)
        place(std::move(old[u]), static_cast<int>(u));

    // An entry that names no old section, or a section that was dropped, stays the identity.
    PTableau<int32_t> map;
    for (unsigned n = 0; n < placed.size(); ++n)
        map.Add(static_cast<int32_t>(n));
    for (unsigned u = 0; u < oldCount; ++u) {
        const int n = moved[u];
        const int32_t target = u < model->sectionMap.Size() ? model->sectionMap.GetAt(u) : static_cast<int32_t>(u);
        if (n < 0 || target < 0 || static_cast<unsigned>(target) >= oldCount)
            continue;
        if (const int m = moved[static_cast<unsigned>(target)]; m >= 0)
            map[static_cast<unsigned>(n)] = m;
    }
    model->sectionMap = map;

    const auto translate = [&](uint16_t index) { return index < oldCount ? moved[index] : -1; };
    for (unsigned g = sheet->globals.Size(); g-- > 0;) {
        ObjGlobBase* object = sheet->globals[g];
        if (!object)
            continue;
        const int first = translate(object->firstSection);
        const int last = translate(object->lastSection);
        if (first < 0 || last < 0) {
            sheet->globals.RemoveAt(g);
            continue;
        }
        object->firstSection = static_cast<uint16_t>(first);
        object->lastSection = static_cast<uint16_t>(last);
    }

    uint32_t height = 0;
    for (unsigned n = 0; n < placed.size(); ++n) {
        placed[n]->value = n;
        height += placed[n]->height;
        sheet->sections.Add(std::move(placed[n]));
    }
    model->pageHeight = height;
    // The sections the plan does not list go with `old`, their objects with them.
    return true;
}
