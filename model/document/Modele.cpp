#include "model/document/Modele.h"

#include "platform/gdi/DisplayInfo.h"
#include "platform/win/SystemInfo.h"

Modele::Modele()
    : pageSheet(std::make_unique<Feuille>()),
      wallSheet(std::make_unique<Feuille>()),
      language(win::GetUserDefaultLangID()),
      paperCode(win::UserPaperSize())
{
    const gdi::Resolution screen = gdi::DisplayResolution();
    resolutionX = static_cast<uint32_t>(screen.x);
    resolutionY = static_cast<uint32_t>(screen.y);
}

Modele::~Modele() = default;

int Modele::FindSectionIndex(const Chaine& sectionName) const
{
    const int index = pageSheet->FindSectionIndex(sectionName);
    return index >= 0 ? index : wallSheet->FindSectionIndex(sectionName);
}

void Modele::CollectFields(EWordCounter& counter) const
{
    pageSheet->CollectFields(counter);
    wallSheet->CollectFields(counter);
}

int Modele::PageSectionIndex(nuvprnSection kind) const
{
    const int count = static_cast<int>(pageSheet->sections.Size());
    const int last = count - 1;
    const bool own = pageSectionFlag != 0;
    int index;
    switch (kind) {
    case 1: index = 0; break;
    case 2: index = own ? 1 : 0; break;
    case 3: index = own ? 2 : 0; break;
    case 4: index = last; break;
    case 5: index = own ? last - 1 : last; break;
    case 6: index = own ? last - 2 : last; break;
    default: return -1;
    }
    // A sheet too short for its page sections has none to give.
    return index >= 0 && index < count ? index : -1;
}
