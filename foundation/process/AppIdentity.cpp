#include "foundation/process/AppIdentity.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "foundation/files/ChaineFile.h"
#include "foundation/process/GlobalDico.h"
#include "platform/codepages/CodePages.h"
#include "platform/win/Resources.h"
#include "platform/win/StringBlock.h"
#include "platform/win/StringTableText.h"

namespace {

constexpr uint32_t kAppTitleString = 57344;
constexpr uint32_t kSkinSocietyString = 1;
constexpr const char* kSkinFileName = "Editor.skn";
constexpr const char* kSkinVariable = "cdSkin";
constexpr const char* kDefaultSocietyId = "NUV-QOMA";

} // namespace

std::unique_ptr<win::ResourceModule> ReadSkinStrings(const Chaine& utf8Text)
{
    std::map<uint16_t, std::array<std::u16string, 16>> blocks;
    std::string_view rest(utf8Text.GetString(), static_cast<std::size_t>(utf8Text.GetLength()));
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        unsigned id = 0;
        std::string text;
        std::string error;
        const win::StringTableLine kind = win::ParseStringTableLine(line, id, text, error);
        if (kind == win::StringTableLine::kError)
            return nullptr;
        if (kind == win::StringTableLine::kString)
            blocks[static_cast<uint16_t>((id >> 4) + 1)][id & 15] = win::Utf8ToUtf16(text);
    }
    auto module = std::make_unique<win::ResourceModule>(kSkinFileName);
    for (const auto& [name, strings] : blocks)
        module->Add(win::RT_STRING, name, 0, win::BuildStringBlock(strings));
    return module;
}

EAppIdentity::EAppIdentity(Chaine hostDirectory) : m_hostDirectory(std::move(hostDirectory)) {}

EAppIdentity::~EAppIdentity() = default;

EAppIdentity& EAppIdentity::Process()
{
    static EAppIdentity identity(GetHostDirectory());
    return identity;
}

Chaine EAppIdentity::ShortName()
{
    std::lock_guard guard(m_lock);
    if (m_shortName.IsEmpty())
        m_shortName = GlobalDico::Instance().Get("App.ShortName");
    return m_shortName;
}

Chaine EAppIdentity::SkinFolder() const
{
    Chaine folder;
    if (!folder.GetEnvironmentVariable(kSkinVariable).IsEmpty())
        return folder;
    folder = m_hostDirectory;
    // Child processes find the skin through the variable too.
    if (folder.GetCombinedPath(kSkinFileName).FileExists())
        folder.SetEnvironmentVariable(kSkinVariable);
    return folder;
}

const win::ResourceModule* EAppIdentity::SkinModule()
{
    std::lock_guard guard(m_lock);
    if (!m_skinTried) {
        m_skinTried = true;
        Chaine text;
        if (text.LoadFromFile(SkinFolder().GetCombinedPath(kSkinFileName)))
            m_skin = ReadSkinStrings(text);
    }
    return m_skin.get();
}

Chaine EAppIdentity::SocietyID()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_societyId.IsEmpty())
            return m_societyId;
    }
    const win::ResourceModule* skin = SkinModule();
    std::lock_guard guard(m_lock);
    if (m_societyId.IsEmpty() && skin)
        m_societyId.LoadString(kSkinSocietyString, skin);
    if (m_societyId.IsEmpty())
        m_societyId = GlobalDico::Instance().Get("App.SocietyID", kDefaultSocietyId);
    return m_societyId;
}

Chaine GetAppName()
{
    if (GlobalDico::Instance().Exists("App.Name"))
        return GlobalDico::Instance().Get("App.Name");
    Chaine title;
    title.LoadAfxString(kAppTitleString);
    return title;
}

Chaine GetAppShortName() { return EAppIdentity::Process().ShortName(); }

Chaine GetAppSocietyID() { return EAppIdentity::Process().SocietyID(); }

Chaine GetSkinFolder() { return EAppIdentity::Process().SkinFolder(); }

const win::ResourceModule* GetSkinModule() { return EAppIdentity::Process().SkinModule(); }
