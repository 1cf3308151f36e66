#include <gtest/gtest.h>

#include <array>

#include "foundation/process/AppIdentity.h"
#include "foundation/files/ChaineFile.h"
#include "foundation/process/GlobalDico.h"
#include "platform/sys/Environment.h"
#include "platform/win/Resources.h"
#include "platform/win/StringBlock.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A process dictionary key set (or removed) for one test.
class DicoOverride {
public:
    DicoOverride(const char* key, const char* value) : m_key(key)
    {
        m_had = GlobalDico::Instance().Exists(m_key);
        m_old = GlobalDico::Instance().Get(m_key);
        if (value)
            GlobalDico::Instance().Set(m_key, value);
        else
            GlobalDico::Instance().Remove(m_key);
    }
    ~DicoOverride()
    {
        if (m_had)
            GlobalDico::Instance().Set(m_key, m_old);
        else
            GlobalDico::Instance().Remove(m_key);
    }

private:
    Chaine m_key;
    Chaine m_old;
    bool m_had = false;
};

class AppIdentityTest : public ::testing::Test {
protected:
    Chaine Host() const { return Chaine(m_host.Windows().c_str()); }
    static std::string Variable() { return sys::GetEnvironmentVariable("cdSkin").value_or("<unset>"); }

    ScratchFolder m_host;
    EnvOverride m_skinVariable{"cdSkin", std::nullopt};
    DicoOverride m_society{"App.SocietyID", nullptr};
};

} // namespace

TEST_F(AppIdentityTest, WithoutSkinTheSocietyComesFromTheDictionary)
{
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.SkinFolder(), Host()) << "the host folder";
    EXPECT_EQ(Variable(), "<unset>") << "no skin there: the variable stays unset";
    EXPECT_EQ(identity.SkinModule(), nullptr);
    EXPECT_EQ(identity.SocietyID(), "NUV-QOMA") << "the default";

    DicoOverride society("App.SocietyID", "HOST-SOC");
    EAppIdentity other(Host());
    EXPECT_EQ(other.SocietyID(), "HOST-SOC");
}

TEST_F(AppIdentityTest, ASkinBesideTheHostNamesTheSociety)
{
    m_host.Write("Editor.skn", "# skin strings\n1 \"Soci\xC3\xA9t\xC3\xA9 \\\"A\\\"\"\r\n2 \"other\"\n");
    DicoOverride society("App.SocietyID", "HOST-SOC");
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.SkinFolder(), Host());
    EXPECT_EQ(Variable(), m_host.Windows()) << "the variable now names the skin's folder";
    ASSERT_NE(identity.SkinModule(), nullptr);
    EXPECT_EQ(identity.SocietyID(), "Soci\xE9t\xE9 \"A\"") << "string 1 of the skin, in code page 1252";
}

TEST_F(AppIdentityTest, TheVariableNamesTheSkinFolder)
{
    ScratchFolder skins;
    skins.Write("Editor.skn", "1 \"FROM-VARIABLE\"\n");
    m_host.Write("Editor.skn", "1 \"BESIDE-HOST\"\n");
    sys::SetEnvironmentVariable("cdSkin", skins.Windows());
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.SkinFolder(), Chaine(skins.Windows().c_str()));
    EXPECT_EQ(identity.SocietyID(), "FROM-VARIABLE");
}

TEST_F(AppIdentityTest, AnUnreadableSkinIsNotRetried)
{
    m_host.Write("Editor.skn", "1 no quotes\n");
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.SkinModule(), nullptr) << "a malformed table is no skin";
    m_host.Write("Editor.skn", "1 \"LATER\"\n");
    EXPECT_EQ(identity.SkinModule(), nullptr) << "the first load is the only one";
    EXPECT_EQ(identity.SocietyID(), "NUV-QOMA");
}

TEST_F(AppIdentityTest, ASkinWithoutString1LeavesTheDictionary)
{
    m_host.Write("Editor.skn", "2 \"not the society\"\n");
    EAppIdentity identity(Host());
    EXPECT_NE(identity.SkinModule(), nullptr);
    EXPECT_EQ(identity.SocietyID(), "NUV-QOMA");
}

TEST_F(AppIdentityTest, TheSocietyIsKeptOnceKnown)
{
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.SocietyID(), "NUV-QOMA");
    DicoOverride society("App.SocietyID", "LATER");
    EXPECT_EQ(identity.SocietyID(), "NUV-QOMA");
}

TEST_F(AppIdentityTest, ShortNameIsReadAgainWhileEmpty)
{
    DicoOverride none("App.ShortName", nullptr);
    EAppIdentity identity(Host());
    EXPECT_EQ(identity.ShortName(), "");
    {
        DicoOverride first("App.ShortName", "Compta");
        EXPECT_EQ(identity.ShortName(), "Compta") << "seen while the cached name was empty";
        DicoOverride second("App.ShortName", "Paie");
        EXPECT_EQ(identity.ShortName(), "Compta") << "kept once known";
    }
}

TEST(AppName, FromTheDictionaryElseTheExecutableTitle)
{
    win::ResourceModule executable("host");
    std::array<std::u16string, 16> titles;
    titles[0] = u"Gestion commerciale";
    executable.Add(win::RT_STRING, 3585, 1036, win::BuildStringBlock(titles));
    win::SetMainModule(&executable);
    {
        DicoOverride none("App.Name", nullptr);
        EXPECT_EQ(GetAppName(), "Gestion commerciale") << "string 57344 of the executable";
    }
    {
        DicoOverride name("App.Name", "Facturation");
        EXPECT_EQ(GetAppName(), "Facturation");
    }
    win::SetMainModule(nullptr);
}

TEST(AppIdentityProcess, TheHostExecutableFolderWithoutSkin)
{
    EnvOverride variable("cdSkin", std::nullopt);
    DicoOverride society("App.SocietyID", nullptr);
    EXPECT_EQ(GetSkinFolder(), GetHostDirectory());
    EXPECT_FALSE(sys::GetEnvironmentVariable("cdSkin"));
    EXPECT_EQ(GetSkinModule(), nullptr);
    EXPECT_EQ(GetAppSocietyID(), "NUV-QOMA");
}
