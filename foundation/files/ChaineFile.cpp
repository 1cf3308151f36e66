// Files, folders and environment variables reached through a Chaine, and the host's path.
#include "foundation/files/ChaineFile.h"

#include <mutex>
#include <string>

#include "platform/sys/Environment.h"
#include "platform/sys/FileSystem.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Modules.h"

namespace {

// The most a Chaine holds: its length counts the terminator in 32 bits, and growth adds
// up to 32 KB on top of the request.
constexpr uint64_t kMaxTextBytes = 0x7FFF0000u;

Chaine FromText(const std::string& text) { return Chaine(text.data(), static_cast<int>(text.size())); }

// A value the system gives once; an empty one is asked for again on the next call.
class CachedText {
public:
    template <typename Compute>
    Chaine Get(Compute compute)
    {
        std::lock_guard guard(m_lock);
        if (m_value.IsEmpty())
            m_value = compute();
        return m_value;
    }

private:
    std::mutex m_lock;
    Chaine m_value;
};

sys::FileStatus StatusOf(const Chaine& path)
{
    if (!path.HasValidFileName())
        return {};
    return sys::GetFileStatus(path.GetString());
}

} // namespace

Chaine GetHostPath()
{
    static CachedText cache;
    return cache.Get([] { return FromText(sys::ExecutablePath()); });
}

Chaine GetHostDirectory()
{
    static CachedText cache;
    return cache.Get([] { return GetHostPath().GetDirectory(); });
}

bool Chaine::PathExists() const { return StatusOf(*this).exists; }

bool Chaine::FileExists() const
{
    const sys::FileStatus status = StatusOf(*this);
    return status.exists && !status.directory;
}

bool Chaine::DirectoryExists() const
{
    Chaine path(*this);
    path.RemoveTrailingSeparator();
    const sys::FileStatus status = StatusOf(path);
    return status.exists && status.directory;
}

bool Chaine::IsReadOnlyFile() const
{
    const sys::FileStatus status = StatusOf(*this);
    return status.exists && status.readOnly;
}

uint64_t Chaine::GetFileSize() const { return sys::GetFileStatus(m_text).size; }

Chaine Chaine::GetShortPath() const
{
    // Linux keeps no 8.3 names: a path that exists is its own short form.
    if (IsEmpty() || PathExists())
        return *this;
    return GetDirectory().GetShortPath().GetCombinedPath(GetFileName());
}

bool Chaine::LoadFromFile(const Chaine& path)
{
    if (!path.FileExists())
        return false;
    sys::FileHandle file = sys::FileHandle::OpenForReading(path.GetString());
    return file.IsOpen() && ReadFromHandle(file);
}

bool Chaine::ReadFromHandle(sys::FileHandle& file)
{
    const std::optional<uint64_t> size = file.Size();
    // A size the string cannot hold fails: it is never taken for an empty file.
    if (!size || *size > kMaxTextBytes)
        return false;
    if (*size == 0) {
        Empty();
        return true;
    }
    if (!file.Rewind())
        return false;
    const auto n = static_cast<uint32_t>(*size);
    Adopt(PrepareBuffer(MutableBlock(), n + 1));
    const std::optional<std::size_t> read = file.Read(m_text, n);
    if (!read || *read != n) {
        Empty();
        return false;
    }
    m_text[n] = 0;
    return true;
}

Chaine& Chaine::SetModuleFileName(sys::Module* module) { return *this = FromText(sys::GetModuleFileName(module)); }

Chaine& Chaine::GetTempDirectory()
{
    static CachedText cache;
    return *this = cache.Get([] { return FromText(sys::TempDirectory()); });
}

Chaine& Chaine::MakeTempFileName(const Chaine& prefix)
{
    const Chaine folder = Chaine().GetTempDirectory();
    if (folder.IsEmpty())
        Empty();
    else
        *this = FromText(sys::CreateTempFile(folder.GetString(), prefix.GetString()));
    return *this;
}

Chaine& Chaine::GetWindowsDirectory(bool perUser)
{
    // The first call decides the folder for both kinds.
    static CachedText cache;
    return *this = cache.Get([perUser] { return FromText(sys::WindowsDirectory(perUser)); });
}

Chaine& Chaine::GetSpecialFolder(int csidl)
{
    *this = FromText(sys::SpecialFolder(csidl));
    if (!IsEmpty())
        return *this;
    Chaine base = Chaine().GetEnvironmentVariable("systemdrive");
    if (base.IsEmpty())
        base = Chaine().GetEnvironmentVariable("windir").GetRoot();
    if (base.IsEmpty())
        base = "c:\\";
    if (csidl == 26) {
        Chaine user;
        user.SetUserName();
        base = base.GetCombinedPath("Profiles").GetCombinedPath(user).GetCombinedPath("Application Data");
    }
    return *this = base;
}

Chaine& Chaine::GetAppDataFolder() { return GetSpecialFolder(26); }

Chaine& Chaine::GetDocumentsFolder() { return GetSpecialFolder(5); }

Chaine& Chaine::GetEnvironmentVariable(const Chaine& name)
{
    const std::optional<std::string> value = sys::GetEnvironmentVariable(name.GetString());
    return *this = value ? FromText(*value) : Chaine();
}

bool Chaine::SetEnvironmentVariable(const Chaine& name) const
{
    if (IsEmpty())
        return sys::SetEnvironmentVariable(name.GetString(), std::nullopt);
    return sys::SetEnvironmentVariable(name.GetString(), std::string_view(m_text, static_cast<std::size_t>(GetLength())));
}

Chaine& Chaine::ExpandEnvironmentStrings()
{
    return *this = FromText(sys::ExpandEnvironmentStrings(std::string_view(m_text, static_cast<std::size_t>(GetLength()))));
}
