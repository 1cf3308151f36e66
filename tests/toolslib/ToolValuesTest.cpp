#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/ChainePrinter.h"
#include "toolslib/images/EImageList.h"
#include "toolslib/mail/EPDFEmail.h"
#include "toolslib/system/EHostedOptions.h"
#include "toolslib/system/EOperatingSystem.h"
#include "toolslib/values/EVariant.h"

TEST(EVariantTest, ValuesReadBackAsEachKind)
{
    struct Case {
        EVariant value;
        const char* text;
        bool asBool;
        int64_t asInt64;
        uint64_t asUInt64;
        const char* intent;
    };
    const Case cases[] = {
        {EVariant(true), "true", true, 0, 0, "a boolean is written as a word"},
        {EVariant(false), "false", false, 0, 0, "and false too"},
        {EVariant(-12), "-12", true, -12, 0, "a negative number is no unsigned one"},
        {EVariant(4000000000ul), "4000000000", true, 4000000000, 4000000000u, "beyond 32 signed bits"},
        {EVariant("18446744073709551615"), "18446744073709551615", false, 0, std::numeric_limits<uint64_t>::max(),
         "an id of 64 bits read whole; out of signed range"},
        {EVariant(" 42 "), " 42 ", true, 42, 42, "blanks around a number"},
        {EVariant("TRUE"), "TRUE", true, 0, 0, "the word in any case"},
        {EVariant("0"), "0", false, 0, 0, "zero is false"},
        {EVariant("12abc"), "12abc", false, 0, 0, "a text that is not a number reads as 0"},
        {EVariant(Chaine("")), "", false, 0, 0, "empty"},
        {EVariant(static_cast<const char*>(nullptr)), "", false, 0, 0, "a null text is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.value.AsChaine()), c.text) << c.intent;
        EXPECT_EQ(c.value.AsBool(), c.asBool) << c.intent;
        EXPECT_EQ(c.value.AsInt64(), c.asInt64) << c.intent;
        EXPECT_EQ(c.value.AsUInt64(), c.asUInt64) << c.intent;
    }
}

TEST(EPDFEmailTest, RecipientsAttachmentsAndEquality)
{
    const EMapi::EListRecipients lines(Chaine("a@x.ch; b@x.ch,"), Chaine(" c@x.ch "), Chaine(";;"));
    ASSERT_EQ(lines.GetSize(), 3) << "empty addresses are skipped";
    EXPECT_EQ(std::string(lines[1].GetAddress()), "b@x.ch");
    EXPECT_EQ(lines[2].GetKind(), EMapi::ERecipient::Cc);

    EPDFEmail mail;
    mail.Recipients().Add(EMapi::ERecipient("Anne", "anne@x.ch"));
    mail.SetSubject("Facture");
    mail.AddAttachedFile("C:\\out\\f.pdf", true);
    mail.AddPathImage("C:\\img\\logo.png");
    const auto& files = mail.Message().AttachedFiles();
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_TRUE(files[0].IsAutoDelete()) << "a temporary attachment goes once the mail has gone";
    EXPECT_EQ(files[0].GetPosition(), -1);
    EXPECT_FALSE(files[0].IsInlineImage());
    EXPECT_TRUE(files[1].IsInlineImage());
    EXPECT_FALSE(files[1].IsAutoDelete());

    EPDFEmail copy = mail;
    EXPECT_TRUE(copy == mail);
    copy.AddAttachedFile("C:\\out\\g.pdf", false);
    EXPECT_FALSE(copy == mail) << "a copy is separate";
    EPDFEmail other = mail;
    other.SetSaveOnly(true);
    EXPECT_FALSE(other == mail) << "the flags count in equality";
    EXPECT_TRUE(EPDFEmail() == EPDFEmail());
}

TEST(EHostedOptionsTest, InstanceIsACopyOfTheInstalledFlags)
{
    EHostedOptions options;
    options.SetHostedConfig(true).SetNoOpen(true);
    EHostedOptions::Install(options);
    EHostedOptions copy = EHostedOptions::Instance();
    EXPECT_TRUE(copy.IsHostedConfig());
    EXPECT_TRUE(copy.IsNoOpen());
    EXPECT_FALSE(copy.IsNoMail());
    EXPECT_FALSE(copy.IsNoOpenReport());
    copy.SetNoMail(true);
    EXPECT_FALSE(EHostedOptions::Instance().IsNoMail()) << "changing a copy changes nothing";
    EHostedOptions::Install(EHostedOptions());
    EXPECT_TRUE(EHostedOptions::Instance() == EHostedOptions());
}

TEST(EOperatingSystemTest, TheRunningSystemIsNewerThanAnyAskedFor)
{
    const EOperatingSystem& os = EOperatingSystem::Local();
    EXPECT_TRUE(os.IsNT());
    EXPECT_TRUE(os.IsAtLeast(kOsWindows2000, true)) << "the extended print dialog is offered";
    EXPECT_FALSE(os.IsAtLeast(kOsCurrent + 1, false));
}

TEST(EImageListTest, IconsKeepTheirIndexes)
{
    EDualAssoImgList printers;
    EXPECT_EQ(printers.Add(15034), 0);
    EXPECT_EQ(printers.Add(15037), 1);
    EXPECT_EQ(printers.Add(15034), 0) << "an icon is held once";
    EXPECT_EQ(printers.IconIndex(15037), 1);
    EXPECT_EQ(printers.IconIndex(15035), -1);
    EXPECT_EQ(printers.Small().IconIndex(15037), 1) << "the same index in both lists";
    EXPECT_EQ(printers.Large().List().Width(), 32);
    EXPECT_EQ(printers.Small().List().Height(), 16);

    EImageList plain(8, 8);
    EXPECT_EQ(plain.Add(15040), 0);
    EXPECT_EQ(plain.Add(15040), 1) << "a plain list takes an icon twice";
    EXPECT_EQ(plain.IconAt(1), 15040);
    EXPECT_EQ(plain.IconAt(2), 0);
}
