/*
 * Builds a family of integer value classes from one template and a set of small rules structs. A
 * rules struct fixes the C++ type, the type codes and the conversions; the template fetches the
 * other operand through Read, works at that width and keeps the result in the bytes managed by
 * ErBufferScalar. Assign and the comparisons come from ErBufferNumber and use the same Read, so
 * the left value's type decides how both sides are compared. The final classes at the end give
 * each pairing a name and inherit its constructor.
 */
#pragma once
// The integer values, eight widths (ErBufferInt and ErBufferInt32 differ by type code only).
// Each class's rules (how the other value is read, how text is read and written) are its
// Rules; storage, comparisons and wrapping arithmetic are shared at the class's width.
#include <cstdint>

#include "fields/values/ErBufferScalar.h"

// Rules must provide Value, kType, kArith, Read, Parse and Text. They are resolved at compile
// time, so only the ErBuffer interface itself is virtual.
template <class Rules>
class ErBufferInteger : public ErBufferNumber<Rules> {
public:
    using Value = typename Rules::Value;
    static constexpr int16_t kType = Rules::kType;

    // The size is the storage width and is not checked against sizeof(Value). An ErBufferInt32
    // created with two bytes keeps the low half: 70000 reads back as 4464.
    ErBufferInteger(int32_t size, bool upperCase) : ErBufferNumber<Rules>(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetChaine(const Chaine& text) override;
    // The fraction is dropped, then the number is cut to the class's width.
    void SetDouble(double value) override;
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetMin() override;
    // Stores 0, which for the unsigned classes is also what SetMin stores.
    void SetEmpty() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    double GetDouble() const override;
    Chaine GetChaine() const override;
    int64_t GetInt64() const override;

    void Add(const ErBuffer& other) override;
    void Subtract(const ErBuffer& other) override;
    void Multiply(const ErBuffer& other) override;
    void Divide(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    // Coarser than GetType: widths up to 32 bits share one code and the two 64-bit classes have
    // their own. The result type of an expression is chosen from it.
    int16_t GetArithType() const override { return Rules::kArith; }
    int16_t GetTypeGroup() const override { return ErGroup::Number; }
};

// Read(other): the other value as this class reads it, already at the class's width.
// Parse(text), Text(value): the class's text; narrow classes read a 32-bit number first.
struct ErInt8Rules {
    using Value = int8_t;
    static constexpr int16_t kType = ErType::Int8;
    static constexpr int16_t kArith = ErArith::Integer;
    // Narrowing is left to the other value. A byte value answers GetChar from its first byte, so a
    // one-byte raw value can be read here, while ErInt32Rules gets 0 from it because GetInt64
    // needs four bytes there.
    static Value Read(const ErBuffer& other) { return other.GetChar(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

struct ErUInt8Rules {
    using Value = uint8_t;
    static constexpr int16_t kType = ErType::UInt8;
    static constexpr int16_t kArith = ErArith::Integer;
    static Value Read(const ErBuffer& other) { return other.GetUChar(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

struct ErInt16Rules {
    using Value = int16_t;
    static constexpr int16_t kType = ErType::Int16;
    static constexpr int16_t kArith = ErArith::Integer;
    // Needs two bytes when the other is a byte value; with fewer the reading is 0.
    static Value Read(const ErBuffer& other) { return other.GetShort(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

struct ErUInt16Rules {
    using Value = uint16_t;
    static constexpr int16_t kType = ErType::UInt16;
    static constexpr int16_t kArith = ErArith::Integer;
    static Value Read(const ErBuffer& other) { return other.GetUShort(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

// The low 32 bits of the other's signed reading.
struct ErInt32Rules {
    using Value = int32_t;
    static constexpr int16_t kType = ErType::Int32;
    static constexpr int16_t kArith = ErArith::Integer;
    // Higher bits are dropped without saturating: 4294967301 is read as 5.
    static Value Read(const ErBuffer& other) { return static_cast<Value>(other.GetInt64()); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

// Inherits the reading and text rules and hides only kType. Being a separate struct, it still
// gives ErBufferInteger a separate instantiation with its own type code.
struct ErIntRules : ErInt32Rules {
    static constexpr int16_t kType = ErType::Int;
};

// The low 32 bits of the other's unsigned reading; text read and written unsigned.
struct ErUInt32Rules {
    using Value = uint32_t;
    static constexpr int16_t kType = ErType::UInt32;
    static constexpr int16_t kArith = ErArith::Integer;
    // 5000000000 is read as 705032704, its remainder modulo 2^32.
    static Value Read(const ErBuffer& other) { return static_cast<Value>(other.GetUInt64()); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

// 64-bit values keep all their bits, in text too.
struct ErInt64Rules {
    using Value = int64_t;
    static constexpr int16_t kType = ErType::Int64;
    // Marks the operand as 64-bit, so adding it to a narrower integer gives a signed 64-bit result
    // instead of the ordinary integer one.
    static constexpr int16_t kArith = ErArith::Signed64;
    // A byte value's GetInt64 uses only its first four bytes, sign-extended, so an eight-byte raw
    // value does not arrive here whole.
    static Value Read(const ErBuffer& other) { return other.GetInt64(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

struct ErUInt64Rules {
    using Value = uint64_t;
    static constexpr int16_t kType = ErType::UInt64;
    // When signed and unsigned 64-bit integers meet, the right operand's code decides the result
    // type.
    static constexpr int16_t kArith = ErArith::Unsigned64;
    static Value Read(const ErBuffer& other) { return other.GetUInt64(); }
    static Value Parse(const Chaine& text);
    static Chaine Text(Value value);
};

// Inside the class the plain name ErBufferInteger means this very instantiation, so the using line
// inherits its (size, upperCase) constructor. The classes below work the same way.
class ErBufferInt8 final : public ErBufferInteger<ErInt8Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferUInt8 final : public ErBufferInteger<ErUInt8Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferInt16 final : public ErBufferInteger<ErInt16Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferUInt16 final : public ErBufferInteger<ErUInt16Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferInt32 final : public ErBufferInteger<ErInt32Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
// Same width and behaviour as ErBufferInt32, but an unrelated C++ type: a cast to one does not
// accept the other.
class ErBufferInt final : public ErBufferInteger<ErIntRules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferUInt32 final : public ErBufferInteger<ErUInt32Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferInt64 final : public ErBufferInteger<ErInt64Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
class ErBufferUInt64 final : public ErBufferInteger<ErUInt64Rules> {
public:
    using ErBufferInteger::ErBufferInteger;
};
