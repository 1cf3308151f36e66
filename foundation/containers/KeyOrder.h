#pragma once
// Three-way orders of keys for the sorted maps and sets: integers and enumerations by their
// value read unsigned (maps) or signed (sets), pointers by address, other types through a
// `Compare` member when they have one, else through operator<.
#include <cstdint>
#include <concepts>
#include <type_traits>

namespace keyorder {

template <class K>
concept HasCompare = requires(const K& a, const K& b) {
    { a.Compare(b) } -> std::convertible_to<int>;
};

template <class V>
int Sign(V a, V b)
{
    return (b < a) - (a < b);
}

template <bool Unsigned, class K>
int Order(const K& a, const K& b)
{
    if constexpr (std::is_pointer_v<K>) {
        using Word = std::conditional_t<Unsigned, uintptr_t, intptr_t>;
        return Sign(reinterpret_cast<Word>(a), reinterpret_cast<Word>(b));
    } else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        using Raw = std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>;
        using Word = std::conditional_t<Unsigned, std::make_unsigned_t<typename Raw::type>,
                                        std::make_signed_t<typename Raw::type>>;
        return Sign(static_cast<Word>(a), static_cast<Word>(b));
    } else if constexpr (HasCompare<K>) {
        const int r = a.Compare(b);
        return (r > 0) - (r < 0);
    } else {
        return (b < a) - (a < b);
    }
}

// The order of the sorted maps.
template <class K>
int Unsigned(const K& a, const K& b)
{
    return Order<true>(a, b);
}

// The order of the sorted sets.
template <class K>
int Signed(const K& a, const K& b)
{
    return Order<false>(a, b);
}

} // namespace keyorder
