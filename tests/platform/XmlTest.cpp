#include <gtest/gtest.h>

#include "platform/hostlibs/Xml.h"

namespace {

TEST(Xml, ParseAndWalk)
{
    xml::Document doc;
    ASSERT_TRUE(doc.Parse("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                          "<zttag><muid id=\"18446744073709551615\"/><b n=\"Ann\xE9" "e\" v=\"-3\">text<c/></b></zttag>"));
    const xml::Element root = doc.Root();
    EXPECT_EQ(root.Name(), "zttag");
    const auto children = root.Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].AttributeUInt64("id"), 18446744073709551615ull);
    EXPECT_EQ(children[1].Attribute("n"), "Ann\xE9" "e");
    EXPECT_EQ(children[1].AttributeInt64("v"), -3);
    EXPECT_EQ(children[1].AttributeInt64("missing"), 0);
    EXPECT_FALSE(children[1].Attribute("missing").has_value());
    EXPECT_TRUE(root.Child("b").Child("c"));
    EXPECT_FALSE(root.Child("B")) << "names are compared with case";
    EXPECT_FALSE(root.Child("b").Child("c").Child("d"));
}

TEST(Xml, RefusedDocuments)
{
    struct Case {
        const char* intent;
        const char* text;
    };
    const Case cases[] = {
        {"not well-formed", "<a><b></a>"},
        {"empty", ""},
        {"a DTD with entities of its own",
         "<!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a v=\"&y;\"/>"},
        {"an external DTD", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>"},
    };
    for (const Case& c : cases) {
        xml::Document doc;
        EXPECT_FALSE(doc.Parse(c.text)) << c.intent;
        EXPECT_FALSE(doc.Root()) << c.intent;
    }
}

TEST(Xml, OnlyPredefinedEntitiesAreExpanded)
{
    xml::Document doc;
    ASSERT_TRUE(doc.Parse("<a v=\"&amp;&lt;&quot;&#65;&#xE9;&other;\"/>"));
    EXPECT_EQ(doc.Root().Attribute("v"), "&<\"A\xE9&other;");
}

TEST(Xml, CompactWriterForm)
{
    xml::Document doc;
    xml::Element root = doc.CreateRoot("sortattributes");
    xml::Element sort = root.AppendChild("sort");
    sort.AppendChild("action").SetAttribute("code", "-1");
    xml::Element variable = sort.AppendChild("key").AppendChild("variable");
    variable.SetAttribute("pos", "0");
    variable.SetAttribute("ddf", "Client.\"Nom\" & <Pr\xE9nom>");
    EXPECT_EQ(root.WriteCompact(),
              "<sortattributes><sort><action code=\"-1\"/><key><variable pos=\"0\" "
              "ddf=\"Client.&quot;Nom&quot; &amp; &lt;Pr\xE9nom>\"/></key></sort></sortattributes>");

    // What is written parses back to the same values.
    xml::Document back;
    ASSERT_TRUE(back.Parse(root.WriteCompact()));
    EXPECT_EQ(back.Root().Child("sort").Child("key").Child("variable").Attribute("ddf"),
              "Client.\"Nom\" & <Pr\xE9nom>");
}

} // namespace
