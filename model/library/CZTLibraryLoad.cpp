#include "model/document/Modele.h"
#include "model/file/ModelFile.h"
#include "model/library/CZTLibrary.h"
#include "model/library/CZTSourceSafe.h"
#include "model/library/UpdateModele.h"
#include "platform/hostlibs/NUVOptions.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/Keyboard.h"
#include "platform/sys/MessageBox.h"

namespace {

constexpr uint32_t kModelNotFound = 15701;
constexpr uint32_t kBadModelSize = 15703;
constexpr uint32_t kModelUnreadable = 15704;

constexpr std::size_t kSmallestModel = 10;
// Developer options that let a developer edit supplied models.
constexpr uint32_t kEditSuppliedOptions = 0x3;

// A supplied model may be modified only where a developer asks for it.
bool MayEditSupplied() { return sys::GetKeyState(sys::VK_CONTROL) < 0 || (GetNUVOptions(nullptr) & kEditSuppliedOptions); }

// The title's bytes folded into the eight bytes of the identifier, byte 0 the lowest.
uint64_t MUIDFromTitle(const Chaine& title, bool modifiable)
{
    uint64_t muid = 0;
    for (int j = 0; j < title.GetLength(); ++j)
        muid ^= static_cast<uint64_t>(static_cast<unsigned char>(title[j])) << (8 * (j % 8));
    muid |= 0x80;
    if (modifiable)
        muid |= 0x8000;
    else
        muid &= ~uint64_t{0x8000};
    return muid;
}

} // namespace

int CZTLibrary::ReadFromSourceSafe(const Chaine& path) { return CZTSourceSafe::ReadFromSourceSafe(path); }

bool CZTLibrary::UpdateModele(Modele* model) const { return ::UpdateModele(model, m_plan); }

void CZTLibrary::ShowLoadMessage(uint32_t id, const Chaine& path) const
{
    Chaine text;
    text.FormatAfxString(id, path.GetFileName().GetString());
    sys::MessageBox(text.GetString(), sys::MB_ICONERROR);
}

bool CZTLibrary::LoadModeleFromPath(const Chaine& path, Modele* model, uint32_t flags)
{
    const bool silent = (flags & kLoadSilent) != 0;
    const bool headerOnly = (flags & kLoadHeaderOnly) != 0;
    model->sourceControlState = 0;
    if (flags & kLoadFromVersionControl) {
        const int extracted = ReadFromSourceSafe(path);
        if (extracted == 0)
            return false;
        if (extracted == 1)
            model->sourceControlState = 1;
    }

    sys::FileHandle file = sys::FileHandle::OpenForReading(path.GetString());
    if (!file.IsOpen()) {
        if (!silent)
            ShowLoadMessage(kModelNotFound, path);
        return false;
    }
    const std::optional<uint64_t> size = file.Size();
    const uint64_t toRead = headerOnly ? model->GetLoadBufferSize() : size.value_or(0);
    if (toRead < kSmallestModel) {
        if (!silent)
            ShowLoadMessage(kBadModelSize, path);
        return false;
    }
    // A header longer than the first bytes (a long annotation) takes more of the file.
    std::size_t have = 0;
    const bool parsed = size && ReadModelFile(file, *size, *model, flags, have) && have >= kSmallestModel;

    if (have >= kSmallestModel) {
        if ((flags & kLoadKeepSupplied) == 0 && model->canModify != 0 && !MayEditSupplied())
            model->canModify = path.GetExtension().EqualsNoCase("zmn") ? 0 : 1;
        if (model->canModify != 0)
            model->canModify = sys::GetFileStatus(path.GetString()).readOnly ? 0 : 1;
        if (model->modelId == 0)
            model->modelId = MUIDFromTitle(path.GetFileTitle(), model->canModify != 0);
    }

    Chaine family = model->family;
    const int renamed = m_renames.Find(family.MakeUpper());
    if (renamed >= 0)
        model->family = m_renames.ValueAt(static_cast<unsigned>(renamed));

    // A model that did not read is reported as such rather than by a failed alignment.
    if (parsed && !headerOnly && !UpdateModele(model))
        return false;
    if (parsed)
        return true;
    if (!silent)
        ShowLoadMessage(kModelUnreadable, path);
    return false;
}

std::unique_ptr<Modele> CZTLibrary::LoadModeleFromPath(const Chaine& path, uint32_t flags)
{
    auto model = std::make_unique<Modele>();
    if (!LoadModeleFromPath(path, model.get(), flags))
        return nullptr;
    return model;
}

bool CZTLibrary::LoadModeleFromName(const Chaine& key, Modele* model, uint32_t flags)
{
    const CZTLibraryEntry* entry = Find(key);
    return entry && LoadModeleFromPath(entry->GetPath(), model, flags);
}

bool CZTLibrary::LoadModeleFromName(const Chaine& family, const Chaine& name, Modele* model, uint32_t flags)
{
    return LoadModeleFromName(Key(family, name), model, flags);
}

std::unique_ptr<Modele> CZTLibrary::LoadModeleFromName(const Chaine& key, uint32_t flags)
{
    auto model = std::make_unique<Modele>();
    if (!LoadModeleFromName(key, model.get(), flags))
        return nullptr;
    return model;
}

std::unique_ptr<Modele> CZTLibrary::LoadModeleFromName(const Chaine& family, const Chaine& name, uint32_t flags)
{
    return LoadModeleFromName(Key(family, name), flags);
}

bool CZTLibrary::LoadModeleFromMUID(uint64_t muid, Modele* model, uint32_t flags)
{
    return LoadModeleFromPath(GetPath(muid), model, flags);
}

std::unique_ptr<Modele> CZTLibrary::LoadModeleFromMUID(uint64_t muid, uint32_t flags)
{
    return LoadModeleFromPath(GetPath(muid), flags);
}

EWordCounter CZTLibrary::GetFieldsModeleFromPath(const Chaine& path)
{
    EWordCounter fields;
    if (const std::unique_ptr<Modele> model = LoadModeleFromPath(path, 0))
        model->CollectFields(fields);
    return fields;
}
