#pragma once
// The host application's identity as the engine shows it: its names and its society from
// the process dictionary ("App.Name", "App.ShortName", "App.SocietyID"), and the skin file
// "Editor.skn" beside the host executable (or in the folder "cdSkin" names), whose string 1
// names another society. The skin is a string table read as data; no code is loaded from it.
#include <memory>
#include <mutex>

#include "foundation/strings/Chaine.h"

namespace win {
class ResourceModule;
}

// "App.Name", else the executable's title string 57344. Not cached.
Chaine GetAppName();
// "App.ShortName", read again while it is empty.
Chaine GetAppShortName();
// The skin's string 1, else "App.SocietyID", else "NUV-QOMA"; kept once known.
Chaine GetAppSocietyID();
// "cdSkin", else the host executable's folder ("cdSkin" is set to it when the skin is there).
Chaine GetSkinFolder();
// The skin's strings, read on the first call; null when the file cannot be read. Never retried.
const win::ResourceModule* GetSkinModule();

// The cached identity state behind the functions above; one per process. Tests make their
// own with the folder that stands for the host executable's.
class EAppIdentity {
public:
    explicit EAppIdentity(Chaine hostDirectory);
    ~EAppIdentity();
    EAppIdentity(const EAppIdentity&) = delete;
    EAppIdentity& operator=(const EAppIdentity&) = delete;

    static EAppIdentity& Process();

    Chaine ShortName();
    Chaine SocietyID();
    Chaine SkinFolder() const;
    const win::ResourceModule* SkinModule();

private:
    const Chaine m_hostDirectory;
    std::mutex m_lock; // guards everything below
    Chaine m_shortName;
    Chaine m_societyId;
    bool m_skinTried = false;
    std::unique_ptr<win::ResourceModule> m_skin;
};

// The string table of a skin file: lines "<id> "<text>"" in UTF-8, the strings taken as
// language-neutral. Null when a line is malformed.
std::unique_ptr<win::ResourceModule> ReadSkinStrings(const Chaine& utf8Text);
