#include <gtest/gtest.h>

#include <string>

#include "fields/record/ERecord.h"
#include "fields/record/ErFieldTable.h"
#include "tests/fields/record/RecordDico.h"

namespace {

using recordtest::OrderDicoTest;

using ERecordTest = OrderDicoTest;

TEST_F(ERecordTest, KeysHoldTheirSegmentsInARecordOfTheirOwn)
{
    Set("Commande.Numero", "1001");
    Set("Commande.NumClient", "17");
    EKey key(Key("Commande", 1), record);
    EXPECT_EQ(std::string(key.GetDDFName()), "ParClient");
    EXPECT_EQ(key.GetNode(), Key("Commande", 1));
    ASSERT_EQ(key.GetCount(), 2);
    EXPECT_EQ(std::string(key.GetAt(0)->GetName()), "NumClient");
    EXPECT_EQ(std::string(key.GetAt(1)->GetName()), "Numero");
    EXPECT_TRUE(key.GetAt(0)->IsLocal());
    EXPECT_EQ(key.GetRecordSize(), 8);
    EXPECT_FALSE(key.OwnsRecord());

    const ErFieldSubRecord& definition = key.GetDefinition();
    ASSERT_EQ(definition.GetCount(), 2);
    EXPECT_TRUE(definition.GetAt(0)->IsTableField());
    EXPECT_EQ(definition.GetSubRoot(), Key("Commande", 1)) << "the segments' sub-root is the key";
    EXPECT_EQ(definition.GetAt(0)->Value().GetData(), nullptr)
        << "the segments' values are the key's, not at their key offsets in the table's record";

    key.AllocateRecord();
    key.Find("NumClient")->GetBuffer()->SetInt64(17);
    key.Find("Numero")->GetBuffer()->SetInt64(1001);
    EXPECT_EQ(key.Find("Numero")->GetBuffer()->GetInt64(), 1001);
    EXPECT_EQ(Text("Commande.NumClient"), "17") << "the table's record keeps its own values";

    key.GetNames().Find("x", kFindOrAdd);
    key.SetCounter(5);
    EXPECT_TRUE(key.AddDictionaryChildren(Key("Commande", 0), nullptr, 0)) << "rebuilt from another key";
    EXPECT_TRUE(key.OwnsRecord()) << "a key keeps its own record when rebuilt";
    EXPECT_EQ(key.GetCount(), 1);
    EXPECT_EQ(key.GetDefinition().GetCount(), 1);
    EXPECT_EQ(key.GetCounter(), 0u);
    EXPECT_EQ(key.GetNames().Size(), 0u);
    key.Find("Numero")->GetBuffer()->SetInt64(9);
    EXPECT_EQ(key.Find("Numero")->GetBuffer()->GetInt64(), 9);

    EXPECT_FALSE(key.AddDictionaryChildren(order, record, 0)) << "only key nodes";
    EXPECT_EQ(key.GetCount(), 1);
}

TEST_F(ERecordTest, LinksReadTheTablesRecord)
{
    Set("Commande.NumClient", "23");
    ELink link;
    DDicoBase* node = order->FindChild("Client");
    ASSERT_TRUE(node);
    ASSERT_TRUE(link.AddDictionaryChildren(node, record, 0));
    EXPECT_EQ(std::string(link.GetDDFName()), "Client");
    ASSERT_EQ(link.GetCount(), 1);
    EXPECT_EQ(link.GetAt(0)->GetBuffer()->GetInt64(), 23);
    EXPECT_EQ(link.GetLinkedKey(), Key("Client", 0));
    EXPECT_EQ(link.GetLinkedSubRoot(), Key("Client", 0)->GetSubRoot());
    EXPECT_FALSE(ELink().AddDictionaryChildren(Key("Commande", 0), record, 0)) << "only link nodes";
    EXPECT_EQ(ELink().GetLinkedKey(), nullptr);
    EXPECT_EQ(ELink().GetLinkedSubRoot(), nullptr);
}

TEST_F(ERecordTest, InitBuildsFieldsKeysAndLinks)
{
    Set("Commande.Numero", "12");
    Set("Commande.NumClient", "23");
    ERecord full(order, record, ErFieldComposite::kArrayBrackets | ERecord::kAllKeys | ERecord::kLinks);
    EXPECT_EQ(full.GetTable(), order);
    EXPECT_EQ(full.GetRecordArgument(), record);
    EXPECT_NE(full.GetFields().Find("TVA[1]"), nullptr);
    EXPECT_EQ(full.GetFields().Find("Numero")->GetBuffer()->GetInt64(), 12);
    ASSERT_EQ(full.GetKeySlotCount(), 2);
    EKey* first = full.GetKey(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->OwnsRecord());
    EXPECT_EQ(std::string(first->GetDDFName()), "ParNumero");
    EXPECT_EQ(full.GetKey(0), first) << "built once";
    EXPECT_EQ(full.GetKey(2), nullptr);
    EXPECT_EQ(full.GetKey(-1), nullptr);
    ASSERT_EQ(full.GetLinkCount(), 1);
    ELink* link = full.FindLink("CLIENT");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetAt(0)->GetBuffer()->GetInt64(), 23);
    full.BuildLinks();
    EXPECT_EQ(full.GetLinkCount(), 1) << "built again, not twice";

    full.AddSubRecord("Lignes", std::make_unique<ERecord>());
    full.SetBlock(std::make_unique<uint8_t[]>(16));
    EXPECT_NE(full.FindSubRecord("lignes"), nullptr);
    full.Clear();
    EXPECT_EQ(full.GetLinkCount(), 0);
    EXPECT_EQ(full.FindLink("Client"), nullptr);
    EXPECT_EQ(full.FindSubRecord("Lignes"), nullptr);
    EXPECT_EQ(full.GetBlock(), nullptr);
    EXPECT_EQ(full.GetKeySlotCount(), 2) << "the slots stay, emptied";
    EXPECT_NE(full.GetFields().Find("Numero"), nullptr) << "the fields stay";
    EXPECT_NE(full.GetKey(1), nullptr) << "a key is built again when asked for";

    ERecord lazy(order, record, 0);
    EXPECT_EQ(lazy.GetLinkCount(), 0);
    EXPECT_NE(lazy.GetFields().Find("TVA1"), nullptr);
    EXPECT_NE(lazy.GetKey(1), nullptr);

    ERecord empty;
    EXPECT_EQ(empty.GetKey(0), nullptr);
    empty.BuildLinks();
    EXPECT_EQ(empty.GetLinkCount(), 0);
    empty.Init(nullptr, nullptr, ERecord::kAllKeys | ERecord::kLinks);
    EXPECT_EQ(empty.GetFields().GetCount(), 0);
}

} // namespace
