#include "platform/win/CompareString.h"

#include <array>
#include <vector>

namespace win {

namespace {

// Accents in the order of the default table; 0 is the bare letter.
enum Accent : uint8_t { kBare, kAcute, kGrave, kCircumflex, kDiaeresis, kTilde, kRing, kCedilla, kStroke, kCaron };
enum Case : uint8_t { kLower, kUpper, kVariant };
enum Kind : uint8_t { kIgnorable, kSymbol, kDigit, kLetter, kSpecial };

struct Element {
    uint16_t primary;
    uint8_t accent;
    uint8_t letterCase;
};

struct Weight {
    Kind kind = kIgnorable;
    Element first{};
    Element second{}; // of a letter that sorts as two (æ, œ, ß)
    bool twoElements = false;
};

constexpr uint16_t kSymbols = 0x100, kDigits = 0x200, kLetters = 0x300;

uint16_t LetterPrimary(char lower) { return static_cast<uint16_t>(kLetters + (lower - 'a') * 2); }

Weight Letter(char lower, Accent accent, Case letterCase)
{
    Weight w;
    w.kind = kLetter;
    w.first = {LetterPrimary(lower), accent, letterCase};
    return w;
}

Weight Pair(char a, char b, Case letterCase)
{
    Weight w = Letter(a, kBare, letterCase);
    w.second = {LetterPrimary(b), kBare, letterCase};
    w.twoElements = true;
    return w;
}

struct Accented {
    unsigned char upper;
    char base;
    Accent accent;
};

// The letters of the upper half of code page 1252 that are accented Latin letters; the lower
// case form is 0x20 above (except the pairs listed separately).
constexpr Accented kAccented[] = {
    {0xC0, 'a', kGrave},     {0xC1, 'a', kAcute},     {0xC2, 'a', kCircumflex}, {0xC3, 'a', kTilde},
    {0xC4, 'a', kDiaeresis}, {0xC5, 'a', kRing},      {0xC7, 'c', kCedilla},    {0xC8, 'e', kGrave},
    {0xC9, 'e', kAcute},     {0xCA, 'e', kCircumflex}, {0xCB, 'e', kDiaeresis}, {0xCC, 'i', kGrave},
    {0xCD, 'i', kAcute},     {0xCE, 'i', kCircumflex}, {0xCF, 'i', kDiaeresis}, {0xD0, 'd', kStroke},
    {0xD1, 'n', kTilde},     {0xD2, 'o', kGrave},     {0xD3, 'o', kAcute},      {0xD4, 'o', kCircumflex},
    {0xD5, 'o', kTilde},     {0xD6, 'o', kDiaeresis}, {0xD8, 'o', kStroke},     {0xD9, 'u', kGrave},
    {0xDA, 'u', kAcute},     {0xDB, 'u', kCircumflex}, {0xDC, 'u', kDiaeresis}, {0xDD, 'y', kAcute},
};

std::array<Weight, 256> BuildTable()
{
    std::array<Weight, 256> t{};
    for (int b = 0x20; b < 0x100; ++b)
        t[b] = Weight{kSymbol, {static_cast<uint16_t>(kSymbols + b), kBare, kLower}, {}, false};
    for (const int b : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xAD})
        t[b] = Weight{};
    t[0xA0] = Weight{kSymbol, {kSymbols + 0x20, kBare, kVariant}, {}, false}; // no-break space
    t['\''] = Weight{kSpecial, {'\'', kBare, kLower}, {}, false};
    t['-'] = Weight{kSpecial, {'-', kBare, kLower}, {}, false};
    for (int d = 0; d < 10; ++d)
        t['0' + d] = Weight{kDigit, {static_cast<uint16_t>(kDigits + d), kBare, kLower}, {}, false};
    t[0xB9] = Weight{kDigit, {kDigits + 1, kBare, kVariant}, {}, false};
    t[0xB2] = Weight{kDigit, {kDigits + 2, kBare, kVariant}, {}, false};
    t[0xB3] = Weight{kDigit, {kDigits + 3, kBare, kVariant}, {}, false};
    for (char c = 'a'; c <= 'z'; ++c) {
        t[static_cast<unsigned char>(c)] = Letter(c, kBare, kLower);
        t[static_cast<unsigned char>(c - 32)] = Letter(c, kBare, kUpper);
    }
    for (const Accented& a : kAccented) {
        t[a.upper] = Letter(a.base, a.accent, kUpper);
        t[a.upper + 0x20] = Letter(a.base, a.accent, kLower);
    }
    t[0xFF] = Letter('y', kDiaeresis, kLower);
    t[0x9F] = Letter('y', kDiaeresis, kUpper);
    t[0x8A] = Letter('s', kCaron, kUpper);
    t[0x9A] = Letter('s', kCaron, kLower);
    t[0x8E] = Letter('z', kCaron, kUpper);
    t[0x9E] = Letter('z', kCaron, kLower);
    t[0x83] = Letter('f', kStroke, kLower);
    t[0xAA] = Letter('a', kBare, kVariant);
    t[0xBA] = Letter('o', kBare, kVariant);
    t[0xC6] = Pair('a', 'e', kUpper);
    t[0xE6] = Pair('a', 'e', kLower);
    t[0x8C] = Pair('o', 'e', kUpper);
    t[0x9C] = Pair('o', 'e', kLower);
    t[0xDF] = Pair('s', 's', kLower);
    // Thorn and micro sign come after z.
    t[0xDE] = Weight{kLetter, {kLetters + 26 * 2, kBare, kUpper}, {}, false};
    t[0xFE] = Weight{kLetter, {kLetters + 26 * 2, kBare, kLower}, {}, false};
    t[0xB5] = Weight{kLetter, {kLetters + 27 * 2, kBare, kLower}, {}, false};
    return t;
}

const std::array<Weight, 256>& Table()
{
    static const std::array<Weight, 256> table = BuildTable();
    return table;
}

struct Key {
    std::vector<uint16_t> primary;
    std::vector<uint8_t> accents;
    std::vector<uint8_t> cases;
    std::vector<uint32_t> specials; // position among the elements, then the character
};

Key MakeKey(std::string_view text, uint32_t flags)
{
    const bool stringSort = (flags & SORT_STRINGSORT) != 0;
    const bool ignoreSymbols = (flags & NORM_IGNORESYMBOLS) != 0;
    Key k;
    auto push = [&k](const Element& e) {
        k.primary.push_back(e.primary);
        k.accents.push_back(e.accent);
        k.cases.push_back(e.letterCase);
    };
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const Weight& w = Table()[byte];
        switch (w.kind) {
        case kIgnorable:
            break;
        case kSpecial:
            if (ignoreSymbols)
                break;
            if (stringSort)
                push({static_cast<uint16_t>(kSymbols + byte), kBare, kLower});
            else
                k.specials.push_back(static_cast<uint32_t>(k.primary.size() << 8 | byte));
            break;
        case kSymbol:
            if (!ignoreSymbols)
                push(w.first);
            break;
        case kDigit:
        case kLetter:
            push(w.first);
            if (w.twoElements)
                push(w.second);
            break;
        }
    }
    return k;
}

template <class T>
int Lexicographic(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

} // namespace

int CompareStringA(LCID /*locale*/, uint32_t flags, std::string_view a, std::string_view b)
{
    const Key ka = MakeKey(a, flags);
    const Key kb = MakeKey(b, flags);
    int r = Lexicographic(ka.primary, kb.primary);
    if (r == 0 && !(flags & NORM_IGNORENONSPACE))
        r = Lexicographic(ka.accents, kb.accents);
    if (r == 0 && !(flags & NORM_IGNORECASE))
        r = Lexicographic(ka.cases, kb.cases);
    if (r == 0)
        r = Lexicographic(ka.specials, kb.specials);
    return r + 2;
}

} // namespace win
