#include <gtest/gtest.h>

#include <string>

#include "model/lexer/ModelField.h"
#include "model/file/ModelTags.h"
#include "model/sort/CPrintSortAttribute.h"
#include "tests/support/ChainePrinter.h"

namespace {

struct TaggedModel {
    uint64_t modelId = 7;
    CPrintSortAttribute sort;
    ModeleTagger tagger{modelId, sort};

    TaggedModel()
    {
        PTableau<Chaine> names;
        names.Add(Chaine("Old"));
        sort.SetVariables(names);
        sort.SetAction(CPrintSortAttribute::Requiring);
    }

    void Tag(const char* xml) { tagger.OnTag(Chaine("<zttag>") + xml + "</zttag>"); }
};

TEST(ModelTags, ModelId)
{
    struct Case {
        const char* intent;
        const char* xml;
        uint64_t modelId;
    };
    const Case cases[] = {
        {"the largest unsigned 64-bit id", "<muid id=\"18446744073709551615\"/>", 18446744073709551615ull},
        {"an upper-case name is another element", "<MUID id=\"5\"/>", 7},
        {"an id that is no number", "<muid id=\"x\"/>", 0},
        {"an element of another name is ignored", "<other id=\"5\"/>", 7},
        {"a tag that does not parse changes nothing", "<muid id=\"5\">", 7},
        {"every child in order: the last id holds", "<muid id=\"1\"/><muid id=\"2\"/>", 2},
    };
    for (const Case& c : cases) {
        TaggedModel model;
        model.Tag(c.xml);
        EXPECT_EQ(model.modelId, c.modelId) << c.intent;
    }
}

TEST(ModelTags, SortAttribute)
{
    {
        // No "sort" child: the model's sort attribute is emptied.
        TaggedModel model;
        model.Tag("<sortattributes><other/></sortattributes>");
        EXPECT_TRUE(model.sort.Variables().IsEmpty());
        EXPECT_EQ(model.sort, CPrintSortAttribute());
    }
    {
        TaggedModel model;
        model.Tag("<sortattributes><sort><action code=\"-1\"/><key><variable pos=\"0\" ddf=\"Date\"/></key>"
                  "</sort></sortattributes>");
        EXPECT_EQ(model.sort.Action(), CPrintSortAttribute::Excluding);
        ASSERT_EQ(model.sort.Variables().Size(), 1u);
        EXPECT_STREQ(model.sort.Variables().GetAt(0), "Date");
        EXPECT_EQ(model.modelId, 7u);
    }
    {
        TaggedModel model;
        model.Tag("<SortAttributes/>");
        EXPECT_EQ(model.sort.Variables().Size(), 1u) << "names are compared with case";
    }
}

TEST(ModelTags, FlattenedXmlIsOneLine)
{
    // Text the generator writes over several lines, and an "@" in a value.
    xml::Document doc;
    ASSERT_TRUE(doc.Parse("<sortattributes>a\r\nb\rc\nd<v ddf=\"x@y\"/></sortattributes>"));
    EXPECT_STREQ(FlattenXmlForTag(doc.Root()), "<sortattributes>a b c d<v ddf=\"x\\@y\"/></sortattributes>");
}

TEST(ModelTags, WrittenLinesReadBackThroughTheFieldReader)
{
    CPrintSortAttribute written;
    PTableau<Chaine> names;
    names.Add(Chaine("Client.Name"));
    names.Add(Chaine("Mail@Address\\"));
    names.Add(Chaine("\"Quote\" & <b>"));
    written.SetVariables(names);
    written.SetAction(CPrintSortAttribute::Requiring);

    EXPECT_STREQ(ModelIdTagLine(18446744073709551615ull),
                 "@<zttag><muid id=\"18446744073709551615\"/></zttag>@\r\n");
    const Chaine text = ModelIdTagLine(18446744073709551615ull) + SortAttributeTagLine(written) + "after\t";
    const std::string sortLine(SortAttributeTagLine(written).GetString());
    EXPECT_EQ(sortLine.find('\n'), sortLine.size() - 1) << "one line";

    uint64_t modelId = 0;
    CPrintSortAttribute read;
    ModeleTagger tagger(modelId, read);
    const char* cursor = text.GetString();
    Chaine field;
    ReadModelField(field, cursor, kFirstTaggedModelVersion, &tagger);
    EXPECT_STREQ(field, "after");
    EXPECT_EQ(modelId, 18446744073709551615ull);
    EXPECT_EQ(read, written);
}

} // namespace
