#pragma once
// The wildcard patterns of the system: '#' a digit, '?' any character, '*' the shortest run
// that lets the rest match, "[set]" and "[!set]" with ranges a-b, and '`' to take the next
// character literally. Every '*' of a match hands back the text it consumed.
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"

// Matches the pattern against the start of the zero-terminated text and returns the number
// of characters matched, 0 for no match (an empty match counts as none). With `whole` the
// text must be consumed too. The text of each '*' is put, in pattern order, in front of what
// `captures` already holds.
int WildcardMatch(const char* text, const char* pattern, bool noCase, bool whole, PTableau<Chaine>* captures);
