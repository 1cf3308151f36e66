#pragma once
// Starts the model designer with what it must be told: the data dictionary, the model and
// format folders, the values file, language, country, the host's macros and the model to open.
#include <cstdint>
#include <vector>

#include "foundation/collections/EAssociative.h"
#include "foundation/collections/PUniqueT.h"
#include "foundation/strings/Chaine.h"

class EFolder;

class EZentab {
public:
    // Folder kinds, written as numbers on the command line.
    enum DirType {
        kMasterDir = 0,
        kModelsDir = 1,
        kDataDir = 2,
        kDataSubDir = 3,
        kLegacyDir = 4,
    };
    using Folders = FAssociative<DirType, Chaine>;

    // The host's own launcher, with its default folders and macros.
    EZentab();
    // Another application's launcher has no folders and no macros of its own.
    explicit EZentab(const Chaine& appShortName);
    EZentab(const EZentab&) = default;
    EZentab& operator=(const EZentab&) = default;
    virtual ~EZentab() = default;

    // An empty path removes the folder of that kind; a kind set again keeps its place.
    void AddModelesDir(DirType kind, const Chaine& path);
    void AddFormatsDir(DirType kind, const Chaine& path);
    // The models folder of the data folder for the host, and with an index of 0 or more its
    // numbered sub-folder; each is created when missing and set even when that fails.
    void SetFolder(const EFolder& folder, int index);

    void SetDico(const Chaine& dico) { m_dico = dico; }
    void SetFamille(const Chaine& famille) { m_famille = famille; }
    void SetModele(const Chaine& modele) { m_modele = modele; }
    void SetValuesPath(const Chaine& path) { m_valuesPath = path; }
    void SetCountry(const Chaine& country) { m_country = country; }
    void SetLanguage(uint16_t language) { m_language = language; }
    void SetMaximize(bool maximize) { m_maximize = maximize; }
    void SetMacros(const PTableauClefsNC& macros) { m_macros = macros; }

    const Folders& GetModelesDirs() const { return m_modelDirs; }
    const Folders& GetFormatsDirs() const { return m_formatDirs; }
    const PTableauClefsNC& GetMacros() const { return m_macros; }

    // The registry's "ZentabPath" under "Settings", its variables expanded; when empty,
    // "Zentab.exe" in the host's programs folder.
    static Chaine GetZentabPath();

    // The designer's arguments, the program first, in the order the designer expects them.
    std::vector<Chaine> GetArguments(const Chaine& program) const;

    // Starts the designer without waiting for it; message 15005 when it cannot start. The
    // program must be a rooted path, and no value may start with '-' or hold a control
    // character, so that nothing a value holds can turn into a switch of its own.
    bool Run() const;

private:
    bool HasHostileValue() const;

    Chaine m_application;
    Folders m_modelDirs;
    Folders m_formatDirs;
    Chaine m_dico;
    Chaine m_famille;
    Chaine m_modele;
    bool m_maximize = false;
    Chaine m_valuesPath;
    Chaine m_country;
    uint16_t m_language = 0x400;
    PTableauClefsNC m_macros;
};
