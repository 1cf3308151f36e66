#include <algorithm>

#include "foundation/files/ChaineFile.h"
#include "model/document/Modele.h"
#include "model/library/CZTLibrary.h"
#include "model/file/ModelFile.h"
#include "platform/hostlibs/RecycleFile.h"
#include "platform/sys/FileOperations.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/MessageBox.h"

namespace {

constexpr uint32_t kNoFileName = 15705;
constexpr uint32_t kNotSaved = 15706;
// What a save reports when the writer refuses the model or the version asked.
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr int kShift = 20;

// Beside the file, named from the file's own title: a dot in a folder name plays no part.
// Nothing to keep when the file does not exist yet; false, with the system's error, when
// the copy cannot be made.
[[nodiscard]] bool Backup(const Chaine& path, uint32_t* error)
{
    if (!sys::GetFileStatus(path.GetString()).exists)
        return true;
    const Chaine backup = path.GetDirectoryPrefix() + path.GetFileTitle() + ".BAK";
    return sys::CopyFile(path.GetString(), backup.GetString(), error);
}

void ShowNotSaved(const Modele& model, uint32_t error)
{
    Chaine reason;
    reason.FormatSystemError(error);
    Chaine text;
    text.FormatAfxString(kNotSaved, model.name.GetString(), static_cast<int>(error), reason.GetString());
    sys::MessageBox(text.GetString(), sys::MB_ICONERROR);
}

CZTLibrary::DirType SaveKind(uint32_t flags)
{
    if (flags & CZTLibrary::kSaveToMasterDir)
        return CZTLibrary::kMasterDir;
    if (flags & CZTLibrary::kSaveToDataDir)
        return CZTLibrary::kDataDir;
    if (flags & CZTLibrary::kSaveToOtherDir)
        return CZTLibrary::kOtherDir;
    return CZTLibrary::kModelsDir;
}

} // namespace

bool CZTLibrary::GenerateModelePath(Chaine& path, const Modele& model, const char* folder, bool supplied)
{
    Chaine family = model.family;
    family.MakeValidFileName(true);
    Chaine name = model.formerName.IsEmpty() ? model.name : model.formerName;
    name.MakeValidFileName(true);
    const Chaine base = family + " # " + name;
    const char* extension = supplied ? ".zmn" : ".zmd";
    if (!folder || !*folder) {
        path = base + extension;
        return true;
    }
    const Chaine directory(folder);
    path = JoinPath(directory, base + extension);
    for (int n = 1; sys::GetFileStatus(path.GetString()).exists; ++n) {
        Chaine numbered;
        numbered.Format("%s (%d)", base.GetString(), n);
        path = JoinPath(directory, numbered + extension);
    }
    return true;
}

bool CZTLibrary::InitPath(Chaine& path, const Modele& model, const char* given, DirType kind) const
{
    Chaine target;
    if (given) {
        target = given;
    } else {
        target = GetPath(model);
        if (target.IsEmpty()) {
            const Chaine* folder = StoredDir(kind);
            if (!folder)
                return false;
            target = *folder;
        }
    }
    if (target.IsEmpty())
        return false;
    if (!target.DirectoryExists()) {
        path = target;
        return true;
    }
    return GenerateModelePath(path, model, target.GetString(), kind == kMasterDir);
}

bool CZTLibrary::InternalSaveModele(Modele* model, Chaine& path, const char* given, uint32_t flags, int version)
{
    const bool silent = (flags & kSaveSilent) != 0;
    if (!InitPath(path, *model, given, SaveKind(flags))) {
        if (!silent) {
            Chaine text;
            text.FormatAfxString(kNoFileName, model->name.GetString());
            sys::MessageBox(text.GetString(), sys::MB_ICONERROR);
        }
        return false;
    }
    // A save that cannot keep the previous file as its backup is refused: the old file and
    // its old backup stay as they were, and the copy's error is reported as a failed save.
    uint32_t error = kErrorInvalidParameter;
    if (!Backup(path, &error)) {
        if (!silent)
            ShowNotSaved(*model, error);
        return false;
    }

    // The file is replaced only once the whole model is written and closed.
    error = kErrorInvalidParameter;
    const bool saved = SaveModelFile(path.GetString(), *model, (flags & kSaveShifted) ? kShift : 0, flags, version, &error);
    if (!saved && !silent)
        ShowNotSaved(*model, error);
    return saved;
}

bool CZTLibrary::SaveModele(Modele* model, const char* given, uint32_t flags, int version)
{
    Chaine path;
    if (!InternalSaveModele(model, path, given, flags, version))
        return false;
    if (!model->formerName.IsEmpty()) {
        RemoveModele(Key(model->family, model->formerName));
        model->formerName.Empty();
    }
    Add(path, *model, true);
    return true;
}

bool CZTLibrary::SaveModele(Modele* model, CZTLibraryEntry& entry, uint32_t flags, int version)
{
    Chaine path;
    if (!InternalSaveModele(model, path, entry.GetPath().GetString(), flags, version))
        return false;
    entry.SetName(model->name);
    model->formerName.Empty();
    return true;
}

bool CZTLibrary::ImportFile(const Chaine& source, DirType kind, const Modele* model)
{
    std::unique_ptr<Modele> loaded;
    if (!model) {
        loaded = LoadModeleFromPath(source, kLoadHeaderOnly);
        if (!loaded)
            return false;
        model = loaded.get();
    }
    Chaine destination;
    if (!InitPath(destination, *model, nullptr, kind))
        return false;
    uint32_t error = 0;
    if (!Backup(destination, &error))
        return false; // the file it would replace has no backup
    if (!sys::CopyFile(source.GetString(), destination.GetString()))
        return false;
    Add(destination, *model, true);
    return true;
}

bool CZTLibrary::ChangePath(const Chaine& key, const Chaine& newPath)
{
    CZTLibraryEntry* const entry = Find(key);
    if (newPath.IsEmpty() || !entry)
        return false;
    Chaine target = newPath;
    const Chaine extension = target.GetExtension();
    if (std::none_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](const char* known) { return extension.EqualsNoCase(known); }))
        target += ".zmd";
    if (!sys::MoveFile(entry->GetPath().GetString(), target.GetString()))
        return false;
    entry->SetPath(target);
    return true;
}

bool CZTLibrary::ChangePath(const Chaine& family, const Chaine& name, const Chaine& newPath)
{
    return ChangePath(Key(family, name), newPath);
}

bool CZTLibrary::ChangePath(const Modele& model, const Chaine& newPath)
{
    return ChangePath(model.family, model.formerName.IsEmpty() ? model.name : model.formerName, newPath);
}

bool CZTLibrary::DestroyModele(const Chaine& key)
{
    const Chaine path = GetPath(key);
    if (path.IsEmpty())
        return false;
    RemoveModele(key);
    return RecycleFile(path.GetString(), 0);
}

bool CZTLibrary::DestroyModele(const Chaine& family, const Chaine& name) { return DestroyModele(Key(family, name)); }
