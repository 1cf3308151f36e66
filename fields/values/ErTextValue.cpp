#include "fields/values/ErTextValue.h"

#include "fields/values/ErBufferBlob.h"
#include "fields/values/ErBufferInteger.h"
#include "foundation/locale/ELoc.h"

namespace {

// Wide enough for every finite double written out in full.
constexpr int kFullWidth = 400;
constexpr int kTextPreset = 3;

} // namespace

Chaine ervalue::IntegerText(int64_t value) { return ErInt64Rules::Text(value); }
Chaine ervalue::UnsignedText(uint64_t value) { return ErUInt64Rules::Text(value); }
Chaine ervalue::TwoDecimalsText(double value) { return Chaine::FromDouble(value, 2, kFullWidth, ".", false); }

Chaine ervalue::Decimal64Text(const EDecimal64& value)
{
    char text[100];
    const int n = value.ToText(text, 0, 2);
    return Chaine(text, n);
}

Chaine ervalue::DateText(const bdDate& date) { return date.Format(kTextPreset); }
Chaine ervalue::TimeText(const bdTime& time) { return time.Format(kTextPreset); }

int64_t ervalue::ReadInteger(const Chaine& text) { return ErInt64Rules::Parse(text); }

double ervalue::ReadDouble(const Chaine& text)
{
    Chaine compact = text;
    return compact.Remove(' ').ToDouble();
}

bdDate ervalue::ReadDate(const Chaine& text)
{
    bdDate date;
    if (!date.Parse(text, -1))
        date.SetJulianDay(0);
    return date;
}

bdTime ervalue::ReadTime(const Chaine& text)
{
    bdTime time;
    if (!time.Parse(text, -1))
        time = bdTime();
    return time;
}

bool ervalue::ReadBool(const Chaine& text)
{
    bool value = false;
    return ELoc::ParseBool(text, value) && value;
}

Chaine ervalue::Entering(const Chaine& text, bool upperCase)
{
    if (!upperCase)
        return text;
    Chaine upper = text;
    return upper.MakeUpper();
}

template <class Base>
void ErTextValue<Base>::SetDate(const bdDate& date)
{
    this->SetChaine(ervalue::DateText(date));
}

template <class Base>
void ErTextValue<Base>::SetTime(const bdTime& time)
{
    this->SetChaine(ervalue::TimeText(time));
}

template <class Base>
void ErTextValue<Base>::SetDecimal64(const EDecimal64& value)
{
    this->SetChaine(ervalue::Decimal64Text(value));
}

template <class Base>
void ErTextValue<Base>::SetDouble(double value)
{
    this->SetChaine(ervalue::TwoDecimalsText(value));
}

template <class Base>
void ErTextValue<Base>::SetChar(int8_t value)
{
    this->SetChaine(ervalue::IntegerText(value));
}

template <class Base>
void ErTextValue<Base>::SetUInt64(uint64_t value)
{
    this->SetChaine(ervalue::UnsignedText(value));
}

template <class Base>
void ErTextValue<Base>::SetInt64(int64_t value)
{
    this->SetChaine(ervalue::IntegerText(value));
}

template <class Base>
void ErTextValue<Base>::SetBool(bool value)
{
    this->SetChaine(ELoc::GetYesNoText(value));
}

template <class Base>
double ErTextValue<Base>::GetDouble() const
{
    return ervalue::ReadDouble(this->GetChaine());
}

template <class Base>
bdDate ErTextValue<Base>::GetDate() const
{
    return ervalue::ReadDate(this->GetChaine());
}

template <class Base>
bdTime ErTextValue<Base>::GetTime() const
{
    return ervalue::ReadTime(this->GetChaine());
}

template <class Base>
EDecimal32 ErTextValue<Base>::GetDecimal32() const
{
    return EDecimal32().FromText(this->GetChaine(), 0);
}

template <class Base>
bool ErTextValue<Base>::GetBool() const
{
    return ervalue::ReadBool(this->GetChaine());
}

template <class Base>
EDecimal64 ErTextValue<Base>::GetDecimal64() const
{
    return EDecimal64().FromText(this->GetChaine(), 0);
}

template <class Base>
int64_t ErTextValue<Base>::GetInt64() const
{
    return ervalue::ReadInteger(this->GetChaine());
}

template <class Base>
bool ErTextValue<Base>::IsEqual(const ErBuffer& other) const
{
    return this->GetChaine() == other.GetChaine();
}

template <class Base>
bool ErTextValue<Base>::IsLessOrEqual(const ErBuffer& other) const
{
    return this->GetChaine().Compare(other.GetChaine()) <= 0;
}

template <class Base>
bool ErTextValue<Base>::IsGreaterOrEqual(const ErBuffer& other) const
{
    return this->GetChaine().Compare(other.GetChaine()) >= 0;
}

template class ErTextValue<ErBuffer>;
template class ErTextValue<ErBufferBlobBase>;
