#include "foundation/locale/ELoc.h"

#include "foundation/memory/EProcessSingleton.h"
#include "foundation/strings/StringResources.h"
#include "platform/sys/Environment.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"

namespace {

constexpr const char* kLanguageVariable = "cdLangID";
constexpr uint16_t kFrench = 1036;
// The executable's string block of the application-title strings 57344-57359.
constexpr uint16_t kTitleStringBlock = 3585;

uint16_t LanguageFromEnvironment()
{
    // Up to eight hexadecimal digits, as far as they go; the language is the low word.
    const std::optional<std::string> value = sys::GetEnvironmentVariable(kLanguageVariable);
    return value ? static_cast<uint16_t>(Chaine(value->c_str()).GetHex() & 0xFFFF) : 0;
}

} // namespace

ELoc::ELoc()
    : m_formatLcid(win::GetThreadLocale()),
      m_formatLanguage(m_formatLcid),
      m_interfaceId(win::LangIdFromLcid(win::ConvertDefaultLocale(win::LOCALE_SYSTEM_DEFAULT))),
      m_interfaceLanguage(m_interfaceId.load())
{
}

ELoc& ELoc::Instance()
{
    // The state lives until the process ends: other modules may still hold it, and the
    // pointer is read once per module.
    static std::atomic<ELoc*> cached{nullptr};
    ELoc* loc = cached.load(std::memory_order_acquire);
    if (loc)
        return *loc;
    static EProcessSingleton* handle = new EProcessSingleton("ELoc");
    loc = &handle->ObjectOrCreate<ELoc>();
    cached.store(loc, std::memory_order_release);
    return *loc;
}

const ELanguage& ELoc::GetLanguage() { return Instance().m_formatLanguage; }

uint16_t ELoc::GetLanguageID() { return Instance().m_interfaceId.load(std::memory_order_acquire); }

uint32_t ELoc::GetDefaultLCID() { return Instance().m_formatLcid; }

ELanguage ELoc::InterfaceLanguage() const
{
    std::lock_guard guard(m_interfaceLock);
    return m_interfaceLanguage;
}

Chaine ELoc::GetYesNoText(bool yes) { return Instance().InterfaceLanguage().GetYesNoText(yes); }

bool ELoc::ParseBool(const Chaine& text, bool& value) { return Instance().InterfaceLanguage().ParseBool(text, value); }

bool ELoc::MatchUILanguage(uint16_t& id)
{
    uint16_t sameFamily = 0;
    for (const win::LANGID language : win::MainModule()->Languages(win::RT_STRING, kTitleStringBlock)) {
        if (win::PrimaryLanguage(language) == 0)
            continue; // language-neutral tables say nothing of the language
        if (language == id)
            return true;
        if (!sameFamily && win::PrimaryLanguage(language) == win::PrimaryLanguage(id))
            sameFamily = language;
    }
    if (!sameFamily)
        return false;
    id = sameFamily;
    return true;
}

bool ELoc::InitLanguage()
{
    uint16_t candidate = LanguageFromEnvironment();
    if (candidate == 0) {
        candidate = win::GetSystemDefaultLangID();
        if (!MatchUILanguage(candidate))
            candidate = kFrench;
    }
    return SetLanguage(candidate);
}

bool ELoc::SetLanguage(uint16_t id)
{
    ELoc& loc = Instance();
    if (id == loc.m_interfaceId.load(std::memory_order_acquire)) {
        win::SetThreadLocale(id);
        return true;
    }
    {
        ELanguage language(id);
        std::lock_guard guard(loc.m_interfaceLock);
        loc.m_interfaceLanguage = std::move(language);
    }
    const uint16_t requested = id;
    MatchUILanguage(id);
    loc.m_interfaceId.store(id, std::memory_order_release);
    const bool set = win::SetThreadLocale(requested);
    sys::SetEnvironmentVariable(kLanguageVariable, Chaine().SetHex(id).GetString());
    return set;
}

// Declared with the string resources; the current language is the locale's to say.
bool LoadStringCurrent(WideResourceBuffer& buffer, uint32_t id, const win::ResourceModule* module)
{
    return LoadStringInLanguage(buffer, id, module, ELoc::GetLanguageID());
}
