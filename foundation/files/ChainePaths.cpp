// The Windows path algebra of Chaine: roots, parts, joins, normalisation, file names.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/ChaineFile.h"
#include "foundation/strings/CaseTables.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool EndsComponent(char c) { return IsSeparator(c) || c == ':'; }

// The length of the root at the start of the text, 0 when it has none. `closeShare` tells
// that the root is a UNC share written without the separator that ends it.
int RootLength(const char* p, int n, bool& closeShare)
{
    closeShare = false;
    if (n >= 2 && p[1] == ':' && !IsSeparator(p[0]))
        return n >= 3 && IsSeparator(p[2]) ? 3 : 2;
    if (n >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
        int i = 2;
        while (i < n && !IsSeparator(p[i]))
            ++i;
        if (i == 2 || i >= n)
            return 0; // no server, or no share part
        const int share = ++i;
        while (i < n && !IsSeparator(p[i]))
            ++i;
        if (i == share)
            return 0;
        if (i < n)
            return i + 1;
        closeShare = true;
        return n;
    }
    return n >= 1 && IsSeparator(p[0]) ? 1 : 0;
}

int RootLength(const Chaine& s)
{
    bool closeShare = false;
    return RootLength(s.GetString(), s.GetLength(), closeShare);
}

bool IsBareRootText(const char* p, int n)
{
    bool closeShare = false;
    const int root = RootLength(p, n, closeShare);
    return root > 0 && root == n;
}

int LastComponentEnd(const Chaine& s)
{
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (EndsComponent(s[i]))
            return i;
    return -1;
}

int LastDot(const Chaine& s)
{
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (s[i] == '.')
            return i;
    return -1;
}

// Every occurrence of `from`, left to right without overlap, replaced by `to`.
std::string ReplaceEvery(const std::string& text, std::string_view from, char to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
        out.append(text, at, found - at);
        out += to;
    }
    out.append(text, at, std::string::npos);
    return out;
}

bool SameNoCase(const std::string& text, const char* upper)
{
    if (text.size() != std::char_traits<char>::length(upper))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (casefold::Upper(text[i]) != upper[i])
            return false;
    return true;
}

bool IsDeviceName(const std::string& name)
{
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (SameNoCase(name, device))
            return true;
    if (name.size() == 4 && name[3] >= '1' && name[3] <= '9') {
        const std::string stem = name.substr(0, 3);
        return SameNoCase(stem, "COM") || SameNoCase(stem, "LPT");
    }
    return false;
}

} // namespace

Chaine JoinPath(const Chaine& directory, const Chaine& name)
{
    if (directory.IsEmpty())
        return name;
    const bool nameStartsWithSeparator = !name.IsEmpty() && IsSeparator(name[0]);
    const bool directoryEnded = EndsComponent(directory[directory.GetLength() - 1]);
    if (nameStartsWithSeparator && directoryEnded)
        return directory + name.Mid(1);
    if (!nameStartsWithSeparator && !directoryEnded)
        return directory + '\\' + name;
    return directory + name;
}

Chaine& Chaine::AppendPath(const Chaine& name) { return *this = JoinPath(*this, name); }

Chaine& Chaine::CombinePath(const Chaine& path)
{
    if (path.IsEmpty())
        return *this;
    if (path.IsAbsolutePath())
        *this = path;
    else if (IsSeparator(path[0]))
        *this = JoinPath(GetRoot(), path);
    else
        AppendPath(path);
    return NormalizePath();
}

Chaine Chaine::GetCombinedPath(const Chaine& path) const
{
    Chaine combined(*this);
    combined.CombinePath(path);
    return combined;
}

namespace {

// The roots of a path's prefixes, with the UNC separators found once: asking a prefix of a
// long path for its root is then constant time, which keeps normalisation linear.
class PathRoots {
public:
    explicit PathRoots(std::string_view path)
    {
        if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
            m_server = Find(path, 2);
            m_share = m_server < path.size() ? Find(path, m_server + 1) : path.size();
        }
    }

    // RootLength of the first `n` characters of `text`, a path whose first separators sit
    // where this path's do.
    std::size_t Of(const char* text, std::size_t n) const
    {
        if (n >= 2 && text[1] == ':' && !IsSeparator(text[0]))
            return n >= 3 && IsSeparator(text[2]) ? 3 : 2;
        if (n >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
            if (m_server == 2 || m_server >= n)
                return 0; // no server, or no share part
            const std::size_t share = m_server + 1;
            if (share >= n || m_share == share)
                return 0;
            return m_share < n ? m_share + 1 : n;
        }
        return n >= 1 && IsSeparator(text[0]) ? 1 : 0;
    }
    bool IsBare(const char* text, std::size_t n) const
    {
        const std::size_t root = Of(text, n);
        return root > 0 && root == n;
    }
    // A UNC path with a server and no share has no root; its "\\server" must stay whole.
    std::size_t ServerOnlyEnd(std::string_view path) const
    {
        const bool serverOnly = path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
                                !IsSeparator(path[2]) && Of(path.data(), path.size()) == 0;
        return serverOnly ? m_server : 0;
    }

private:
    static std::size_t Find(std::string_view path, std::size_t from)
    {
        while (from < path.size() && !IsSeparator(path[from]))
            ++from;
        return from;
    }

    std::size_t m_server = 0;
    std::size_t m_share = 0;
};

std::size_t LastComponentEnd(const char* text, std::size_t n)
{
    for (std::size_t i = n; i-- > 0;)
        if (EndsComponent(text[i]))
            return i;
    return std::string_view::npos;
}

// GetDirectory of the first `n` characters, as a length.
std::size_t DirectoryLength(const PathRoots& roots, const char* text, std::size_t n)
{
    const std::size_t i = LastComponentEnd(text, n);
    if (i == std::string_view::npos || roots.IsBare(text, n))
        return 0;
    return roots.IsBare(text, i + 1) ? i + 1 : i;
}

// JoinPath(out, name), in place (a name never starts with a separator).
void AppendComponent(std::string& out, std::string_view name)
{
    if (!out.empty() && !EndsComponent(out.back()))
        out += '\\';
    out.append(name);
}

} // namespace

// The fold over the path's directories that the recursive definition describes (each
// directory is normalised, then its last name applied), done bottom-up with one buffer so
// that a path of any depth takes linear time and constant stack.
std::string NormalizedPath(std::string_view path)
{
    const PathRoots roots(path);
    const char* p = path.data();
    const std::size_t serverEnd = roots.ServerOnlyEnd(path);

    // The prefix lengths of the directories, from the whole path down to the first whose
    // result needs no directory of its own.
    std::vector<std::size_t> levels;
    std::string out;
    for (std::size_t n = path.size();;) {
        if (roots.IsBare(p, n) || (serverEnd && n <= serverEnd)) {
            out.assign(p, n);
            break;
        }
        const std::size_t dir = DirectoryLength(roots, p, n);
        const std::size_t nameStart = LastComponentEnd(p, n) + 1;
        const std::string_view name(p + nameStart, n - nameStart);
        const bool dots = name == "." || name == "..";
        const bool absolute = n >= 2 && ((p[0] == '\\' && p[1] == '\\') || (n >= 3 && p[1] == ':' && IsSeparator(p[2])));
        if (dir > 0 && roots.IsBare(p, dir) && absolute) {
            out.assign(p, dir);
            if (!dots)
                AppendComponent(out, name);
            break;
        }
        levels.push_back(n);
        if (dir == 0)
            break; // out stays empty: the directory of a name alone
        n = dir;
    }

    for (std::size_t k = levels.size(); k-- > 0;) {
        const std::size_t n = levels[k];
        const std::size_t nameStart = LastComponentEnd(p, n) + 1;
        const std::string_view name(p + nameStart, n - nameStart);
        if (name == "..") {
            const std::size_t last = LastComponentEnd(out.data(), out.size()) + 1;
            const bool parentIsDots = std::string_view(out).substr(last) == "..";
            if (!out.empty() && !parentIsDots) {
                // Nothing lies above a root: "\.." stays "\", "C:.." names the drive's parent
                // folder; nor above the server of a UNC path without a share.
                const bool atServer = serverEnd && out.size() <= serverEnd + 1;
                if (!roots.IsBare(out.data(), out.size()) && !atServer) {
                    out.resize(DirectoryLength(roots, out.data(), out.size()));
                    continue;
                }
                if (IsSeparator(out.back()) || atServer)
                    continue;
            }
        }
        if (name != ".")
            AppendComponent(out, name);
    }
    return out;
}

Chaine& Chaine::NormalizePath()
{
    const std::string normal = NormalizedPath(std::string_view(m_text, static_cast<std::size_t>(GetLength())));
    return AssignN(normal.data(), static_cast<int>(normal.size()));
}

void Chaine::SplitRoot(Chaine& root, Chaine& rest) const
{
    bool closeShare = false;
    const int n = RootLength(m_text, GetLength(), closeShare);
    if (n == 0) {
        root.Empty();
        rest.Empty();
        return;
    }
    const Chaine whole(*this); // root or rest may be this string
    root = whole.Left(n);
    if (closeShare)
        root += "\\";
    rest = whole.Mid(n);
}

Chaine Chaine::GetRoot() const
{
    Chaine root;
    Chaine rest;
    SplitRoot(root, rest);
    return root;
}

// A drive path written with '/' after the colon is absolute too: "C:/x" names the same file
// as "C:\\x", and treating it as relative appended it to the folder it was combined with.
bool Chaine::IsAbsolutePath() const
{
    const int n = GetLength();
    return (n >= 2 && m_text[0] == '\\' && m_text[1] == '\\') || (n >= 3 && m_text[1] == ':' && IsSeparator(m_text[2]));
}

bool Chaine::IsBareRoot() const { return IsBareRootText(m_text, GetLength()); }

bool Chaine::HasValidFileName() const
{
    if (IsEmpty())
        return false;
    for (int i = LastComponentEnd(*this) + 1; i < GetLength(); ++i)
        if (std::char_traits<char>::find("*?<>|\"", 6, m_text[i]))
            return false;
    return true;
}

Chaine Chaine::GetFileName() const
{
    if (IsBareRoot())
        return Chaine();
    return Mid(LastComponentEnd(*this) + 1);
}

Chaine Chaine::GetFileTitle() const
{
    const Chaine name = GetFileName();
    const int dot = LastDot(name);
    return dot < 0 ? name : name.Left(dot);
}

Chaine Chaine::GetExtension() const
{
    const Chaine name = GetFileName();
    const int dot = LastDot(name);
    return dot < 0 ? Chaine() : name.Mid(dot + 1);
}

Chaine Chaine::GetDirectory() const
{
    const int i = LastComponentEnd(*this);
    if (i < 0 || IsBareRoot())
        return Chaine();
    if (IsBareRootText(m_text, i + 1))
        return Left(i + 1);
    return Left(i);
}

Chaine Chaine::GetDirectoryPrefix() const
{
    const int i = LastComponentEnd(*this);
    if (i < 0 || IsBareRoot())
        return Chaine();
    return Left(i + 1);
}

Chaine& Chaine::RemoveTrailingSeparator()
{
    if (IsBareRoot())
        return *this;
    // Never into the root: "C:\\\\" keeps "C:\\".
    const int root = RootLength(*this);
    int n = GetLength();
    while (n > root && m_text[n - 1] == '\\')
        --n;
    while (n > root && m_text[n - 1] == '/')
        --n;
    if (n < GetLength())
        *this = Left(n);
    return *this;
}

Chaine& Chaine::MakeValidFileName(bool avoidDeviceNames)
{
    std::string s;
    for (int i = 0; i < GetLength(); ++i)
        if (m_text[i] != 0)
            s += m_text[i];
    // One pass per line end, left to right: a search from the start after each replacement
    // made a text of many line ends quadratic.
    for (const std::string_view lineEnd : {std::string_view("\r\r\n"), std::string_view("\r\n")})
        s = ReplaceEvery(s, lineEnd, ' ');
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';

    std::string kept;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 1 && u <= 31)
            continue;
        if (std::char_traits<char>::find("\"<>:/\\|?*", 9, c))
            continue;
        kept += c;
    }

    const std::size_t first = kept.find_first_not_of(' ');
    kept.erase(0, first == std::string::npos ? kept.size() : first);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '.'))
        kept.pop_back();

    if (avoidDeviceNames) {
        if (kept.empty())
            kept = "_";
        else if (IsDeviceName(kept))
            kept += '_';
    }
    Assign(kept.data(), static_cast<uint32_t>(kept.size()));
    return *this;
}
