#include "host/ModelOutline.h"

#include <cstdio>
#include <string>

#include "foundation/collections/EWordCounter.h"
#include "model/document/Modele.h"
#include "model/file/ModelFile.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace {

std::string Utf8(const Chaine& text) { return win::Cp1252ToUtf8(text.GetString()); }

const char* KindName(int32_t kind)
{
    switch (kind) {
    case kKindGlobLineVert: return "vertical line";
    case kKindLocLine: return "line";
    case kKindGlobRect: return "frame";
    case kKindLocRect: return "rectangle";
    case kKindLocText: return "text";
    case kKindLocBitmap: return "bitmap";
    case kKindLocImage: return "picture";
    case kKindLocChamp: return "field";
    case kKindLocCircle: return "ellipse";
    case kKindGlobCircle: return "page ellipse";
    case kKindLocRtf: return "rich text";
    case kKindLocChart: return "chart";
    default: return "object";
    }
}

// What an object shows, on one line.
std::string Detail(const ObjBase& object)
{
    if (const auto* field = dynamic_cast<const ObjLocChamp*>(&object))
        return " " + Utf8(field->fieldName);
    if (const auto* text = dynamic_cast<const ObjLocText*>(&object)) {
        Chaine shown(text->text);
        shown.Replace("\r\n", " / ");
        return " \"" + Utf8(shown) + "\"";
    }
    if (const auto* bitmap = dynamic_cast<const ObjLocBitmap*>(&object))
        return " of " + std::to_string(bitmap->bitmap ? bitmap->bitmap->Size() : 0) + " bytes";
    if (const auto* chart = dynamic_cast<const ObjLocChart*>(&object))
        return " " + Utf8(chart->chartName);
    if (const auto* global = dynamic_cast<const ObjGlobBase*>(&object))
        return " over sections " + std::to_string(global->firstSection) + " to " + std::to_string(global->lastSection);
    return "";
}

void PrintSheet(const char* title, const Feuille& sheet)
{
    std::printf("    %s: %u sections, %u page objects\n", title, sheet.sections.Size(), sheet.globals.Size());
    for (unsigned i = 0; i < sheet.sections.Size(); ++i) {
        const Section& section = *sheet.sections[i];
        std::printf("      section %2u %-14s height %3u, %u objects\n", i, Utf8(section.name).c_str(), section.height,
                    section.objects.Size());
        for (const auto& object : section.objects)
            std::printf("        %s%s\n", KindName(object->GetKind()), Detail(*object).c_str());
    }
    for (const auto& object : sheet.globals)
        std::printf("      %s%s\n", KindName(object->GetKind()), Detail(*object).c_str());
}

} // namespace

bool PrintModelOutlines(const std::filesystem::path& folder)
{
    bool all = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".zmd")
            continue;
        Modele model;
        if (!LoadModelFile(sys::FromNativePath(entry.path().string()), model, 0)) {
            std::printf("  model %s does not load\n", entry.path().filename().string().c_str());
            all = false;
            continue;
        }
        std::printf("  model %s: family %s, name %s, country %s, %u x %u dots at %u dpi\n",
                    entry.path().filename().string().c_str(), Utf8(model.family).c_str(), Utf8(model.name).c_str(),
                    Utf8(model.country).c_str(), model.pageWidth, model.pageHeight, model.resolutionX);
        PrintSheet("page sheet", *model.pageSheet);
        PrintSheet("wall sheet", *model.wallSheet);
        for (unsigned i = 0; i < model.printVars.Size(); ++i) {
            const CPrintVar variable = model.printVars.At(i);
            std::printf("    print variable %s (%s) \"%s\"\n", Utf8(variable.name).c_str(),
                        variable.kind == CPrintVar::kRecap ? "recap" : "calculation",
                        Utf8(variable.GetCaption(false)).c_str());
        }
        EWordCounter fields;
        model.CollectFields(fields);
        std::printf("    fields used:");
        for (unsigned i = 0; i < fields.Size(); ++i)
            std::printf(" %s (%u)", Utf8(fields.KeyAt(i)).c_str(), fields.ValueAt(i).hits);
        std::printf("\n");
    }
    return all;
}
