#include "foundation/collections/EFaxRecipient.h"

#include <gtest/gtest.h>

#include "foundation/containers/PTableau.h"

namespace {

EFaxRecipient Recipient(const char* number, const char* name, const char* company)
{
    EFaxRecipient r(number);
    r.SetName(name);
    r.SetCompany(company);
    return r;
}

TEST(EFaxRecipient, EqualWhenEveryTextIsEqualWithoutCase)
{
    const EFaxRecipient base = Recipient("+41 22 123 45 67", "Andr\xE9 Favre", "Boulangerie Favre");
    struct Case {
        EFaxRecipient other;
        bool equal;
    } cases[] = {
        {Recipient("+41 22 123 45 67", "ANDR\xC9 FAVRE", "boulangerie favre"), true},   // Latin-1 letters fold
        {Recipient("+41 22 123 45 68", "Andr\xE9 Favre", "Boulangerie Favre"), false},  // the number differs
        {Recipient("+41 22 123 45 67", "Andre Favre", "Boulangerie Favre"), false},      // the name
        {Recipient("+41 22 123 45 67", "Andr\xE9 Favre", "Boulangerie"), false},         // the company
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.other.GetName().GetString();
        EXPECT_EQ(base != c.other, !c.equal);
    }
    const EFaxRecipient empty;
    EXPECT_TRUE(empty.GetNumber().IsSharedEmpty());
    EXPECT_TRUE(empty.GetName().IsSharedEmpty());
    EXPECT_TRUE(empty.GetCompany().IsSharedEmpty());
    EXPECT_EQ(empty, EFaxRecipient(""));
}

TEST(EFaxRecipient, ListsCompareThroughTheRecipients)
{
    PTableau<EFaxRecipient> a;
    PTableau<EFaxRecipient> b;
    a.Add(Recipient("1", "Un", "A"));
    a.Add(Recipient("2", "Deux", "B"));
    b.Add(Recipient("2", "DEUX", "b"));
    b.Add(Recipient("1", "un", "a"));
    EXPECT_FALSE(a == b);              // the same recipients in another order
    EXPECT_TRUE(a.SameElementsThan(b));
    b.SwapPositions(0, 1);
    EXPECT_TRUE(a == b);
    // A list grown by index gets empty recipients.
    PTableau<EFaxRecipient> grown;
    grown[1].SetNumber("5");
    EXPECT_EQ(grown.GetAt(0), EFaxRecipient());
    EXPECT_STREQ(grown.GetAt(1).GetNumber(), "5");
}

} // namespace
