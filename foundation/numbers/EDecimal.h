#pragma once
// Fixed-point decimal values of dictionary fields: EDecimal32 holds the value times 1,000
// in 32 bits, EDecimal64 the value times 10,000,000 in 64 bits. Plain values.
#include <cstdint>

class EDecimal32 {
public:
    EDecimal32() = default;

    static EDecimal32 FromRaw(int32_t raw);
    int32_t GetRaw() const { return m_raw; }

    // Values outside -2,000,000 .. 2,000,000 give 0; never clamped.
    EDecimal32& FromDouble(double value);
    double ToDouble() const;
    int32_t ToInt() const;
    // A length below 1 reads up to the terminating zero.
    EDecimal32& FromText(const char* text, int length = 0);
    // Writes into `out` (at least 100 bytes) and returns the number of characters.
    int ToText(char* out, unsigned width, int decimals) const;

    EDecimal32& operator*=(const EDecimal32& other);
    EDecimal32& operator/=(const EDecimal32& other);

private:
    int32_t m_raw = 0;
};

class EDecimal64 {
public:
    EDecimal64() = default;

    static EDecimal64 FromRaw(int64_t raw);
    int64_t GetRaw() const { return m_raw; }

    // Values outside -1e12 .. 1e12, and values whose raw form needs more than 64 bits, give 0.
    EDecimal64& FromDouble(double value);
    double ToDouble() const;
    int64_t ToInt64() const;
    // A length below 1 reads up to the terminating zero; a value beyond 64 bits gives 0.
    EDecimal64& FromText(const char* text, int length = 0);
    int ToText(char* out, unsigned width, int decimals) const;

    EDecimal64& operator*=(const EDecimal64& other);
    EDecimal64& operator/=(const EDecimal64& other);

private:
    int64_t m_raw = 0;
};
