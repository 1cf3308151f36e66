// The Windows path algebra of Chaine: roots, parts, joins, normalisation, file names.
#include <string>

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

Chaine& Chaine::NormalizePath()
{
    if (IsBareRoot())
        return *this;
    Chaine dir = GetDirectory();
    const Chaine name = GetFileName();
    const bool dot = name == ".";
    const bool dotDot = name == "..";
    if (dir.IsBareRoot() && IsAbsolutePath())
        return *this = dot || dotDot ? dir : JoinPath(dir, name);
    if (!dir.IsEmpty())
        dir.NormalizePath();
    if (dir.IsEmpty() && !IsEmpty() && IsSeparator(m_text[0]))
        dir = "\\";
    if (dotDot && !dir.IsEmpty() && dir.GetFileName() != "..") {
        // Nothing lies above a root: "\.." stays "\", "C:.." names the drive's parent folder.
        if (!dir.IsBareRoot())
            return *this = dir.GetDirectory();
        if (IsSeparator(dir[dir.GetLength() - 1]))
            return *this = dir;
    }
    return *this = dot ? dir : JoinPath(dir, name);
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

bool Chaine::IsAbsolutePath() const
{
    const int n = GetLength();
    return (n >= 2 && m_text[0] == '\\' && m_text[1] == '\\') || (n >= 3 && m_text[1] == ':' && m_text[2] == '\\');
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
    for (const char* lineEnd : {"\r\r\n", "\r\n"})
        for (std::size_t at; (at = s.find(lineEnd)) != std::string::npos;)
            s.replace(at, std::char_traits<char>::length(lineEnd), " ");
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
