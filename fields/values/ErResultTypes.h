#pragma once
// The result-type table of value arithmetic: the type of `self op other` for each family of
// left values, and through `size` the result's size (-1: its default size). ErType::Undefined
// marks an operation that the family does not define; only '+', '-', '*' and '/' exist.
#include <cstdint>

#include "fields/values/ErBuffer.h"

namespace erresult {

// Integers take the arithmetic type of the right operand and divide as doubles; a 64-bit
// operand on either side keeps the result 64-bit, so that neither is cut to 32 bits.
int16_t Integer(int16_t op, int16_t ownArith, const ErBuffer& other, int32_t* size);
// Booleans compute as 32-bit integers (64-bit with a 64-bit operand), divide as doubles.
int16_t Boolean(int16_t op, const ErBuffer& other, int32_t* size);
int16_t Floating(int16_t op, int32_t* size);
// Three decimals give a double with a floating operand, seven decimals otherwise.
int16_t Decimal32(int16_t op, const ErBuffer& other, int32_t* size);
// Seven decimals and currency compute in seven decimals.
int16_t Decimal64(int16_t op, int32_t* size);
// A date plus a number is a date; a date minus a date is a count of days.
int16_t Date(int16_t op, int16_t otherType, int32_t* size);
int16_t Time(int16_t op, int32_t* size);
// Text plus anything is a zero-terminated text large enough for both texts.
int16_t Text(const ErBuffer& self, int16_t op, const ErBuffer& other, int32_t* size);
int16_t RichText(int16_t op, int32_t* size);
int16_t Raw(const ErBuffer& self, int16_t op, const ErBuffer& other, int32_t* size);
// Time stamps, GUIDs and the byte and media blobs.
int16_t None(int32_t* size);

} // namespace erresult
