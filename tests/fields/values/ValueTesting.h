#pragma once
// Values made as the record fields make them (created by code, then given storage), and
// the check of the six comparisons.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/locale/ELoc.h"

#include "fields/values/ErBuffer.h"

namespace testvalues {

// The 64-bit integers and the currency have no default size: they get their 8 bytes here.
inline std::unique_ptr<ErBuffer> Make(int16_t type, int32_t size = -1, bool upperCase = false)
{
    if (size < 0 && ErBuffer::DefaultSize(type) == 0 && type != ErType::Chaine && type != ErType::Guid)
        size = 8;
    std::unique_ptr<ErBuffer> value = ErBuffer::Create(type, size, upperCase);
    value->Allocate();
    return value;
}

inline std::unique_ptr<ErBuffer> Text(int16_t type, const char* text, int32_t size = -1, bool upperCase = false)
{
    auto value = Make(type, size, upperCase);
    value->SetChaine(Chaine(text));
    return value;
}

inline std::unique_ptr<ErBuffer> Int64(int64_t v)
{
    auto value = Make(ErType::Int64);
    value->SetInt64(v);
    return value;
}

inline std::unique_ptr<ErBuffer> Double(double v)
{
    auto value = Make(ErType::Double);
    value->SetDouble(v);
    return value;
}

inline std::unique_ptr<ErBuffer> Typed(int16_t type, int64_t v)
{
    auto value = Make(type);
    value->SetInt64(v);
    return value;
}

// One comparison: which of the six answer true.
struct Order {
    bool eq, le, ge, ne, lt, gt;
};
constexpr Order kEqual{true, true, true, false, false, false};
constexpr Order kLess{false, true, false, true, true, false};
constexpr Order kGreater{false, false, true, true, false, true};
constexpr Order kUnordered{false, false, false, true, false, false};

inline void ExpectOrder(const ErBuffer& left, const ErBuffer& right, const Order& o)
{
    EXPECT_EQ(left.IsEqual(right), o.eq);
    EXPECT_EQ(left.IsLessOrEqual(right), o.le);
    EXPECT_EQ(left.IsGreaterOrEqual(right), o.ge);
    EXPECT_EQ(left.IsNotEqual(right), o.ne);
    EXPECT_EQ(left.IsLess(right), o.lt);
    EXPECT_EQ(left.IsGreater(right), o.gt);
}

// Speaks one interface language while it lives, then restores the one before.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(uint16_t id) : m_previous(ELoc::GetLanguageID()) { ELoc::SetLanguage(id); }
    ~InterfaceLanguage() { ELoc::SetLanguage(m_previous); }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    uint16_t m_previous;
};

} // namespace testvalues
