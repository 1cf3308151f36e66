// Reading model files of every version: one row per version from which a field is stored
// or an old form stops being converted, and rows for the conversions of old files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/document/Modele.h"
#include "model/objects/ObjLocRemplacable.h"
#include "tests/model/ModelFileText.h"

namespace {

using namespace modeltext;

template <class T>
const T* Obj(const Modele& m, unsigned section, unsigned index)
{
    const Section* s = m.pageSheet->sections[section];
    return s ? dynamic_cast<const T*>(s->objects[index]) : nullptr;
}

template <class T>
const T* Glob(const Modele& m, unsigned index)
{
    return dynamic_cast<const T*>(m.pageSheet->globals[index]);
}

std::string WithSections(int v, const std::vector<std::string>& objects, const std::vector<std::string>& blocks = {},
                         const Header& h = {})
{
    return FileText(v, {SectionText(v, "Body", objects)}, {}, blocks, h);
}

const std::string kEmptyChart = "000000000000";   // no full state, no component

struct Row {
    int version;
    const char* intent;
    std::function<std::string()> text;
    std::function<void(const Modele&)> check;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {1, "a first field that is no number is the family of a version-1 file",
         [] { return WithSections(1, {TextObject(1, FontTail(1, "Arial\t255\t700\t1\t-13\t0\t1\t"))}); },
         [](const Modele& m) {
             EXPECT_EQ(std::string(m.family), "Fam");
             EXPECT_EQ(std::string(m.name), "Name");
             EXPECT_EQ(m.headerValue, 0u);
             EXPECT_EQ(m.orientation, 1);
             EXPECT_EQ(m.paperCode, 9);
             EXPECT_EQ(m.forPreview, 0u);
             EXPECT_EQ(m.canDelete + m.canModify + m.adjustSize, 3u);
             EXPECT_EQ(m.optionWord1 + m.optionWord2 + m.level, 0u);
             EXPECT_TRUE(m.printVars.IsEmpty());
             EXPECT_EQ(m.sectionMap.Size(), 1u);
             EXPECT_EQ(m.wallMap.GetAt(2), 2);
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text && text->font);
             EXPECT_STREQ(text->font->logFont.lfFaceName, "Arial");
             EXPECT_EQ(text->font->logFont.lfHeight, -13);
             EXPECT_EQ(text->font->logFont.lfUnderline, 1);
             EXPECT_EQ(text->font->valueColour, 0);
             EXPECT_EQ(text->font->fontWord2, 1);
             EXPECT_EQ(text->referenceWidth, 30);
             EXPECT_EQ(text->referenceHeight, 40);
             EXPECT_EQ(text->objectOption, 1);
         }},
        {2, "fonts hold the value-colour flag",
         [] { return WithSections(2, {TextObject(2, FontTail(2, "Arial\t255\t700\t1\t-13\t0\t1\t1\t"))}); },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text && text->font);
             EXPECT_EQ(text->font->valueColour, 1);
             EXPECT_EQ(text->font->logFont.lfEscapement, 0);
         }},
        {3, "a bitmap lists a reference size first, which its size replaces",
         [] {
             return WithSections(3, {"\t<LocBitmap>\t<LocRect>\t99\t98\t1\t2\t30\t40\t" + Tail(3), LineObject(3)},
                                 {"BM"});
         },
         [](const Modele& m) {
             const auto* bitmap = Obj<ObjLocBitmap>(m, 0, 0);
             ASSERT_TRUE(bitmap && bitmap->bitmap);
             EXPECT_EQ(bitmap->x, 1);
             EXPECT_EQ(bitmap->width, 30);
             EXPECT_EQ(bitmap->referenceWidth, 30);
             EXPECT_EQ(bitmap->referenceHeight, 40);
             EXPECT_EQ(std::string(reinterpret_cast<const char*>(bitmap->bitmap->Lock()), 2), "BM");
             EXPECT_TRUE(Obj<ObjLocLine>(m, 0, 1));
         }},
        {3, "before version 4 rectangles take their size as reference and global rectangles no extra words",
         [] {
             return FileText(3, {SectionText(3, "Body", {TextObject(3, Tail(3))})},
                             {"<GlobRect>\t1\t2\t3\t4\t0\t0\t" + Tail(3)});
         },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text);
             EXPECT_EQ(text->referenceWidth, 30);
             const auto* rect = Glob<ObjGlobRect>(m, 0);
             ASSERT_TRUE(rect);
             EXPECT_EQ(rect->extraWord1, 0xFFFF);
             EXPECT_EQ(rect->extraWord2, 0xFFFF);
         }},
        {4, "rectangles hold a reference size, global rectangles two extra words",
         [] {
             return FileText(4, {SectionText(4, "Body", {TextObject(4, Tail(4))})},
                             {"<GlobRect>\t1\t2\t3\t4\t15\t16\t0\t1\t" + Tail(4)});
         },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text);
             EXPECT_EQ(text->referenceWidth, 60);
             EXPECT_EQ(text->referenceHeight, 80);
             const auto* rect = Glob<ObjGlobRect>(m, 0);
             ASSERT_TRUE(rect);
             EXPECT_EQ(rect->extraWord2, 15);
             EXPECT_EQ(rect->extraWord1, 16);
             EXPECT_EQ(rect->lastSection, 1);
         }},
        {4, "an old field object without its second option",
         [] { return WithSections(4, {OldField(4, "8")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Rub.Var");
             EXPECT_EQ(field->fieldOption1, 11u);
             EXPECT_EQ(field->fieldOption2, 0u);
             EXPECT_EQ(std::string(field->text), "t");
             EXPECT_TRUE(m.printVars.IsEmpty());
         }},
        {5, "old field objects hold their second option",
         [] { return WithSections(5, {OldField(5, "8")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(field->fieldOption2, 12u);
             EXPECT_EQ(field->width, 30);
         }},
        {6, "an image's block becomes its metafile",
         [] { return WithSections(6, {"\t<LocImage>\t" + Rect(6) + Tail(6)}, {MinimalEmf()}); },
         [](const Modele& m) {
             const auto* image = Obj<ObjLocImage>(m, 0, 0);
             ASSERT_TRUE(image && image->picture);
             EXPECT_EQ(image->picture->Bits().size(), 108u);
             EXPECT_EQ(image->imageOption, 0u);
             EXPECT_EQ(image->referenceWidth, 30);
         }},
        {6, "before version 7 a model is portrait", [] { return WithSections(6, {}, {}, {.orientation = "2"}); },
         [](const Modele& m) { EXPECT_EQ(m.orientation, 1); }},
        {7, "the orientation is read", [] { return WithSections(7, {}, {}, {.orientation = "2"}); },
         [](const Modele& m) {
             EXPECT_EQ(m.orientation, 2);
             EXPECT_EQ(m.forPreview, 0u);
         }},
        {7, "an orientation other than 1 and 2 is portrait",
         [] { return WithSections(7, {}, {}, {.orientation = "3"}); },
         [](const Modele& m) { EXPECT_EQ(m.orientation, 1); }},
        {8, "the for-preview flag is read", [] { return WithSections(8, {}); },
         [](const Modele& m) { EXPECT_EQ(m.forPreview, 1u); }},
        {9, "fonts hold escapement and orientation; maps are not stored yet",
         [] {
             return FileText(9, {SectionText(9, "A", {TextObject(9, FontTail(9, "Arial\t0\t400\t0\t-12\t0\t0\t0\t900\t450\t"))}),
                                 SectionText(9, "B")});
         },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text && text->font);
             EXPECT_EQ(text->font->logFont.lfEscapement, 900);
             EXPECT_EQ(text->font->logFont.lfOrientation, 450);
             EXPECT_EQ(text->font->fontWord1, 0);
             ASSERT_EQ(m.sectionMap.Size(), 2u);
             EXPECT_EQ(m.sectionMap.GetAt(1), 1);
             ASSERT_EQ(m.wallMap.Size(), 3u);
         }},
        {10, "maps are stored without counts",
         [] {
             return HeaderText(10) + SheetText({SectionText(10, "A"), SectionText(10, "B")}) + SheetText({})
                    + MapsText(10, {1, 0}, {2, 1, 0}) + TrailerText();
         },
         [](const Modele& m) {
             ASSERT_EQ(m.sectionMap.Size(), 2u);
             EXPECT_EQ(m.sectionMap.GetAt(0), 1);
             EXPECT_EQ(m.wallMap.GetAt(0), 2);
             EXPECT_EQ(m.wallMap.GetAt(2), 0);
         }},
        {11, "maps have counts; sections have no link line",
         [] {
             return HeaderText(11) + SheetText({SectionText(11, "A", {LineObject(11)}), SectionText(11, "B")})
                    + SheetText({}) + MapsText(11, {1, 0}, {2, 1, 0}) + TrailerText();
         },
         [](const Modele& m) {
             ASSERT_EQ(m.pageSheet->sections.Size(), 2u);
             EXPECT_EQ(std::string(m.pageSheet->sections[1]->name), "B");
             EXPECT_EQ(m.pageSheet->sections[0]->objects.Size(), 1u);
             EXPECT_EQ(m.sectionMap.GetAt(0), 1);
             EXPECT_EQ(m.wallMap.GetAt(0), 2);
             EXPECT_EQ(m.pageSheet->sections[0]->height, 50);
         }},
        {12, "sections link to the first section of the name, and a link to the first section or to none is cleared",
         [] {
             return FileText(12, {SectionText(12, "A", {}, {}, "b"), SectionText(12, "B", {}, {}, "A"),
                                  SectionText(12, "C", {}, {}, "zz")});
         },
         [](const Modele& m) {
             const SectionArray& s = m.pageSheet->sections;
             EXPECT_EQ(s[0]->linkIndex, 1);
             EXPECT_EQ(std::string(s[0]->linkName), "b");
             EXPECT_EQ(s[1]->linkIndex, 0);
             EXPECT_TRUE(s[1]->linkName.IsEmpty());
             EXPECT_TRUE(s[2]->linkName.IsEmpty());
         }},
        {12, "an old field object names its rubric and variable",
         [] { return WithSections(12, {OldField(12, "8")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Rub.Var");
         }},
        {12, "without a rubric the old field name is the variable alone",
         [] { return WithSections(12, {OldField(12, "8", "", "")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Var");
         }},
        {13, "old field objects hold a field name, whose empty index becomes [0]",
         [] { return WithSections(13, {OldField(13, "8")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Lines[0]");
             EXPECT_EQ(m.canDelete, 1u);
             EXPECT_EQ(field->objectOption, 1);
         }},
        {14, "the flags line and the object option are read",
         [] { return WithSections(14, {"\t<LocLine>\t1\t2\t3\t4\t" + Tail(14, "7")}); },
         [](const Modele& m) {
             EXPECT_EQ(m.canDelete, 0u);
             EXPECT_EQ(m.canModify, 0u);
             EXPECT_EQ(m.adjustSize, 0u);
             EXPECT_EQ(m.optionWord1, 21u);
             EXPECT_EQ(m.optionWord2, 22u);
             EXPECT_EQ(m.level, 23u);
             const auto* line = Obj<ObjLocLine>(m, 0, 0);
             ASSERT_TRUE(line);
             EXPECT_EQ(line->objectOption, 7);
         }},
        {14, "before version 15 an old field has no third text",
         [] { return WithSections(14, {OldField(14, "9")}); },
         [](const Modele& m) {
             const CPrintVar* v = m.printVars.Get("Rub.Recap01");
             ASSERT_TRUE(v);
             EXPECT_TRUE(v->recapSection.IsEmpty());
             EXPECT_EQ(std::string(v->sectionRef), "B");
         }},
        {15, "old field objects hold a third text",
         [] { return WithSections(15, {OldField(15, "9")}); },
         [](const Modele& m) {
             const CPrintVar* v = m.printVars.Get("Rub.Recap01");
             ASSERT_TRUE(v);
             EXPECT_EQ(std::string(v->recapSection), "A");
         }},
        {16, "the fit mode is read, a negative one as 0",
         [] { return WithSections(16, {"\t<LocLine>\t1\t2\t3\t4\t" + Tail(16, "1", "4"), "\t<LocLine>\t1\t2\t3\t4\t" + Tail(16, "1", "-3")}); },
         [](const Modele& m) {
             EXPECT_EQ(Obj<ObjLocLine>(m, 0, 0)->fitMode, 4);
             EXPECT_EQ(Obj<ObjLocLine>(m, 0, 1)->fitMode, 0);
         }},
        {17, "fonts hold their first word",
         [] { return WithSections(17, {TextObject(17, FontTail(17, "Arial\t0\t400\t0\t-12\t0\t0\t0\t0\t0\t5\t"))}); },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text && text->font);
             EXPECT_EQ(text->font->fontWord1, 5);
             EXPECT_EQ(text->font->fontWord2, 1);
         }},
        {17, "before version 18 the paper is A4", [] { return WithSections(17, {}, {}, {.paper = "5"}); },
         [](const Modele& m) { EXPECT_EQ(m.paperCode, 9); }},
        {18, "the paper is read", [] { return WithSections(18, {}, {}, {.paper = "5", .customWidth = "7"}); },
         [](const Modele& m) {
             EXPECT_EQ(m.paperCode, 5);
             EXPECT_EQ(m.customPaperWidth, 0u);
         }},
        {19, "fonts hold their second word",
         [] {
             return WithSections(19, {TextObject(19, FontTail(19, "Arial\t0\t400\t0\t-12\t0\t0\t0\t0\t0\t5\t0\t")),
                                      "\t<LocRect>\t1\t2\t3\t4\t3\t4\t1\t0\t[\t0\t1\t5\t1\t0\t0\t0\t0\t0\t]\r\n"});
         },
         [](const Modele& m) {
             const auto* text = Obj<ObjLocText>(m, 0, 0);
             ASSERT_TRUE(text && text->font);
             EXPECT_EQ(text->font->fontWord2, 0);
             const auto* rect = Obj<ObjLocRect>(m, 0, 1);
             ASSERT_TRUE(rect && rect->border);
             EXPECT_EQ(rect->border->style, 5u);
             EXPECT_EQ(rect->border->widthX, 1u);
             EXPECT_EQ(rect->border->cornerWidth, 20);
             EXPECT_EQ(rect->border->cornerHeight, 20);
         }},
        {20, "borders hold their corners, positions their pitch, old fields three more fields",
         [] {
             return WithSections(20, {"\t<LocRect>\t1\t2\t3\t4\t3\t4\t1\t0\t[\t0\t1\t0\t2\t255\t1\t30\t40\t0\t1\t2\t8\t-5\t0\t]\r\n",
                                      OldField(20, "8")});
         },
         [](const Modele& m) {
             const auto* rect = Obj<ObjLocRect>(m, 0, 0);
             ASSERT_TRUE(rect && rect->border && rect->position);
             EXPECT_EQ(rect->border->rounded, 1);
             EXPECT_EQ(rect->border->cornerWidth, 30);
             EXPECT_EQ(rect->border->cornerHeight, 40);
             EXPECT_EQ(rect->position->vertical, 8u);
             EXPECT_EQ(rect->position->pitch, -5);
             const auto* field = Obj<ObjLocChamp>(m, 0, 1);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Lines[0]");
             EXPECT_EQ(field->fieldOption2, 12u);
         }},
        {21, "the header value is read and dropped", [] { return WithSections(21, {}); },
         [](const Modele& m) {
             EXPECT_EQ(m.headerValue, 0u);
             EXPECT_EQ(m.pageWidth, 800u);
         }},
        {21, "old field objects of kind 9 make recaps numbered from the first free number",
         [] { return WithSections(21, {OldField(21, "9", "Sales.Amount", "Sales"), OldField(21, "9", "Lines[2][]", "Sales")}); },
         [](const Modele& m) {
             ASSERT_EQ(m.printVars.Size(), 2u);
             const CPrintVar* v = m.printVars.Get("Sales.Recap02");
             ASSERT_TRUE(v);
             EXPECT_EQ(v->kind, CPrintVar::kRecap);
             EXPECT_EQ(std::string(v->recapField), "Lines[2]");
             EXPECT_EQ(std::string(v->definition), "def");
             EXPECT_EQ(std::string(v->recapSection), "A");
             EXPECT_EQ(std::string(v->sectionRef), "B");
             EXPECT_EQ(v->function, 4);
             EXPECT_EQ(v->valueType, 3);
             EXPECT_EQ(m.printVars.GetCount("Sales.Recap02"), 1u);
             EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, 0)->fieldName), "Sales.Recap01");
             EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, 1)->fieldName), "Sales.Recap02");
             EXPECT_EQ(Obj<ObjLocChamp>(m, 0, 1)->fieldOption3, 0u);
         }},
        {21, "old field objects of other kinds than 8 and 9 make calculations",
         [] { return WithSections(21, {OldField(21, "7", "Sales.Amount", "Sales")}); },
         [](const Modele& m) {
             const CPrintVar* v = m.printVars.Get("Sales.Calc01");
             ASSERT_TRUE(v);
             EXPECT_EQ(v->kind, CPrintVar::kCalc);
             EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, 0)->fieldName), "Sales.Calc01");
         }},
        {22, "print variables and field objects of their own form",
         [] {
             return FileText(22, {SectionText(22, "Body", {FieldObject(22, "Lines[2][]")})}, {}, {}, {},
                             "1\r\nFam.Total\t1\t3\t@A+B@\t2\tf\ts\tr\t-7\r\n");
         },
         [](const Modele& m) {
             EXPECT_EQ(m.headerValue, 0u);
             const CPrintVar* v = m.printVars.Get("Fam.Total");
             ASSERT_TRUE(v);
             EXPECT_EQ(m.printVars.GetCount("Fam.Total"), 3u);
             EXPECT_TRUE(v->caption.IsEmpty());
             EXPECT_EQ(std::string(v->definition), "A+B");
             EXPECT_EQ(v->function, 2);
             EXPECT_EQ(std::string(v->recapField), "f");
             EXPECT_EQ(std::string(v->recapSection), "s");
             EXPECT_EQ(std::string(v->sectionRef), "r");
             EXPECT_EQ(v->valueType, -7);
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(std::string(field->fieldName), "Lines[2]");
             EXPECT_EQ(field->fieldOption1, 11u);
             EXPECT_EQ(field->fieldOption2, 12u);
             EXPECT_EQ(field->fieldOption3, 0u);
             EXPECT_EQ(std::string(field->text), "t");
         }},
        {23, "the header value is kept; objects may carry a chart record",
         [] {
             return WithSections(23, {"\t<LocRect>\t1\t2\t3\t4\t3\t4\t1\t0\t[\t0\t0\t0\t0\t0\t1\t" + kEmptyChart + "\t]\r\n"});
         },
         [](const Modele& m) {
             EXPECT_EQ(m.headerValue, 77u);
             const auto* rect = Obj<ObjLocRect>(m, 0, 0);
             ASSERT_TRUE(rect);
             EXPECT_TRUE(rect->chart);
             EXPECT_EQ(m.pageSheet->sections[0]->pageBreak, 0);
         }},
        {24, "sections hold a page break; chart objects their name",
         [] { return WithSections(24, {"\t<LocChart>\t@Sales@\t" + Rect(24) + Tail(24)}); },
         [](const Modele& m) {
             EXPECT_EQ(m.pageSheet->sections[0]->pageBreak, -1);
             EXPECT_EQ(m.pageSheet->sections[0]->word5, 5);
             EXPECT_EQ(m.pageSheet->sections[0]->value, 7u);
             const auto* chart = Obj<ObjLocChart>(m, 0, 0);
             ASSERT_TRUE(chart);
             EXPECT_EQ(std::string(chart->chartName), "Sales");
             EXPECT_EQ(chart->referenceHeight, 80);
         }},
        {25, "field objects hold a third option", [] { return WithSections(25, {FieldObject(25, "A.B")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(field->fieldOption3, 13u);
             EXPECT_EQ(field->fieldOption4, 0u);
         }},
        {26, "annotations, notes, captions and image options are read",
         [] {
             return FileText(26, {SectionText(26, "Body", {"\t<LocImage>\t5\t" + Rect(26) + Tail(26)})},
                             {"<GlobRect>\t1\t2\t3\t4\t0\t0\t@g@\t0\t0\t" + Tail(26)}, {MinimalEmf()}, {},
                             "1\r\nFam.Total\t1\t1\t@Sum@\t@A+B@\t0\t\t\t\t0\r\n");
         },
         [](const Modele& m) {
             EXPECT_EQ(std::string(m.annotation), "Note");
             const auto* image = Obj<ObjLocImage>(m, 0, 0);
             ASSERT_TRUE(image);
             EXPECT_EQ(image->imageOption, 5u);
             EXPECT_EQ(std::string(image->note), "n");
             EXPECT_TRUE(image->picture);
             EXPECT_EQ(std::string(Glob<ObjGlobRect>(m, 0)->note), "g");
             EXPECT_EQ(std::string(m.printVars.Get("Fam.Total")->caption), "Sum");
             EXPECT_TRUE(m.country.IsEmpty());
             EXPECT_EQ(m.language, 1036);
         }},
        {27, "the country and the language are read", [] { return WithSections(27, {}); },
         [](const Modele& m) {
             EXPECT_EQ(std::string(m.country), "CH");
             EXPECT_EQ(m.language, 4108);
             EXPECT_EQ(m.pageWidth, 800u);
             EXPECT_EQ(m.trailerWord2, 9);
         }},
        {27, "before version 28 an A4-wide page in portrait is A4 whatever the paper read",
         [] { return WithSections(27, {}, {}, {.width = "794", .paper = "1", .customWidth = "5", .customHeight = "6"}); },
         [](const Modele& m) {
             EXPECT_EQ(m.paperCode, 9);
             EXPECT_EQ(m.customPaperWidth, 0u);
             EXPECT_EQ(m.customPaperHeight, 0u);
         }},
        {28, "the paper read is kept", [] { return WithSections(28, {}, {}, {.width = "794", .paper = "1", .customWidth = "5", .customHeight = "6"}); },
         [](const Modele& m) {
             EXPECT_EQ(m.paperCode, 1);
             EXPECT_EQ(m.customPaperWidth, 5u);
         }},
        {29, "field objects hold a fourth option", [] { return WithSections(29, {FieldObject(29, "A.B")}); },
         [](const Modele& m) {
             const auto* field = Obj<ObjLocChamp>(m, 0, 0);
             ASSERT_TRUE(field);
             EXPECT_EQ(field->fieldOption4, 14u);
             EXPECT_EQ(m.modelId, 0u);
             EXPECT_EQ(m.extension1, 0u);
         }},
        {30, "the model id and sort attribute tags, the extension pair", [] { return WithSections(30, {LineObject(30)}); },
         [](const Modele& m) {
             EXPECT_EQ(m.modelId, 42u);
             EXPECT_EQ(m.sortAttribute.Action(), 1);
             ASSERT_EQ(m.sortAttribute.Variables().Size(), 1u);
             EXPECT_EQ(std::string(m.sortAttribute.Variables().GetAt(0)), "Fam.Key");
             EXPECT_EQ(m.extension1, 3u);
             EXPECT_EQ(m.extension2, 4u);
             EXPECT_EQ(m.resolutionX, 96u);
             EXPECT_EQ(std::string(m.annotation), "Note");
             EXPECT_TRUE(Obj<ObjLocLine>(m, 0, 0));
         }},
    };
    return rows;
}

TEST(ModeleFileVersions, EachVersionReadsWhatItHolds)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << ": " << row.intent);
        Modele m;
        const std::string text = row.text();
        ASSERT_EQ(Read(m, text), 1);
        EXPECT_EQ(m.pageSheet->sections.Size(), m.sectionMap.Size());
        row.check(m);
    }
}

TEST(ModeleFileVersions, EveryVersionHasARow)
{
    std::vector<bool> seen(31);
    for (const Row& row : Rows())
        seen[static_cast<std::size_t>(row.version)] = true;
    for (int v = 1; v <= 30; ++v)
        EXPECT_TRUE(seen[static_cast<std::size_t>(v)]) << "version " << v;
}

TEST(ModeleFileVersions, OldFilesDeriveThePaperFromThePageWidth)
{
    struct Case {
        const char* width;
        const char* orientation;
        const char* paper;
        uint16_t expected;
        const char* intent;
    } cases[] = {
        {"794", "1", "1", 9, "21.0 cm in portrait is A4"},
        {"1123", "2", "1", 9, "29.7 cm in landscape is A4"},
        {"816", "1", "9", 1, "8.5 inches in portrait is Letter when the paper read is A4"},
        {"816", "1", "5", 5, "but not when it is another paper"},
        {"1056", "2", "9", 1, "11 inches in landscape is Letter"},
        {"1344", "2", "9", 5, "14 inches in landscape is Legal"},
        {"1344", "1", "9", 9, "14 inches in portrait is no known paper"},
    };
    for (const Case& c : cases) {
        Modele m;
        ASSERT_EQ(Read(m, WithSections(27, {}, {}, {.width = c.width, .orientation = c.orientation, .paper = c.paper})), 1);
        EXPECT_EQ(m.paperCode, c.expected) << c.intent;
    }
}

TEST(ModeleFileVersions, LabelSheetsWithoutAPaperSizeTakeTheLabels)
{
    // Two columns and three rows of 90 x 35 mm labels, 5 and 6 mm margins, 2 and 1 mm gaps.
    const std::vector<std::string> labels = {"500", "600", "200", "100", "9000", "3500", "0"};
    struct Case {
        int version;
        const char* orientation;
        const char* columns;
        const char* customWidth;
        uint16_t paper;
        uint32_t width;
        uint32_t height;
        const char* intent;
    } cases[] = {
        {28, "1", "2", "0", 256, 19200, 11900, "portrait: columns across"},
        {28, "2", "2", "0", 256, 11900, 19200, "landscape: swapped"},
        {28, "1", "0", "0", 256, 9000 + 1000, 11900, "no column count is one column"},
        {28, "1", "2", "2100", 9, 2100, 2970, "a paper size of its own is kept"},
        {27, "1", "2", "2100", 256, 19200, 11900, "old label files always take the labels"},
    };
    for (const Case& c : cases) {
        Modele m;
        const Header h{.orientation = c.orientation,
                       .customWidth = c.customWidth,
                       .customHeight = "2970",
                       .labelFlag = "1",
                       .labelColumns = c.columns,
                       .labelRows = "3",
                       .labelWords = labels};
        ASSERT_EQ(Read(m, WithSections(c.version, {}, {}, h)), 1) << c.intent;
        EXPECT_EQ(m.paperCode, c.paper) << c.intent;
        EXPECT_EQ(m.customPaperWidth, c.width) << c.intent;
        EXPECT_EQ(m.customPaperHeight, c.height) << c.intent;
    }
}

} // namespace

namespace {

// Each new old-field variable once looked for its number from 1 up: 30,000 fields of one
// rubric took minutes.
TEST(ModeleFileVersions, ManyOldFieldsOfOneRubricNumberOnAfterTheLast)
{
    constexpr unsigned kFields = 30000;
    std::vector<std::string> objects;
    objects.reserve(kFields + 1);
    for (unsigned i = 0; i < kFields; ++i)
        objects.push_back(OldField(21, i % 2 ? "9" : "7", "Sales.Amount", "Sales"));
    objects.push_back(OldField(21, "9", "Sales.Amount", "SALES")); // the same rubric in other letters
    Modele m;
    ASSERT_EQ(Read(m, WithSections(21, objects)), 1);
    ASSERT_EQ(m.printVars.Size(), kFields + 1);
    EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, 0)->fieldName), "Sales.Calc01");
    EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, 1)->fieldName), "Sales.Recap01");
    EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, kFields - 1)->fieldName), "Sales.Recap15000");
    EXPECT_EQ(std::string(Obj<ObjLocChamp>(m, 0, kFields)->fieldName), "SALES.Recap15001");
    const CPrintVar* last = m.printVars.Get("sales.recap15001");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->kind, CPrintVar::kRecap);
}

} // namespace
