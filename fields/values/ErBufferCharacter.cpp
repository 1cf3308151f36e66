#include "fields/values/ErBufferCharacter.h"

#include "fields/values/ErResultTypes.h"
#include "fields/values/ErTextValue.h"

namespace {

// The C library's toupper outside any locale: ASCII letters only.
int8_t ToUpper(int8_t c) { return c >= 'a' && c <= 'z' ? static_cast<int8_t>(c - 'a' + 'A') : c; }

int8_t FirstCharacter(const Chaine& text) { return static_cast<int8_t>(text.GetAt(0)); }

} // namespace

int8_t ErBufferCharacter::CharacterOf(const ErBuffer& value)
{
    const Chaine text = value.GetChaine();
    if (text.StartsWith("0x"))
        return static_cast<int8_t>(text.Mid(2).GetHex() & 0xFF);
    return FirstCharacter(text);
}

int8_t ErBufferCharacter::Load() const { return data && size > 0 ? static_cast<int8_t>(Bytes()[0]) : 0; }

void ErBufferCharacter::Store(int8_t c)
{
    if (data && size > 0)
        Bytes()[0] = static_cast<unsigned char>(c);
}

void ErBufferCharacter::CopySame(const ErBuffer& other)
{
    if (other.GetType() == kType)
        Store(static_cast<const ErBufferCharacter&>(other).Load());
}

void ErBufferCharacter::Assign(const ErBuffer& other)
{
    const int8_t c = CharacterOf(other);
    Store(upperCase ? ToUpper(c) : c);
}

void ErBufferCharacter::SetChaine(const Chaine& text) { Store(FirstCharacter(ervalue::Entering(text, upperCase))); }

void ErBufferCharacter::SetDate(const bdDate& date) { SetChaine(ervalue::DateText(date)); }
void ErBufferCharacter::SetTime(const bdTime& time) { SetChaine(ervalue::TimeText(time)); }
void ErBufferCharacter::SetDecimal64(const EDecimal64& value) { SetChaine(ervalue::Decimal64Text(value)); }
void ErBufferCharacter::SetDouble(double value) { SetChaine(Chaine().SetDouble(value, -1)); }
void ErBufferCharacter::SetChar(int8_t value) { Store(ToUpper(value)); }
void ErBufferCharacter::SetUInt64(uint64_t value) { SetChaine(ervalue::UnsignedText(value)); }
void ErBufferCharacter::SetInt64(int64_t value) { SetChaine(ervalue::IntegerText(value)); }
void ErBufferCharacter::SetBool(bool value) { Store(value ? '1' : '0'); }
void ErBufferCharacter::SetMax() { Store(127); }
void ErBufferCharacter::SetEmpty() { Store(0); }
void ErBufferCharacter::SetMin() { Store(-128); }

int64_t ErBufferCharacter::GetInt64() const
{
    const int8_t c = Load();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

double ErBufferCharacter::GetDouble() const { return static_cast<double>(GetInt64()); }

Chaine ErBufferCharacter::GetChaine() const
{
    const auto code = static_cast<uint8_t>(Load());
    if (code >= ' ')
        return Chaine().SetChar(static_cast<char>(code));
    return Chaine("0x") + Chaine().SetHex(code);
}

bool ErBufferCharacter::IsEqual(const ErBuffer& other) const { return Load() == CharacterOf(other); }
bool ErBufferCharacter::IsLessOrEqual(const ErBuffer& other) const { return Load() <= CharacterOf(other); }
bool ErBufferCharacter::IsGreaterOrEqual(const ErBuffer& other) const { return Load() >= CharacterOf(other); }

int16_t ErBufferCharacter::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Text(*this, op, other, size);
}
