#include "platform/win/CompareString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win::CompareStringA;

struct Ordered {
    const char* intent;
    std::string first; // code page 1252
    std::string second;
    uint32_t flags = 0;
};

// Each pair must compare first < second (and the reverse greater).
const Ordered kOrdered[] = {
    {"a letter decides before any accent", "c\xF4te", "cotf"},
    {"a letter decides before any case", "Muller", "mullez"},
    {"the bare word before the accented one", "cote", "cot\xE9"},
    {"the first accent from the left decides", "cot\xE9", "c\xF4te"},
    {"two accents after one", "c\xF4te", "c\xF4t\xE9"},
    {"lower case before upper case", "muller", "Muller"},
    {"an accent decides before case", "Muller", "m\xFCller"},
    {"an accent outweighs case elsewhere in the word", "MULLER", "m\xFCller"},
    {"upper case Umlaut after lower case Umlaut", "m\xFCller", "M\xFCller"},
    {"acute before grave", "\xE9l\xE8ve", "\xE8leve"},
    {"a prefix first", "cot", "cote"},
    {"the hyphen weighs last in the word sort", "coop", "co-op"},
    {"the hyphen is ignored before letters decide", "co-op", "cope"},
    {"the apostrophe is ignored before letters decide", "l'arbre", "las"},
    {"in the string sort the hyphen is a symbol before letters", "co-op", "coop", win::SORT_STRINGSORT},
    {"symbols before digits", "!", "0"},
    {"digits before letters", "9", "a"},
    {"the sharp s sorts as ss, before st", "Stra\xDF" "e", "Strast"},
    {"ae ligature as a then e", "\xE6on", "af"},
    {"oe ligature as o then e", "c\x9Cur", "cof"},
    {"thorn after z", "zz", "\xFE"},
    {"a space sorts before letters", "a b", "ab"},
};

TEST(CompareStringTest, WordSortOrdersLettersThenAccentsThenCase)
{
    for (const Ordered& c : kOrdered) {
        EXPECT_EQ(CompareStringA(1036, c.flags, c.first, c.second), win::CSTR_LESS_THAN) << c.intent;
        EXPECT_EQ(CompareStringA(1036, c.flags, c.second, c.first), win::CSTR_GREATER_THAN) << c.intent;
    }
}

TEST(CompareStringTest, TheWordsOfTheIssueSortInTheDocumentedOrder)
{
    const std::string sorted[] = {"cote", "cot\xE9", "c\xF4te", "c\xF4t\xE9", "muller", "Muller", "m\xFCller", "M\xFCller"};
    for (std::size_t i = 0; i < std::size(sorted); ++i)
        for (std::size_t j = 0; j < std::size(sorted); ++j) {
            const int expected = i < j ? win::CSTR_LESS_THAN : i == j ? win::CSTR_EQUAL : win::CSTR_GREATER_THAN;
            EXPECT_EQ(CompareStringA(2055, 0, sorted[i], sorted[j]), expected) << sorted[i] << " / " << sorted[j];
        }
}

struct Equal {
    const char* intent;
    std::string a;
    std::string b;
    uint32_t flags;
};

const Equal kEqual[] = {
    {"case ignored", "Muller", "muller", win::NORM_IGNORECASE},
    {"accents ignored", "c\xF4t\xE9", "cote", win::NORM_IGNORENONSPACE},
    {"both ignored", "M\xDCLLER", "muller", win::NORM_IGNORECASE | win::NORM_IGNORENONSPACE},
    {"symbols ignored", "co-op!", "coop", win::NORM_IGNORESYMBOLS},
    {"the sharp s equals ss", "Stra\xDF" "e", "Strasse", 0},
    {"the ligature equals its letters", "c\x9C" "ur", "coeur", 0},
    {"control bytes and the soft hyphen are ignorable", "ab\x01\xAD" "c", "abc", 0},
    {"empty texts are equal", "", "", 0},
};

TEST(CompareStringTest, FlagsIgnoreWhatTheyName)
{
    for (const Equal& c : kEqual)
        EXPECT_EQ(CompareStringA(1036, c.flags, c.a, c.b), win::CSTR_EQUAL) << c.intent;
    EXPECT_EQ(CompareStringA(1036, 0, "Muller", "muller"), win::CSTR_GREATER_THAN) << "without the flag, case counts";
}

} // namespace
