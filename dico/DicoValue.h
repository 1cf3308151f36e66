#pragma once
// How the dictionary lays out, creates, clears, reads and writes the value of each value
// type in a record. Object slots (strings, blob holders) are constructed in place when a
// record is made and destroyed when it is deleted; their sizes come from the classes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/strings/Chaine.h"

namespace dico {

// The value type codes of the typed field values.
enum ValueType : int {
    kRaw = -1, kZString = 0, kInt32 = 1, kDouble = 2, kDate = 4, kTime = 5, kBdBool = 6,
    kStr = 7, kAutre = 9, kDec32 = 12, kInt8 = 13, kUInt8 = 14, kInt16 = 15, kUInt16 = 16,
    kUInt32 = 18, kBool = 19, kDec64 = 20, kCharacter = 21, kInt = 22, kFloat = 23,
    kChaine = 25, kInt64 = 26, kUInt64 = 27, kTimeStamp = 28, kCurrency = 29, kGuid = 30,
    kBlob = 32, kBlobText = 33, kBlobRichText = 34, kBlobImage = 35, kBlobSound = 36,
    kBlobVideo = 37,
};

// Bytes of one value: fixed for numbers, dates and objects, `declared` for texts and raw
// bytes (at least 1).
uint32_t SlotSize(int type, int declared);
uint32_t SlotAlignment(int type);
bool IsText(int type);
bool IsBlob(int type);
// Values that are objects, built and released with their record.
bool IsObject(int type);

// `count` values at `place`: constructed empty, destroyed, or set back to the empty value.
void Construct(int type, void* place, uint32_t size, uint32_t count);
void Destroy(int type, void* place, uint32_t size, uint32_t count);
void Clear(int type, void* place, uint32_t size, uint32_t count);

// A number, a fixed-point value as its decimal value; nothing for dates, texts that are
// not numbers, GUIDs and blobs.
std::optional<long double> ReadNumber(int type, const void* place, uint32_t size);
// Integers take the value truncated toward zero, wrapping to their width; fixed-point
// values round half away from zero. False when the type holds no number.
bool WriteNumber(int type, void* place, uint32_t size, long double value);

// The value as plain text: numbers with '.', dates "dd.mm.yyyy", times "hh:mm:ss", GUIDs
// in braces, text blobs as stored. False for values that have no text (media blobs).
bool ReadText(int type, const void* place, uint32_t size, Chaine& out);
// Reads the value from text (code page 1252): numbers with '.' or ',', dates "yyyy-mm-dd"
// or "dd.mm.yyyy", times "hh:mm[:ss[.cc]]", GUIDs in braces ("{8-4-4-4-12}" digits);
// text blobs keep the text and a terminator,
// other blobs the bytes. False when it does not read.
bool WriteText(int type, void* place, uint32_t size, std::string_view text);

} // namespace dico
