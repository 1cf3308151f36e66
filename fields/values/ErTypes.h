#pragma once
// The dictionary's value type codes, the operator codes of value arithmetic, and the two
// classifications of a type: for arithmetic and for display and sorting.
#include <cstdint>

namespace ErType {
inline constexpr int16_t Raw = -1;
inline constexpr int16_t ZString = 0;
inline constexpr int16_t Int32 = 1;
inline constexpr int16_t Double = 2;
inline constexpr int16_t Date = 4;
inline constexpr int16_t Time = 5;
inline constexpr int16_t bdBool = 6;
inline constexpr int16_t Str = 7;
inline constexpr int16_t Autre = 9;
inline constexpr int16_t Dec32 = 12;
inline constexpr int16_t Int8 = 13;
inline constexpr int16_t UInt8 = 14;
inline constexpr int16_t Int16 = 15;
inline constexpr int16_t UInt16 = 16;
inline constexpr int16_t UInt32 = 18;
inline constexpr int16_t Bool = 19;
inline constexpr int16_t Dec64 = 20;
inline constexpr int16_t Character = 21;
inline constexpr int16_t Int = 22;
inline constexpr int16_t Float = 23;
inline constexpr int16_t Chaine = 25;
inline constexpr int16_t Int64 = 26;
inline constexpr int16_t UInt64 = 27;
inline constexpr int16_t TimeStamp = 28;
inline constexpr int16_t Currency = 29;
inline constexpr int16_t Guid = 30;
inline constexpr int16_t Blob = 32;
inline constexpr int16_t BlobText = 33;
inline constexpr int16_t BlobRichText = 34;
inline constexpr int16_t BlobImage = 35;
inline constexpr int16_t BlobSound = 36;
inline constexpr int16_t BlobVideo = 37;

inline constexpr int16_t First = Raw;
inline constexpr int16_t Last = BlobVideo;
// What GetResultType answers for an operation the left value does not define.
inline constexpr int16_t Undefined = -2;
} // namespace ErType

// Operator codes are the operators' own characters.
namespace ErOperator {
inline constexpr int16_t Multiply = '*';
inline constexpr int16_t Add = '+';
inline constexpr int16_t Subtract = '-';
inline constexpr int16_t Divide = '/';
} // namespace ErOperator

// Arithmetic types reuse the type code of the class that holds such a result.
namespace ErArith {
inline constexpr int16_t Integer = ErType::Int32;  // integers, booleans, dates, raw bytes
inline constexpr int16_t Floating = ErType::Double; // floating point and text
inline constexpr int16_t Fixed = ErType::Dec64;     // decimals and currency
inline constexpr int16_t Signed64 = ErType::Int64;
inline constexpr int16_t Unsigned64 = ErType::UInt64;
} // namespace ErArith

// Type groups, for display and sorting; also type codes reused.
namespace ErGroup {
inline constexpr int16_t None = -1;
inline constexpr int16_t Number = ErType::Double;
inline constexpr int16_t Text = ErType::Chaine;
inline constexpr int16_t DateTime = ErType::Int64;
inline constexpr int16_t Media = ErType::Blob;
} // namespace ErGroup
