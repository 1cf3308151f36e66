#pragma once
// The system's text type: an 8-bit (code page 1252), zero-terminated, reference-counted
// string with copy-on-write. The object is one pointer to the text; the block header
// {reference count, length including the terminator, capacity} sits just before it.
// Reference counts are interlocked: copies may live on several threads, but one Chaine
// object must not be changed by two threads at once.
#include <cassert>
#include <cstdarg>
#include <cstdint>
#include <type_traits>

#include "foundation/memory/BlockStorage.h"
#include "platform/win/WindowHandles.h"

class CArchive;
template <class T>
class PTableau;
class EBlobHolder;
namespace sys {
class FileHandle;
class Module;
} // namespace sys
namespace ui {
class CString;
class CWnd;
} // namespace ui
namespace win {
class ResourceModule;
}

// Operands refused next to a Chaine in + and -: every integer and enumeration type but char.
template <class T>
concept ChaineRefusedOperand =
    (std::is_integral_v<std::remove_cvref_t<T>> || std::is_enum_v<std::remove_cvref_t<T>>) &&
    !std::is_same_v<std::remove_cvref_t<T>, char>;

class Chaine {
public:
    Chaine() noexcept;
    Chaine(const Chaine& other) noexcept;
    Chaine(Chaine&& other) noexcept;
    // A pointer below 65,536 is a string resource id, never dereferenced: the string is
    // loaded with LoadAfxString (0 gives the empty string).
    Chaine(const char* text);
    Chaine(char c, int count);
    // `count` bytes; with `stopAtZero` the text ends at its first zero byte.
    Chaine(const void* bytes, int count, bool stopAtZero = false);
    ~Chaine();

    Chaine& operator=(const Chaine& other) noexcept;
    Chaine& operator=(Chaine&& other) noexcept;
    Chaine& operator=(const char* text);
    Chaine& SetChar(char c);
    Chaine& SetBytes(const void* bytes, int count);
    Chaine& AssignN(const char* text, int count);
    void Empty();

    // Characters, the terminator excluded.
    int GetLength() const { return static_cast<int>(Block()->length) - 1; }
    bool IsEmpty() const { return Block()->length <= 1; }
    const char* GetString() const { return m_text; }
    operator const char*() const { return m_text; }
    // The terminator may be read; nothing past it.
    char GetAt(int index) const
    {
        assert(index >= 0 && index <= GetLength());
        return m_text[index];
    }
    char operator[](int index) const
    {
        assert(index >= 0 && index <= GetLength());
        return m_text[index];
    }
    void SetAt(int index, char c);

    Chaine& operator+=(const Chaine& other);
    Chaine& operator+=(const char* text);
    friend Chaine operator+(const Chaine& a, const Chaine& b);
    friend Chaine operator+(const Chaine& a, const char* b);
    friend Chaine operator+(const Chaine& a, char c);
    friend Chaine operator+(char c, const Chaine& a);
    // A number added to a string would otherwise become a control byte (through the char
    // append) or, through the pointer conversion, a pointer into a temporary's text: refuse
    // both at compile time. Numbers go in through SetLong, Format and friends.
    template <class T>
        requires ChaineRefusedOperand<T>
    friend Chaine operator+(const Chaine& a, T n) = delete;
    template <class T>
        requires ChaineRefusedOperand<T>
    friend Chaine operator+(T n, const Chaine& a) = delete;
    template <class T>
        requires ChaineRefusedOperand<T>
    friend Chaine operator-(const Chaine& a, T n) = delete;
    Chaine& AppendWithSeparator(const char* separator, const Chaine& item);
    Chaine& AppendWithSeparatorChar(char separator, const Chaine& item);

    friend bool operator==(const Chaine& a, const Chaine& b);
    friend bool operator==(const Chaine& a, const char* b);
    int Compare(const Chaine& other) const;
    int Compare(const char* other) const;
    int CompareNoCase(const Chaine& other) const;
    int CompareNoCase(const char* other) const;
    int CompareLower(const Chaine& other) const;
    bool EqualsNoCase(const Chaine& other) const;
    bool EqualsNoCase(const char* other) const;
    bool IsChar(char c) const;
    bool IsCharNoCase(char c) const;
    bool ShareIfEqual(const Chaine& other);

    Chaine& MakeUpper();
    Chaine& MakeLower();
    Chaine& MakeReverse();
    Chaine& AnsiToOem();
    Chaine& OemToAnsi();
    // Re-encodes the text for a single-byte code page; unmapped characters become spaces.
    Chaine& ToCodePage(int codePage);

    Chaine Left(int n) const;
    Chaine Mid(int start) const;
    Chaine Mid(int start, int n) const;
    Chaine Right(int n) const;
    Chaine SpanIncluding(const char* set) const;
    Chaine SpanExcluding(const char* set) const;
    Chaine WordFrom(int start) const;

    char* GetBuffer(int n);
    // A writable pointer to one character (the terminator's place included) of unshared
    // storage; null for a position outside the string.
    char* GetBufferAt(int index);
    char* GetBufferSetLength(int n);
    void ReleaseBuffer(int n = -1);
    void CopyToBuffer(char* buffer, int size, char fill = 0) const;
    void CopyToField(char* buffer, int size, char fill = 0) const;

    void SetUserName();
    // Moves the text into a heap block of its own, shared with nobody.
    void Isolate();

    // Buffer primitives on which every edit is built.
    static StringBlock* CopyBeforeWrite(StringBlock* block);
    static StringBlock* PrepareBuffer(StringBlock* block, uint32_t n);
    static StringBlock* GrowBuffer(StringBlock* block, uint32_t n);
    static StringBlock* CompactBuffer(StringBlock* block);
    static uint32_t GrowthCapacity(uint32_t oldCapacity, uint32_t n);
    // The longest block length (terminator included); longer requests raise std::bad_alloc.
    static constexpr uint32_t kMaxLength = 0x7FFFFFFF;

    const StringBlock* Block() const
    {
        const StringBlock* block = StringBlock::FromText(m_text);
        // Its length, terminator included, within its capacity. (The count is left alone:
        // other threads change it atomically.)
        assert(block->length >= 1 && block->length <= block->capacity);
        return block;
    }
    bool IsSharedEmpty() const;

    // Module constants: the empty string and the line break "\r\n".
    static const Chaine& EmptyString();
    static const Chaine& CrLf();

    friend CArchive& operator<<(CArchive& ar, const Chaine& s);
    friend CArchive& operator>>(CArchive& ar, Chaine& s);

    // --- Wide text and amounts in words (foundation/numbers/ChaineAmounts.cpp) ---
    // From UTF-16 text to code page 1252; characters it lacks become '?'.
    Chaine& FromWide(const char16_t* text);
    // The amount in words in the current language; a unit word without ',' gets its
    // plural form ("euro" gives "euros,euro").
    Chaine& SetAmountInWords(double value, Chaine mainUnit, Chaine fractionUnit, int decimals,
                             bool wordsMode);

    // --- Search and editing (foundation/strings/ChaineEdit.cpp, ChaineFields.cpp, Wildcard.cpp) ---
    // Positions count from 0 and -1 means "not found"; a no-case flag folds both sides through
    // the upper-case table. Searches from a negative start find nothing; edits at an
    // out-of-range position leave the string unchanged.

    bool Contains(char c) const;
    // The terminator position is searched too: looking for 0 gives the character count.
    int FindChar(char c, bool noCase = false, int start = 0) const;
    // A start of -1 or at/after the end starts at the terminator position.
    int ReverseFindChar(char c, bool noCase = false, int start = -1) const;
    int Find(const char* text, bool noCase = false, int start = 0) const;
    bool MatchAt(const char* text, int n, bool noCase, int position) const;
    int FindOneOf(const char* set, int start = 0) const;
    int FindNotOneOf(const char* set, int start = 0) const;
    static bool CharEquals(char a, char b, bool noCase);
    bool StartsWith(const char* prefix) const;
    // As StartsWith, the case of letters ignored.
    bool BeginsWithNoCase(const char* prefix) const;

    // Occurrences never overlap: the scan resumes after each replaced one.
    Chaine& Replace(const char* oldText, const char* newText, bool noCase = false, int start = 0);
    int ReplaceFirst(const char* oldText, const char* newText, bool noCase = false, int start = 0);
    Chaine& ReplaceRange(int position, int n, const char* text);
    Chaine& RemoveAll(const char* text, bool noCase = false, int start = 0);
    Chaine& Remove(const Chaine& text);
    Chaine& Remove(char c);
    Chaine& RemoveChars(const char* set);
    Chaine& ReplaceChar(char from, char to, int start = 0);
    Chaine& Delete(int position, int n = 1);
    char RemoveAt(int position);
    // A position past the end is reached by padding with spaces.
    Chaine& Insert(int position, const char* text);
    Chaine& InsertChar(int position, char c);

    // The empty string gives no field; a trailing separator gives a trailing empty field.
    PTableau<Chaine> Split(char separator, bool noCase = false) const;
    Chaine& Join(const PTableau<Chaine>& array, char separator);
    Chaine GetField(char separator, int n, bool noCase = false) const;
    Chaine GetFieldEx(char separator, int n, bool noCase, bool rest) const;
    Chaine ExtractField(char separator, int n, bool noCase = false);
    Chaine ExtractLine(int n = 0);
    bool SplitAtFirst(char c, Chaine& before, Chaine& after, bool noCase = false) const;
    Chaine BeforeFirst(char c, bool noCase = false) const;
    Chaine AfterFirst(char c, bool noCase = false) const;
    Chaine AfterLast(char c) const;

    Chaine& TrimLeftChar(char c);
    Chaine& TrimRightChar(char c);
    Chaine& TrimRightAny(const char* set);
    Chaine& PadLeft(int n, char fill = ' ');
    Chaine& PadRight(int n, char fill = ' ');
    Chaine& PadCenter(int n, char fill = ' ');
    Chaine Quote(char c = '"') const;

    // Every output line, the last included, ends with "\r\n"; a width below 1 cuts nothing.
    Chaine& WordWrap(int width);
    Chaine ToCRLF() const;

    // Wildcard search (the pattern language is in foundation/strings/Wildcard.h): the first
    // position from start where the pattern matches a non-empty text; captures receive what
    // each '*' consumed.
    bool FindWildcard(Chaine& result, const char* pattern, int& position, PTableau<Chaine>* captures,
                      int start = 0, bool noCase = false) const;
    bool FindPattern(Chaine& result, const char* pattern, int& position, PTableau<Chaine>* captures,
                     int start = 0) const;
    // The position of the match, -1 for none; `captured` gets the text of the first '*'.
    int FindWildcardCapture(const char* pattern, Chaine& captured, int start = 0, bool noCase = false) const;

    Chaine& SetHex(uint32_t value);
    uint32_t GetHex() const;
    Chaine& SetHexBytes(const void* bytes, int n);
    int GetHexBytes(void* buffer, int size) const;

    // --- Numbers in text (foundation/numbers/ChaineNumbers.cpp) ---
    double ToDouble() const;
    // Spaces anywhere are ignored: " 1 2 3" is 123.
    int32_t ToInt() const;
    uint32_t ToULong() const;
    // Optional blanks, a sign or digit, digits, optional blanks; at most maxDigits from the
    // sign or first digit to the last digit. A lone sign passes.
    bool IsInteger(int maxDigits = 10) const;
    bool IsUnsigned(int maxDigits = 10) const;
    Chaine& SetLong(int32_t value);
    Chaine& SetULong(uint32_t value);
    Chaine& SetUInt64(uint64_t value);
    // FromDouble(value, decimals, 32, ".", false).
    Chaine& SetDouble(double value, int decimals);
    // `decimals` -1 is the automatic mode (up to 6, trailing zeros dropped, tiny values in
    // exponent form); below -1, that many decimals without rounding first. A text longer
    // than maxWidth turns to exponent form, or "+++" when even that cannot fit. With
    // blankIfNoDigit a text without any digit 1-9 is empty.
    static Chaine FromDouble(double value, int decimals, int maxWidth, const char* separator,
                             bool blankIfNoDigit);

    // --- String resources and formatting (foundation/strings/ChaineFormat.cpp) ---
    // String `id` of the module in the current interface language.
    Chaine(uint32_t id, const win::ResourceModule* module);
    // Each returns whether a non-empty string was found; the string is empty otherwise.
    bool LoadString(uint32_t id, const win::ResourceModule* module);
    bool LoadStringNeutral(uint32_t id, const win::ResourceModule* module);
    bool LoadStringInLanguage(uint32_t id, const win::ResourceModule* module, uint16_t language);
    // From the first module of the resource chain that holds the string's block.
    bool LoadAfxString(uint32_t id);
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // The format is string `id`; the arguments must match its conversions.
    void FormatResource(const win::ResourceModule* module, uint32_t id, ...);
    void FormatAfxString(uint32_t id, ...);
    // The system's text for an error code, its inserts from the arguments; string 64012
    // with the code when the system has none.
    void FormatSystemError(uint32_t code, ...);

    // --- Windows and framework strings (foundation/strings/ChaineWindows.cpp) ---
    explicit Chaine(const ui::CString& text);
    explicit Chaine(const ui::CWnd& window);
    // A null window gives the empty string.
    explicit Chaine(const ui::CWnd* window);
    explicit Chaine(HWND window);
    Chaine& operator=(const ui::CString& text);
    Chaine& operator+=(const ui::CString& text);
    Chaine& GetWindowText(const ui::CWnd& window);
    void SetWindowText(ui::CWnd& window) const;
    // The word sort of the locale (CompareStringA): -1, 0 or 1.
    int CompareLocale(const Chaine& other, uint32_t flags, uint32_t locale) const;

    // --- Paths and blob holders (foundation/files/ChainePaths.cpp, foundation/strings/ChaineBlob.cpp) ---
    // Paths are Windows paths: '\' and '/' separate, ':' ends a drive; new separators are '\'.

    // The blob's bytes as text; empty for a null holder, no blob or size 0.
    explicit Chaine(const EBlobHolder& holder);
    explicit Chaine(const EBlobHolder* holder);
    Chaine& operator=(const EBlobHolder& holder);
    // The characters without terminator; false when the holder cannot record that many.
    [[nodiscard]] bool StoreInBlob(EBlobHolder& holder) const;

    Chaine& AppendPath(const Chaine& name);
    // Resolves `path` against this folder, then normalises "." and "..".
    Chaine& CombinePath(const Chaine& path);
    Chaine GetCombinedPath(const Chaine& path) const;
    Chaine& NormalizePath();
    // Roots: "X:\", "X:", a single separator, "\\server\share\"; both empty without one.
    void SplitRoot(Chaine& root, Chaine& rest) const;
    Chaine GetRoot() const;
    bool IsAbsolutePath() const;
    bool IsBareRoot() const;
    bool HasValidFileName() const;
    Chaine GetFileName() const;
    Chaine GetFileTitle() const;
    Chaine GetExtension() const;
    Chaine GetDirectory() const;
    Chaine GetDirectoryPrefix() const;
    Chaine& RemoveTrailingSeparator();
    // Makes the text usable as a file name; with `avoidDeviceNames`, never empty nor a device.
    Chaine& MakeValidFileName(bool avoidDeviceNames);

    // Files and folders at the path this string holds (foundation/files/ChaineFile.cpp).
    bool PathExists() const;
    bool FileExists() const;
    bool DirectoryExists() const;
    bool IsReadOnlyFile() const;
    uint64_t GetFileSize() const;
    Chaine GetShortPath() const;
    // The whole file, bytes as they are; false (and the string unchanged) when the file
    // cannot be had whole, empty and false when it reads short.
    [[nodiscard]] bool LoadFromFile(const Chaine& path);
    [[nodiscard]] bool ReadFromHandle(sys::FileHandle& file);

    // Folders and names from the system; each sets this string.
    Chaine& SetModuleFileName(sys::Module* module);
    Chaine& GetTempDirectory();
    // A new empty file in the temporary folder; empty when none could be created.
    Chaine& MakeTempFileName(const Chaine& prefix);
    Chaine& GetWindowsDirectory(bool perUser);
    Chaine& GetSpecialFolder(int csidl);
    Chaine& GetAppDataFolder();
    Chaine& GetDocumentsFolder();

    // Empty when the variable is absent or empty.
    Chaine& GetEnvironmentVariable(const Chaine& name);
    // Sets the variable to this text; an empty text deletes it.
    bool SetEnvironmentVariable(const Chaine& name) const;
    Chaine& ExpandEnvironmentStrings();

    // --- Rich text and HTML (foundation/richtext/ChaineRichText.cpp) ---
    // Each converts the string in place and returns it.
    Chaine& RtfEscape();
    // An empty head stands for the default head of the engine's documents.
    Chaine& TextToRtf(Chaine head);
    Chaine& RtfToText();
    // For a piece cut out of a larger rich text: wrapped as a document first.
    Chaine& RtfFragmentToText();
    Chaine& MacToAnsi();
    Chaine& TextToHtml();
    Chaine& HtmlToText();


private:
    explicit Chaine(StringBlock* block) noexcept : m_text(block->Text()) {}
    StringBlock* MutableBlock() { return StringBlock::FromText(m_text); }
    static StringBlock* NewBlock(uint32_t length);
    static void CheckLength(uint64_t length);
    static void AddRef(StringBlock* block) noexcept;
    static void Release(StringBlock* block) noexcept;
    static bool IsShared(const StringBlock* block) noexcept;
    void Adopt(StringBlock* block) noexcept { m_text = block->Text(); }
    void MakeWritable() { Adopt(CopyBeforeWrite(MutableBlock())); }
    void Assign(const char* bytes, uint32_t count);
    Chaine& Append(const char* bytes, uint32_t count);
    static Chaine Concat(const char* a, uint32_t na, const char* b, uint32_t nb);

    char* m_text;
};
