#include "model/library/EZentab.h"

#include <string>

#include "foundation/process/AppIdentity.h"
#include "platform/hostlibs/DirectoryTree.h"
#include "platform/hostlibs/EFolder.h"
#include "platform/hostlibs/EGlobalMacros.h"
#include "platform/hostlibs/SpecialNUVPath.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Process.h"
#include "toolslib/registry/ERegValue.h"

namespace {

constexpr uint32_t kCannotStartMessage = 15005;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint16_t kUserDefaultLanguage = 0x400;

Chaine FromText(const std::string& text) { return Chaine(text.data(), static_cast<int>(text.size())); }

void SetDir(EZentab::Folders& folders, EZentab::DirType kind, const Chaine& path)
{
    if (path.IsEmpty()) {
        folders.RemoveKey(kind);
        return;
    }
    folders[static_cast<unsigned>(folders.Find(kind, kFindOrAdd))].value = path;
}

std::string_view View(const Chaine& text) { return {text.GetString(), static_cast<std::size_t>(text.GetLength())}; }

bool IsHostileValue(const Chaine& value) { return !sys::IsSafeArgumentValue(View(value)); }

bool IsRootedPath(const Chaine& path)
{
    return path.IsAbsolutePath() || (!path.IsEmpty() && (path[0] == '\\' || path[0] == '/'));
}

// %1 to %9 replaced in one pass by the inserts; inserted text is never scanned again.
Chaine FormatInserts(const Chaine& format, const std::vector<Chaine>& inserts)
{
    Chaine out;
    for (int i = 0; i < format.GetLength(); ++i) {
        const char c = format[i];
        if (c == '%' && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(format[i + 1] - '1');
            if (n < inserts.size())
                out += inserts[n];
            ++i;
            continue;
        }
        out += Chaine(&c, 1);
    }
    return out;
}

void MakeFolder(const Chaine& path)
{
    if (!path.DirectoryExists())
        RecurseCreateDirectory(path.GetString(), nullptr);
}

} // namespace

EZentab::EZentab() : EZentab(GetAppShortName()) {}

EZentab::EZentab(const Chaine& appShortName) : m_application(appShortName)
{
    if (!m_application.EqualsNoCase(GetAppShortName()))
        return;
    AddModelesDir(kMasterDir, FromText(SpecialNUVPath::Get(SpecialNUVPath::kMasterModels, SpecialNUVPath::kAsIs)));
    AddModelesDir(kModelsDir, FromText(SpecialNUVPath::Get(SpecialNUVPath::kModels, SpecialNUVPath::kAsIs)));
    AddModelesDir(kLegacyDir,
                  FromText(SpecialNUVPath::Get(SpecialNUVPath::Legacy::kModels, SpecialNUVPath::kAsIs)));
    AddFormatsDir(kMasterDir, FromText(SpecialNUVPath::Get(SpecialNUVPath::kMasterFormats, SpecialNUVPath::kAsIs)));
    AddFormatsDir(kModelsDir, FromText(SpecialNUVPath::Get(SpecialNUVPath::kFormats, SpecialNUVPath::kCreate)));
    for (const std::string& macro : EGlobalMacros::GetDefinedMacros())
        m_macros.Add(FromText(macro));
}

void EZentab::AddModelesDir(DirType kind, const Chaine& path) { SetDir(m_modelDirs, kind, path); }

void EZentab::AddFormatsDir(DirType kind, const Chaine& path) { SetDir(m_formatDirs, kind, path); }

void EZentab::SetFolder(const EFolder& folder, int index)
{
    const std::string application(GetAppName().GetString());
    const Chaine models = FromText(folder.GetSpecialPath(EFolder::kModels, application));
    MakeFolder(models);
    AddModelesDir(kDataDir, models);
    if (index >= 0) {
        const Chaine numbered = FromText(folder.GetSpecialPath(EFolder::kModels, index, application));
        MakeFolder(numbered);
        AddModelesDir(kDataSubDir, numbered);
    }
}

Chaine EZentab::GetZentabPath()
{
    Chaine path = ERegKey("Settings", kRegHostSettings)["ZentabPath"].Get(Chaine());
    if (!path.IsEmpty())
        return path.ExpandEnvironmentStrings();
    path = FromText(SpecialNUVPath::Get(SpecialNUVPath::kPrograms, SpecialNUVPath::kAsIs));
    return path.CombinePath("Zentab.exe");
}

std::vector<Chaine> EZentab::GetArguments(const Chaine& program) const
{
    std::vector<Chaine> args{program, "-Dico", m_dico};
    Chaine name;
    for (unsigned i = 0; i < m_modelDirs.Size(); ++i) {
        name.Format("-Modeles%d", static_cast<int>(m_modelDirs.GetAt(i).key));
        args.insert(args.end(), {name, m_modelDirs.GetAt(i).value});
    }
    for (unsigned i = 0; i < m_formatDirs.Size(); ++i) {
        name.Format("-Formats%d", static_cast<int>(m_formatDirs.GetAt(i).key));
        args.insert(args.end(), {name, m_formatDirs.GetAt(i).value});
    }
    if (!m_valuesPath.IsEmpty())
        args.insert(args.end(), {"-Values", m_valuesPath});
    if (m_language != kUserDefaultLanguage) {
        name.Format("%u", static_cast<unsigned>(m_language));
        args.insert(args.end(), {"-Language", name});
    }
    if (!m_country.IsEmpty())
        args.insert(args.end(), {"-Country", m_country});
    for (unsigned i = 0; i < m_macros.Size(); ++i)
        args.insert(args.end(), {"-Macro", m_macros.GetAt(i)});
    if (m_maximize)
        args.emplace_back("-Max");
    if (!m_famille.IsEmpty() && !m_modele.IsEmpty())
        args.push_back(m_famille + '@' + m_modele);
    return args;
}

bool EZentab::HasHostileValue() const
{
    bool hostile = IsHostileValue(m_dico) || IsHostileValue(m_valuesPath) || IsHostileValue(m_country);
    for (unsigned i = 0; i < m_modelDirs.Size(); ++i)
        hostile = hostile || IsHostileValue(m_modelDirs.GetAt(i).value);
    for (unsigned i = 0; i < m_formatDirs.Size(); ++i)
        hostile = hostile || IsHostileValue(m_formatDirs.GetAt(i).value);
    for (unsigned i = 0; i < m_macros.Size(); ++i)
        hostile = hostile || IsHostileValue(m_macros.GetAt(i));
    // The designer splits "family@model" at its first '@': a family holding one would give
    // it another family and model.
    if (!m_famille.IsEmpty() && !m_modele.IsEmpty())
        hostile = hostile || IsHostileValue(m_famille + '@' + m_modele) || m_famille.FindChar('@') >= 0;
    return hostile;
}

bool EZentab::Run() const
{
    const Chaine program = GetZentabPath();
    uint32_t error = kErrorInvalidParameter;
    if (IsRootedPath(program) && !sys::HasControlCharacter(View(program)) && !HasHostileValue()) {
        std::vector<std::string> args;
        for (const Chaine& arg : GetArguments(program))
            args.emplace_back(View(arg));
        // The designer runs on its own; the process handle only lets go of it.
        if (sys::Process::Start(args, "", &error).IsStarted())
            return true;
    }
    Chaine systemText;
    systemText.FormatSystemError(error, program.GetString());
    Chaine format;
    format.LoadAfxString(kCannotStartMessage);
    sys::MessageBox(FormatInserts(format, {program, systemText}).GetString(), sys::MB_ICONINFORMATION);
    return false;
}
