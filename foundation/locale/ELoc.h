#pragma once
// The process-wide locale state, shared by every module of the process: the formatting
// language (the locale of the thread that created the state; numbers, currency, dates)
// and the user-interface language (string resources, yes/no words). Worker threads call
// InitLanguage first so that they speak the language chosen for the process.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "foundation/locale/ELanguage.h"

class EProcessSingleton;

class ELoc {
public:
    static const ELanguage& GetLanguage();
    static uint16_t GetLanguageID();
    static uint32_t GetDefaultLCID();
    static Chaine GetYesNoText(bool yes);
    [[nodiscard]] static bool ParseBool(const Chaine& text, bool& value);

    // The interface language from "cdLangID" (else the system's, when the executable
    // speaks it, else French), applied to this thread.
    static bool InitLanguage();
    // Sets the interface language, this thread's locale and "cdLangID"; true when the
    // thread locale was set.
    static bool SetLanguage(uint16_t id);
    // True when the executable's string table has the language, or one of the same
    // primary language, which then replaces the argument.
    static bool MatchUILanguage(uint16_t& id);

private:
    friend class EProcessSingleton;
    ELoc();
    static ELoc& Instance();
    ELanguage InterfaceLanguage() const;

    const uint32_t m_formatLcid;
    const ELanguage m_formatLanguage;
    std::atomic<uint16_t> m_interfaceId;
    mutable std::mutex m_interfaceLock; // guards m_interfaceLanguage
    ELanguage m_interfaceLanguage;
};
