#pragma once
// What the text values have in common: another type enters as its text, through the
// value's own SetChaine (so each keeps its own storage rule), numbers, dates and booleans
// are read back from its text, and other values compare as their text. Also the text forms
// every text value writes.
#include <cstdint>

#include "fields/values/ErBuffer.h"

namespace ervalue {

// 64-bit integers are written and read whole.
Chaine IntegerText(int64_t value);
Chaine UnsignedText(uint64_t value);
// Two decimals, '.' before them, ties away from zero.
Chaine TwoDecimalsText(double value);
// Two decimals cut (not rounded), ',' before them.
Chaine Decimal64Text(const EDecimal64& value);
// Day, month and four-digit year, and "hh:mm:ss", in the current language's order and
// separators.
Chaine DateText(const bdDate& date);
Chaine TimeText(const bdTime& time);

// Spaces anywhere are ignored; no digits read as 0.
int64_t ReadInteger(const Chaine& text);
double ReadDouble(const Chaine& text);
// A text that reads as no date gives the null date, as no time midnight.
bdDate ReadDate(const Chaine& text);
bdTime ReadTime(const Chaine& text);
// A word the interface language does not know reads as false.
bool ReadBool(const Chaine& text);

// Upper case when the value's flag asks for it.
Chaine Entering(const Chaine& text, bool upperCase);

} // namespace ervalue

template <class Base>
class ErTextValue : public Base {
public:
    void SetDate(const bdDate& date) override;
    void SetTime(const bdTime& time) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetDouble(double value) override;
    void SetChar(int8_t value) override;
    void SetUInt64(uint64_t value) override;
    void SetInt64(int64_t value) override;
    void SetBool(bool value) override;

    double GetDouble() const override;
    bdDate GetDate() const override;
    bdTime GetTime() const override;
    EDecimal32 GetDecimal32() const override;
    bool GetBool() const override;
    EDecimal64 GetDecimal64() const override;
    int64_t GetInt64() const override;

    // Both texts byte by byte as unsigned characters; case and language play no part.
    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

protected:
    using Base::Base;
};
