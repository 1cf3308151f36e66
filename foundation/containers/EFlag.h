#pragma once
// A set of flags named by an enumeration: flag n is bit n of one integer.
#include <cstdint>

template <class E, class Bits = unsigned long>
class EFlag {
public:
    constexpr EFlag() = default;
    constexpr explicit EFlag(Bits bits) : m_bits(bits) {}

    constexpr bool Has(E flag) const { return (m_bits >> static_cast<unsigned>(flag) & 1u) != 0; }
    // Sets or clears the flag; gives its previous value.
    constexpr bool Set(E flag, bool on)
    {
        const bool before = Has(flag);
        const Bits bit = Bits{1} << static_cast<unsigned>(flag);
        m_bits = on ? (m_bits | bit) : (m_bits & ~bit);
        return before;
    }
    constexpr void Clear() { m_bits = 0; }
    constexpr Bits Value() const { return m_bits; }
    constexpr bool operator==(const EFlag&) const = default;

private:
    Bits m_bits = 0;
};
