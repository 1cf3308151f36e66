#include "platform/registry/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/registry/RegistryTree.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace reg {

Value Value::OfText(std::string_view text)
{
    Value v;
    v.type = ValueType::Text;
    v.text = text;
    return v;
}

Value Value::OfNumber(uint32_t number)
{
    Value v;
    v.type = ValueType::Number;
    v.number = number;
    return v;
}

Value Value::OfBytes(std::vector<unsigned char> bytes)
{
    Value v;
    v.type = ValueType::Bytes;
    v.bytes = std::move(bytes);
    return v;
}

Value Value::OfTexts(std::vector<std::string> texts)
{
    Value v;
    v.type = ValueType::MultiText;
    v.texts = std::move(texts);
    return v;
}

bool operator==(const Value& a, const Value& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case ValueType::Text: return a.text == b.text;
    case ValueType::Number: return a.number == b.number;
    case ValueType::Bytes: return a.bytes == b.bytes;
    case ValueType::MultiText: return a.texts == b.texts;
    }
    return false;
}

Change Change::Set(std::string_view key, std::string_view name, const Value& value)
{
    return Change{Kind::SetValue, std::string(key), std::string(name), value};
}

Change Change::Delete(std::string_view key, std::string_view name)
{
    return Change{Kind::DeleteValue, std::string(key), std::string(name), Value{}};
}

Change Change::DeleteKeyIfEmpty(std::string_view key) { return Change{Kind::DeleteKeyIfEmpty, std::string(key), {}, Value{}}; }

std::string Store::GetText(std::string_view key, std::string_view name, std::string_view fallback) const
{
    const auto value = GetValue(key, name);
    return value && value->type == ValueType::Text ? value->text : std::string(fallback);
}

namespace {

// The operations of a store on a tree; the back ends only say how the tree is kept.
class TreeStore : public Store {
public:
    std::optional<Value> GetValue(std::string_view key, std::string_view name) const override
    {
        std::optional<Value> found;
        Read([&](const RegistryTree& tree) {
            if (const RegistryTree::Key* k = tree.Find(key))
                if (const Value* v = RegistryTree::FindValue(*k, name))
                    found = *v;
        });
        return found;
    }

    bool SetValue(std::string_view key, std::string_view name, const Value& value) override
    {
        if (!RegistryTree::SplitPath(key))
            return false;
        return Update([&](RegistryTree& tree) {
            RegistryTree::SetValue(*tree.FindOrCreate(key), name, value);
            return true;
        });
    }

    bool DeleteValue(std::string_view key, std::string_view name) override
    {
        return Update([&](RegistryTree& tree) {
            RegistryTree::Key* k = tree.Find(key);
            return k && RegistryTree::RemoveValue(*k, name);
        });
    }

    bool CreateKey(std::string_view key) override
    {
        if (!RegistryTree::SplitPath(key))
            return false;
        return Update([&](RegistryTree& tree) { return tree.FindOrCreate(key) != nullptr; });
    }

    bool DeleteKey(std::string_view key) override
    {
        return Update([&](RegistryTree& tree) { return tree.Remove(key); });
    }

    bool Apply(const std::vector<Change>& changes) override
    {
        for (const Change& change : changes)
            if (change.kind == Change::Kind::SetValue && !RegistryTree::SplitPath(change.key))
                return false;
        bool ran = false;
        bool changed = false;
        const bool kept = Update([&](RegistryTree& tree) {
            ran = true;
            for (const Change& change : changes)
                changed = ApplyOne(tree, change) || changed;
            return changed;
        });
        return kept || (ran && !changed);
    }

    bool KeyExists(std::string_view key) const override
    {
        bool exists = false;
        Read([&](const RegistryTree& tree) { exists = tree.Find(key) != nullptr; });
        return exists;
    }

    std::vector<std::string> SubKeyNames(std::string_view key) const override
    {
        std::vector<std::string> names;
        Read([&](const RegistryTree& tree) {
            if (const RegistryTree::Key* k = tree.Find(key))
                for (const auto& [folded, child] : k->children)
                    names.push_back(child->name);
        });
        return names;
    }

    std::vector<std::string> ValueNames(std::string_view key) const override
    {
        std::vector<std::string> names;
        Read([&](const RegistryTree& tree) {
            if (const RegistryTree::Key* k = tree.Find(key))
                for (const auto& [name, value] : k->values)
                    names.push_back(name);
        });
        return names;
    }

protected:
    static bool ApplyOne(RegistryTree& tree, const Change& change)
    {
        switch (change.kind) {
        case Change::Kind::SetValue:
            RegistryTree::SetValue(*tree.FindOrCreate(change.key), change.name, change.value);
            return true;
        case Change::Kind::DeleteValue: {
            RegistryTree::Key* k = tree.Find(change.key);
            return k && RegistryTree::RemoveValue(*k, change.name);
        }
        case Change::Kind::DeleteKeyIfEmpty: {
            const RegistryTree::Key* k = tree.Find(change.key);
            return k && k->values.empty() && k->children.empty() && tree.Remove(change.key);
        }
        }
        return false;
    }

    using Reader = std::function<void(const RegistryTree&)>;
    // Returns whether the tree changed and must be kept.
    using Updater = std::function<bool(RegistryTree&)>;
    virtual void Read(const Reader& reader) const = 0;
    virtual bool Update(const Updater& updater) = 0;
};

class MemoryStore final : public TreeStore {
protected:
    void Read(const Reader& reader) const override
    {
        std::lock_guard guard(m_lock);
        reader(m_tree);
    }
    bool Update(const Updater& updater) override
    {
        std::lock_guard guard(m_lock);
        return updater(m_tree);
    }

private:
    mutable std::mutex m_lock;
    RegistryTree m_tree;
};

// An advisory lock on a file of its own beside the store. `create` false: a missing lock
// file is not made, and nothing is held.
class FileLock {
public:
    FileLock(const std::string& path, bool exclusive, bool create, bool wait = true)
    {
        m_fd = create ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)
                      : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0)
            return;
        int result;
        do
            result = ::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB));
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool ReadWhole(const std::string& path, std::string& text, bool& missing)
{
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        missing = errno == ENOENT;
        return missing;
    }
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The file is named as the engine names files: a name missing as written is the entry that
// matches it without case. Every operation resolves it under the lock, and the lock file's
// name is the folded name, so that every spelling of the store reads and writes one file
// under one lock.
class FileStore final : public TreeStore {
public:
    explicit FileStore(std::string path) : m_path(std::move(path)) { RemoveLeftTemporaries(); }

protected:
    void Read(const Reader& reader) const override
    {
        std::lock_guard guard(m_lock);
        // Without a lock file nobody has written yet, and a folder the user cannot write
        // still reads; the writers' rename keeps every read whole either way.
        const FileLock lock(LockPath(), false, false);
        RegistryTree tree;
        if (Load(ResolvedPath(), tree))
            reader(tree);
    }

    bool Update(const Updater& updater) override
    {
        std::lock_guard guard(m_lock);
        const std::size_t slash = m_path.rfind('/');
        if (slash != std::string::npos && !MakeFolders(m_path.substr(0, slash)))
            return false;
        const FileLock lock(LockPath(), true, true);
        if (!lock.Held())
            return false;
        // Resolved and read again under the lock: another process may have made or changed it.
        const std::string path = ResolvedPath();
        RegistryTree tree;
        if (!Load(path, tree) || !updater(tree))
            return false;
        return sys::WriteWholeNativeFile(path, tree.Text());
    }

private:
    std::string ResolvedPath() const { return sys::ResolveNativePath(m_path); }

    std::string LockPath() const
    {
        const std::string resolved = ResolvedPath();
        const std::size_t slash = resolved.rfind('/');
        const std::string name = resolved.substr(slash == std::string::npos ? 0 : slash + 1);
        return resolved.substr(0, slash == std::string::npos ? 0 : slash + 1) +
               win::Cp1252ToUtf8(sys::FoldFileName(win::Utf8ToCp1252(name))) + ".lock";
    }

    // A writer killed in the middle leaves its temporary file; whoever opens the store next
    // removes it, when no writer is at work (the exclusive lock taken without waiting).
    void RemoveLeftTemporaries() const
    {
        const std::string path = ResolvedPath();
        if (sys::LeftTemporaries(path).empty())
            return;
        const FileLock lock(LockPath(), true, true, false);
        if (!lock.Held())
            return;
        for (const std::string& temporary : sys::LeftTemporaries(path))
            ::unlink(temporary.c_str());
    }

    static bool Load(const std::string& path, RegistryTree& tree)
    {
        std::string text;
        bool missing = false;
        if (!ReadWhole(path, text, missing))
            return false;
        return missing || tree.Parse(text);
    }

    std::string m_path;
    mutable std::mutex m_lock;
};

struct HostSlot {
    std::mutex lock;
    std::shared_ptr<Store> installed;
    std::shared_ptr<Store> file;
    std::string application;
};

HostSlot& TheHostSlot()
{
    static HostSlot* slot = new HostSlot;
    return *slot;
}

// What may appear in a file name: letters, digits and a few marks; the rest becomes '_'.
std::string FileTitle(std::string_view application)
{
    std::string title;
    for (const unsigned char c : application)
        title += (c >= 0x80 || std::isalnum(c) || c == '-' || c == '.' || c == ' ') ? static_cast<char>(c) : '_';
    if (title.empty() || title[0] == '.')
        title.insert(title.begin(), '_');
    return title;
}

std::string ExecutableTitle()
{
    std::string path = sys::ExecutablePath();
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos)
        path.erase(0, slash + 1);
    return path;
}

} // namespace

std::shared_ptr<Store> NewMemoryStore() { return std::make_shared<MemoryStore>(); }

std::shared_ptr<Store> NewFileStore(std::string nativePath) { return std::make_shared<FileStore>(std::move(nativePath)); }

std::shared_ptr<Store> HostRegistry()
{
    HostSlot& slot = TheHostSlot();
    std::lock_guard guard(slot.lock);
    if (slot.installed)
        return slot.installed;
    if (!slot.file) {
        const std::string folder = sys::ConfigurationFolder();
        const std::string application = slot.application.empty() ? ExecutableTitle() : slot.application;
        // Without a settings folder nothing can be kept: the key lives in memory.
        if (folder.empty())
            slot.file = NewMemoryStore();
        else
            slot.file = NewFileStore(sys::ToNativePath(folder) + "/" + win::Cp1252ToUtf8(FileTitle(application)) + ".reg");
    }
    return slot.file;
}

void SetHostRegistry(std::shared_ptr<Store> store)
{
    HostSlot& slot = TheHostSlot();
    std::lock_guard guard(slot.lock);
    slot.installed = std::move(store);
}

void SetHostApplication(std::string_view application)
{
    HostSlot& slot = TheHostSlot();
    std::lock_guard guard(slot.lock);
    slot.application = application;
    slot.file.reset();
}

} // namespace reg
