#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fields/substitution/DisplayVarNames.h"
#include "model/objects/ObjLocRemplacable.h"
#include "tests/support/ChainePrinter.h"

namespace {

// Values by name; counts the handles it hands out and gets back.
class Values : public VFieldAccess {
public:
    Handle FindField(const Chaine& name) override
    {
        const auto it = values.find(name.GetString());
        if (it == values.end())
            return 0;
        ++live;
        return reinterpret_cast<Handle>(&it->second);
    }
    void ReleaseField(Handle handle) override
    {
        if (handle != 0)
            --live;
    }
    Chaine GetFieldText(Handle handle, void* renderArg, uint32_t) override
    {
        lastArg = renderArg;
        return reinterpret_cast<const std::string*>(handle)->c_str();
    }

    std::map<std::string, std::string> values{{"Invoice.Amount", "12.50"}, {"Client.Name", "Favre"}};
    int live = 0;
    void* lastArg = nullptr;
};

// Shows variable names for the life of the object.
struct ShowNames {
    ShowNames() { NUVPrn::DisplayVarNames(true); }
    ~ShowNames() { NUVPrn::DisplayVarNames(false); }
};

TEST(ReplaceableText, ValuesOrNamesByTheDisplayFlag)
{
    Values values;
    ObjLocText text;
    text.text = "Total: ${Invoice.Amount} for ${Client.Name}";
    text.Parse(&values);
    Chaine out;
    int arg = 0;
    EXPECT_EQ(text.GetText(out, &arg), "Total: 12.50 for Favre");
    EXPECT_EQ(values.lastArg, &arg) << "the rendering argument is passed on";
    {
        ShowNames shown;
        EXPECT_EQ(text.GetText(out, &arg), "Total: ${Invoice.Amount} for ${Client.Name}");
    }
    EXPECT_EQ(text.GetText(out, nullptr), "Total: 12.50 for Favre") << "values again once the flag is clear";
}

TEST(ReplaceableText, UnparsedAndResetGiveNoText)
{
    Values values;
    ObjLocChamp field;
    field.fieldName = "Client.Name";
    field.text = "${Client.Name}";
    Chaine out = "stale";
    EXPECT_TRUE(field.GetText(out, nullptr).IsEmpty()) << "never parsed";

    field.Parse(&values);
    EXPECT_EQ(field.GetText(out, nullptr), "Favre");
    EXPECT_EQ(values.live, 1);
    EXPECT_EQ(field.Engine().GetProvider(), &values);

    field.Parse(&values);
    EXPECT_EQ(values.live, 1) << "parsing again frees the previous pieces";

    field.ResetFields();
    EXPECT_EQ(values.live, 0);
    EXPECT_EQ(field.Engine().GetProvider(), nullptr);
    EXPECT_TRUE(field.GetText(out, nullptr).IsEmpty());
}

TEST(ReplaceableText, RichTextReadsTheEscapedReferences)
{
    const char rtf[] = "{\\rtf1 Dear $\\{Client.Name\\}\\par}";
    Values values;
    values.values["Client.Name"] = "{Favre}";
    ObjLocRtf object;
    object.richText = std::make_unique<sys::GlobalBlock>(rtf, sizeof rtf);
    object.Parse(&values);
    EXPECT_EQ(object.Engine().GetParseOptions() & 0x07, RemplEngine::kRtfOutput | RemplEngine::kEscapedSyntax);
    Chaine out;
    EXPECT_EQ(object.GetText(out, nullptr), "{\\rtf1 Dear \\{Favre\\}\\par}") << "the value is escaped for rich text";

    ObjLocText plain;
    plain.text = "${Client.Name}";
    plain.Parse(&values);
    EXPECT_EQ(plain.Engine().GetParseOptions() & 0x07, 0);
    EXPECT_EQ(plain.GetText(out, nullptr), "{Favre}");
}

TEST(ReplaceableText, EmptyRichTextParsesToNothing)
{
    Values values;
    ObjLocRtf object;
    object.Parse(&values);
    Chaine out = "stale";
    EXPECT_TRUE(object.GetText(out, nullptr).IsEmpty());
    object.richText = std::make_unique<sys::GlobalBlock>();
    object.Parse(&values);
    EXPECT_TRUE(object.GetText(out, nullptr).IsEmpty());
}

} // namespace
