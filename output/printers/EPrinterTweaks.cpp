// Tweak files: the per-driver adjustments of a printer, kept in one small XML file per
// driver model, in the common application data folder or the user's own.
#include <cmath>
#include <string>

#include "foundation/containers/PTableau.h"
#include "foundation/process/AppIdentity.h"
#include "output/printers/EPrinter.h"
#include "output/printers/TweakFile.h"
#include "platform/sys/FileOperations.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/Folders.h"

namespace {

constexpr int kCommonAppData = 35;
constexpr int kAppData = 26;

const char* const kFaxNames[] = {"", "Delrina", "MS", "Olitec"};
const char* const kConvNames[] = {"", "PDF", "HTML", "RTF", "JPEG", "Excel", "TIFF"};

Chaine Join(const Chaine& folder, const char* name)
{
    Chaine path = folder;
    if (!path.IsEmpty() && path.GetAt(path.GetLength() - 1) != '\\')
        path += "\\";
    path += name;
    return path;
}

// The folder when it is there or could be made (one level).
bool EnsureFolder(const Chaine& folder)
{
    const sys::FileStatus status = sys::GetFileStatus(folder.GetString());
    return status.directory || (!status.exists && sys::CreateFolder(folder.GetString()));
}

// The whole file, or none when it is missing, not a file, or larger than a tweak file can be
// (`tooLarge` then says so).
std::optional<std::string> ReadSmallFile(const Chaine& path, bool& tooLarge)
{
    tooLarge = false;
    sys::FileHandle file = sys::FileHandle::OpenForReading(path.GetString());
    if (!file.IsOpen())
        return std::nullopt;
    const std::optional<uint64_t> size = file.Size();
    if (!size)
        return std::nullopt;
    if (*size > TweakFile::kMaxFileSize) {
        tooLarge = true;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    const std::optional<std::size_t> read = file.Read(bytes.data(), bytes.size());
    if (!read)
        return std::nullopt;
    bytes.resize(*read);
    return bytes;
}

bool Exists(const Chaine& path) { return sys::GetFileStatus(path.GetString()).exists; }

} // namespace

Chaine EPrinter::iTweakFilePathDefault(bool common) const
{
    ELockAccess lock(m_lock);
    Chaine folder;
    if (common) {
        folder = sys::SpecialFolder(kCommonAppData).c_str();
        if (folder.IsEmpty()) {
            const Chaine windows = sys::WindowsDirectory(false).c_str();
            const Chaine programs = Join(windows.Left(3), "Program Files");
            if (sys::GetFileStatus(programs.GetString()).directory)
                folder = programs;
        }
    }
    if (folder.IsEmpty())
        folder = sys::SpecialFolder(kAppData).c_str();
    folder = Join(folder, GetAppSocietyID().GetString());
    EnsureFolder(folder);
    folder = Join(folder, "Printers");
    EnsureFolder(folder);
    Chaine file = m_internalDriverName;
    file.MakeValidFileName(true);
    file += ".xml";
    return Join(folder, file.GetString());
}

// The user may administer the common file when the common folder lets them replace its
// entries and the file, when there, is not read-only. Asked of the file system: no file is
// created to find out.
bool EPrinter::iMayAdministerCommonTweaks() const
{
    const Chaine path = iTweakFilePathDefault(true);
    const Chaine folder = path.GetDirectoryPrefix();
    if (!sys::IsFolderWritable(folder.GetString()))
        return false;
    const sys::FileStatus status = sys::GetFileStatus(path.GetString());
    return !status.exists || (!status.directory && !status.readOnly);
}

// A user who may administer the common file reads and writes it. Any other user writes
// the file of their own, and reads it when there, else the common one when there: shared
// tweaks apply to them until they save their own.
Chaine EPrinter::iTweakFilePathCurrent(bool forLoading) const
{
    ELockAccess lock(m_lock);
    if (iMayAdministerCommonTweaks())
        return iTweakFilePathDefault(true);
    const Chaine user = iTweakFilePathDefault(false);
    if (forLoading && !Exists(user)) {
        const Chaine common = iTweakFilePathDefault(true);
        if (Exists(common))
            return common;
    }
    return user;
}

Chaine EPrinter::GetTweakProblems() const
{
    ELockAccess lock(m_lock);
    return m_tweakProblems;
}

bool EPrinter::LoadTweaks()
{
    ELockAccess lock(m_lock);
    m_tweakProblems.Empty();
    if (m_internalDriverName.IsEmpty()) {
        for (unsigned bit = 0; bit < kDriverCapsCount; ++bit)
            m_extCaps.Set(static_cast<DriverCapsFlags>(bit), HasExtCap(static_cast<DriverCapsFlags>(bit), true));
        ApplyDetectedProtocols();
        return false;
    }
    const Chaine path = iTweakFilePathCurrent(true);
    PrinterTweaks tweaks;
    std::vector<std::string> problems;
    bool damaged = false;
    bool tooLarge = false;
    if (const std::optional<std::string> text = ReadSmallFile(path, tooLarge)) {
        // An empty file holds no tweaks yet; anything else must be a tweak document.
        if (!text->empty() && !TweakFile::Parse(*text, tweaks, problems)) {
            damaged = true;
            tweaks = PrinterTweaks{};
        }
    } else if (tooLarge) {
        problems.push_back("the file is larger than a tweak file can be");
        damaged = true;
    }

    const Chaine fax = tweaks.faxProtocol.value_or(Chaine());
    m_faxProtocol = FaxNone;
    bool knownFax = false;
    for (uint32_t i = 0; i < std::size(kFaxNames); ++i)
        if (fax.EqualsNoCase(kFaxNames[i])) {
            m_faxProtocol = static_cast<FaxProtocol>(i);
            knownFax = true;
            break;
        }
    if (!knownFax)
        problems.push_back(std::string("unknown fax protocol \"") + fax.GetString() + "\"");

    const Chaine conv = tweaks.convProtocols.value_or(Chaine());
    const PTableau<Chaine> fields = conv.Split(',');
    if (fields.Size() > 0) {
        PUniqueT<ConvertProtocol> protocols;
        for (unsigned f = 0; f < fields.Size(); ++f) {
            bool known = false;
            for (uint32_t p = 0; p < std::size(kConvNames) && !known; ++p)
                if (fields.GetAt(f).EqualsNoCase(kConvNames[p])) {
                    protocols.Find(static_cast<ConvertProtocol>(p), kFindOrAdd);
                    known = true;
                }
            if (!known)
                problems.push_back(std::string("unknown conversion protocol \"") + fields.GetAt(f).GetString() + "\"");
        }
        m_convProtocols = protocols;
    }

    // Offsets beyond a metre are no page correction.
    constexpr double kMaxOffset = 1000.0;
    m_offsetX = m_offsetY = 0.0;
    if (tweaks.offsetCorrect) {
        const auto pair = TweakFile::ParsePair(*tweaks.offsetCorrect);
        if (pair && std::fabs(pair->first) <= kMaxOffset && std::fabs(pair->second) <= kMaxOffset) {
            m_offsetX = pair->first;
            m_offsetY = pair->second;
        } else {
            problems.push_back(std::string("page offsets \"") + tweaks.offsetCorrect->GetString() + "\" ignored");
        }
    }
    m_factorX = m_factorY = 1.0;
    if (tweaks.sizeCorrect) {
        const auto pair = TweakFile::ParsePair(*tweaks.sizeCorrect);
        if (pair) {
            const auto factor = [](double f) { return f < 0.5 || f > 1.5 ? 1.0 : f; };
            m_factorX = factor(pair->first);
            m_factorY = factor(pair->second);
        } else {
            problems.push_back(std::string("page factors \"") + tweaks.sizeCorrect->GetString() + "\" ignored");
        }
    }

    // Detection after the protocols: a detected fax or converter sets them over the file's.
    bool incomplete = false;
    for (unsigned bit = 0; bit < kDriverCapsCount; ++bit) {
        const auto cap = static_cast<DriverCapsFlags>(bit);
        if (tweaks.caps[bit]) {
            m_extCaps.Set(cap, *tweaks.caps[bit]);
            continue;
        }
        m_extCaps.Set(cap, HasExtCap(cap, true));
        incomplete = true;
        if (cap == UseFaxProtocol)
            iApplyDetectedFax();
        else if (cap == UseConvProtocol || cap == IsAmyuni)
            iApplyDetectedConv();
    }
    for (const std::string& line : problems) {
        if (!m_tweakProblems.IsEmpty())
            m_tweakProblems += "\n";
        m_tweakProblems += line.c_str();
    }
    // A damaged file is left for its author to mend: the detected values stay in memory.
    if (incomplete && !damaged)
        SaveTweaks();
    return true;
}

bool EPrinter::SaveTweaks()
{
    ELockAccess lock(m_lock);
    if (m_internalDriverName.IsEmpty())
        return true;
    PrinterTweaks tweaks;
    for (unsigned bit = 0; bit < kDriverCapsCount; ++bit)
        tweaks.caps[bit] = m_extCaps.Has(static_cast<DriverCapsFlags>(bit));
    tweaks.faxProtocol = Chaine(m_faxProtocol < std::size(kFaxNames) ? kFaxNames[m_faxProtocol] : "");
    PTableau<Chaine> names;
    for (unsigned i = 0; i < m_convProtocols.Size(); ++i) {
        const ConvertProtocol p = m_convProtocols.GetAt(i);
        names.Add(Chaine(p < std::size(kConvNames) ? kConvNames[p] : ""));
    }
    Chaine conv;
    conv.Join(names, ',');
    tweaks.convProtocols = conv;
    tweaks.offsetCorrect = TweakFile::FormatPair(m_offsetX, m_offsetY);
    tweaks.sizeCorrect = TweakFile::FormatPair(m_factorX, m_factorY);
    const Chaine path = iTweakFilePathCurrent(false);
    // Not reported: the values stay in memory.
    (void)sys::ReplaceWholeFile(path.GetString(), TweakFile::Write(tweaks));
    return true;
}

bool EPrinter::SetExtCapsToDefault()
{
    ELockAccess lock(m_lock);
    for (const bool common : {true, false}) {
        const Chaine path = iTweakFilePathDefault(common);
        if (Exists(path))
            sys::DeleteFile(path.GetString());
    }
    return LoadTweaks();
}
