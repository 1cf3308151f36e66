#pragma once
// The field layer of model files: TAB-separated fields, CR LF line ends, quoted texts
// between "@" with "\@" standing for "@", and tag fields handed to a tag handler.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class ITagger;

// First model file version whose fields may be tags.
constexpr int kFirstTaggedModelVersion = 30;

// Reads the field at `cursor` (in a NUL-terminated text) into `out` and moves the cursor
// past it and its separator; at the end of the text every field is empty. From version 30
// on, tag fields are given to `tagger` (when there is one) and skipped.
void ReadModelField(Chaine& out, const char*& cursor, int version, ITagger* tagger = nullptr);
// ReadModelField into a new text, for readers that keep the field.
Chaine ReadModelText(const char*& cursor, int version, ITagger* tagger = nullptr);

// The number a field holds: blanks, an optional sign, then decimal digits up to the first
// other character; no digits give 0. Wraps modulo 2^64 like the unsigned arithmetic it is.
uint64_t ModelFieldNumber(const char* text);

// ModelFieldNumber of the field at `cursor`, read as ReadModelField reads it; a plain
// field is read in place, without a copy of its text.
uint64_t ReadModelFieldNumber(const char*& cursor, int version, ITagger* tagger = nullptr);

// Reads a number field and keeps the low bits that fit T (so "65537" gives 1 in 16 bits,
// "-12" gives -12 in any signed width).
template <class T>
T ReadModelNumber(const char*& cursor, int version, ITagger* tagger = nullptr)
{
    return static_cast<T>(ReadModelFieldNumber(cursor, version, tagger));
}

// Append the text form of a field to a line being built, or refuse (false, nothing
// appended) a text that no form would read back as it is.
// A plain text goes as it is; one that holds TAB, CR or LF, or starts with "@", goes quoted,
// since every reader takes a quoted field wherever a plain one may stand.
[[nodiscard]] bool AppendModelText(Chaine& line, const Chaine& text);
// A quoted text is refused when it ends with a backslash (its closing "@" would read as an
// escaped one). Both refuse a NUL byte and a text that looks like a tag.
[[nodiscard]] bool AppendModelQuoted(Chaine& line, const Chaine& text);
