#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "foundation/collections/EWordCounter.h"
#include "model/objects/ObjGlob.h"
#include "model/objects/ObjLoc.h"
#include "model/objects/ObjLocRemplacable.h"

namespace {

TEST(ModelObjectKinds, EachClassHasItsCode)
{
    struct Case {
        std::function<std::unique_ptr<ObjBase>()> make;
        int32_t kind;
        const char* intent;
    } cases[] = {
        {[] { return std::make_unique<ObjGlobBase>(); }, 0, "the global base has no kind"},
        {[] { return std::make_unique<ObjLocBase>(); }, 0, "the local base has no kind"},
        {[] { return std::make_unique<ObjGlobLineVert>(); }, 1, "vertical global line"},
        {[] { return std::make_unique<ObjLocLine>(); }, 2, "local line"},
        {[] { return std::make_unique<ObjGlobRect>(); }, 3, "global rectangle"},
        {[] { return std::make_unique<ObjLocRect>(); }, 4, "local rectangle"},
        {[] { return std::make_unique<ObjLocText>(); }, 5, "text"},
        {[] { return std::make_unique<ObjLocBitmap>(); }, 6, "bitmap"},
        {[] { return std::make_unique<ObjLocImage>(); }, 7, "image"},
        {[] { return std::make_unique<ObjLocChamp>(); }, 8, "a field is not a text for the engine"},
        {[] { return std::make_unique<ObjLocCircle>(); }, 12, "local circle"},
        {[] { return std::make_unique<ObjGlobCircle>(); }, 13, "global circle"},
        {[] { return std::make_unique<ObjLocRtf>(); }, 14, "rich text"},
        {[] { return std::make_unique<ObjLocChart>(); }, 15, "chart"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ObjBase> object = c.make();
        EXPECT_EQ(object->GetKind(), c.kind) << c.intent;
        EXPECT_EQ(object->objectOption, 1) << c.intent;
        EXPECT_EQ(object->fitMode, 0) << c.intent;
        EXPECT_FALSE(object->fill || object->border || object->font || object->position || object->number ||
                     object->chart)
            << c.intent;
    }
    EXPECT_EQ(ObjLocImage().imageOption, 1u);
}

TEST(ModelObjectFields, TextCountsEachReference)
{
    struct Case {
        const char* text;
        const char* name;
        uint32_t hits;
        unsigned names;
        const char* intent;
    } cases[] = {
        {"Total: ${Invoice.Amount} / ${Invoice.Amount}", "Invoice.Amount", 2, 1, "one name, two uses"},
        {"${a}${b}", "b", 1, 2, "adjacent references"},
        {"${Lines[2].Price}", "Lines[2].Price", 1, 1, "an index is part of the name"},
        {"${Total", "Total", 0, 0, "an unclosed reference is none"},
        {"$ {x} {y}", "x", 0, 0, "no reference without the dollar brace"},
        {"${}", "", 1, 1, "an empty reference names the empty field"},
    };
    for (const Case& c : cases) {
        ObjLocText text;
        text.text = c.text;
        EWordCounter counter;
        text.CollectFields(counter);
        EXPECT_EQ(counter.HitsOf(c.name), c.hits) << c.intent;
        EXPECT_EQ(counter.Size(), c.names) << c.intent;
    }
}

TEST(ModelObjectFields, UnclosedReferencesByTheHundredThousandCountNothing)
{
    std::string opened;
    for (int i = 0; i < 300000; ++i)
        opened += "${";
    ObjLocText text;
    text.text = opened.c_str();
    EWordCounter counter;
    text.CollectFields(counter);
    EXPECT_EQ(counter.Size(), 0u);

    // A brace at the very end closes the first opener, the others being its name.
    text.text = (opened + "} ${Client.Name}").c_str();
    text.CollectFields(counter);
    EXPECT_EQ(counter.HitsOf("Client.Name"), 1u);
    EXPECT_EQ(counter.Size(), 2u);
}

TEST(ModelObjectFields, FieldCountsOnlyItsOwnName)
{
    ObjLocChamp field;
    field.fieldName = "Client.Name";
    field.text = "${Other}";
    EWordCounter counter;
    field.CollectFields(counter);
    field.CollectFields(counter);
    EXPECT_EQ(counter.HitsOf("Client.Name"), 2u);
    EXPECT_EQ(counter.Size(), 1u);
}

TEST(ModelObjectFields, RichTextCountsEscapedReferences)
{
    const char rtf[] = "{\\rtf1 Dear $\\{Client.Name\\},\\par ${Plain} total $\\{Invoice.Amount\\}}";
    ObjLocRtf object;
    object.richText = std::make_unique<sys::GlobalBlock>(rtf, sizeof rtf);
    EWordCounter counter;
    object.CollectFields(counter);
    EXPECT_EQ(counter.HitsOf("Client.Name"), 1u);
    EXPECT_EQ(counter.HitsOf("Invoice.Amount"), 1u);
    EXPECT_EQ(counter.Size(), 2u) << "the plain form is not a reference in rich text";
}

TEST(ModelObjectFields, RichTextReadsNoFurtherThanItsBlock)
{
    ObjLocRtf object;
    EWordCounter counter;
    object.CollectFields(counter);
    EXPECT_EQ(counter.Size(), 0u) << "no block";
    object.richText = std::make_unique<sys::GlobalBlock>();
    object.CollectFields(counter);
    EXPECT_EQ(counter.Size(), 0u) << "an empty block cannot be locked";

    // No terminator in the block: the text ends with the block.
    const char bytes[] = {'$', '\\', '{', 'A', '\\', '}'};
    object.richText = std::make_unique<sys::GlobalBlock>(bytes, sizeof bytes);
    EXPECT_EQ(object.RichText().GetLength(), 6);
    object.CollectFields(counter);
    EXPECT_EQ(counter.HitsOf("A"), 1u);

    // A zero ends the text inside the block.
    const char cut[] = {'$', '\\', '{', 'A', 0, '\\', '}'};
    object.richText = std::make_unique<sys::GlobalBlock>(cut, sizeof cut);
    EXPECT_EQ(object.RichText().GetLength(), 4);
}

TEST(ModelObjectFields, OtherObjectsUseNoField)
{
    EWordCounter counter;
    ObjLocRect rect;
    rect.note = "${Note}";
    rect.CollectFields(counter);
    ObjLocChart chart;
    chart.chartName = "${Sales}";
    chart.CollectFields(counter);
    ObjGlobRect global;
    global.note = "${Note}";
    global.CollectFields(counter);
    EXPECT_EQ(counter.Size(), 0u);
}

TEST(ModelObjectCharts, GraphIsTheChartRecordsChart)
{
    ObjLocChart object;
    EXPECT_EQ(object.GetGraph(), nullptr) << "no chart record";
    object.chart = std::make_unique<chartClass>();
    EXPECT_EQ(object.GetGraph(), &object.chart->Chart());
}

} // namespace
