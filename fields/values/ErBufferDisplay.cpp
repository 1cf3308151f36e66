// Display texts (Format) and input masks (GetEditMask) of the value classes, and the rules
// they share.
#include "fields/values/ErBufferDisplay.h"

#include <type_traits>

#include "fields/values/ErBufferBlob.h"
#include "fields/values/ErBufferBoolean.h"
#include "fields/values/ErBufferChaine.h"
#include "fields/values/ErBufferCharacter.h"
#include "fields/values/ErBufferDateTime.h"
#include "fields/values/ErBufferFixedPoint.h"
#include "fields/values/ErBufferFloating.h"
#include "fields/values/ErBufferInteger.h"
#include "fields/values/ErBufferRaw.h"
#include "fields/values/ErBufferStr.h"
#include "fields/values/ErBufferZString.h"
#include "foundation/numbers/words/AmountInWords.h"
#include "foundation/time/EDateTimeFormat.h"
#include "platform/win/Resources.h"

namespace {

// Words written by the amount writers when the words mode is set.
constexpr int32_t kWordsMode = 3;

// The display strings of the memo and image fields.
constexpr uint32_t kTextMemoString = 64129;
constexpr uint32_t kRichTextMemoString = 64130;
constexpr uint32_t kImageString = 64131;

// The language's long date pattern.
constexpr int kLongDatePattern = 1;

Chaine ModuleString(uint32_t id) { return Chaine(id, win::EngineModule()); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A blank between groups of three digits counted from the right; a sign before the digits
// stays in front of them.
Chaine GroupDigits(const Chaine& integer)
{
    const int length = integer.GetLength();
    int first = 0;
    while (first < length && !IsDigit(integer[first]))
        ++first;
    int end = first;
    while (end < length && IsDigit(integer[end]))
        ++end;
    if (end - first < 4)
        return integer;
    Chaine grouped = integer.Left(first);
    for (int i = first; i < end; ++i) {
        if (i > first && (end - i) % 3 == 0)
            grouped += " ";
        grouped += Chaine(integer[i], 1);
    }
    return grouped + integer.Mid(end);
}

// `length` when 0 < length < most, else `most`.
int WidthWithin(int length, int most) { return length > 0 && length < most ? length : most; }

// The first character of the language's monetary decimal separator, as text.
Chaine MonetarySeparatorChar(const ELanguage& language)
{
    return language.GetNumberSettings().GetMonetaryDecimalSeparator().Left(1);
}

} // namespace

namespace ervalue {

Chaine CutToLength(const Chaine& text, int length) { return length == 0 ? text : text.Left(length); }

Chaine MaskRun(char c, int length, int most)
{
    if (length < 0 || most < 1)
        return Chaine();
    return Chaine(c, WidthWithin(length, most));
}

Chaine SampleText(int length, int most)
{
    Chaine text = MaskRun(' ', length, most);
    int letter = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (i % 10 != 0)
            text.SetAt(i, static_cast<char>('A' + letter++ % 26));
    }
    return text;
}

Chaine AmountInWords(double value, int decimals, const ELanguage& language)
{
    const LanguageCache& settings = language.GetNumberSettings();
    const Chaine units = amounts::MakeUnitsText(settings.GetMainCurrencyUnit(), settings.GetFractionCurrencyUnit());
    return language.AmountInWords(value, decimals, kWordsMode, units, 0, 0);
}

Chaine FormatNumber(double value, const NumberDisplay& display, int length, int decimals, unsigned flags,
                    const ELanguage& language)
{
    const int d = decimals < 0 ? 2 : decimals;
    const int width = WidthWithin(length, display.maxWidth);
    const Chaine marker = Chaine(kNumberMarker).Left(width);
    // Written so that a NaN, which no range holds, is beyond it too.
    if (display.range > 0 && !(value >= -display.range && value <= display.range))
        return marker;
    if (flags & kFormatWords)
        return CutToLength(AmountInWords(value, d, language), length);

    const Chaine text = Chaine::FromDouble(value, d, 32, ".", false);
    const int point = text.FindChar('.');
    Chaine integer = point < 0 ? text : text.Left(point);
    const Chaine fraction = point < 0 ? Chaine() : text.Mid(point + 1);
    if (!(flags & kFormatNoGrouping))
        integer = GroupDigits(integer);
    if (integer.GetLength() > width)
        return marker;
    if (!fraction.IsEmpty())
        integer += language.GetNumberSettings().GetMonetaryDecimalSeparator() + fraction;
    return integer.Left(width);
}

Chaine NumberMask(int maxWidth, bool words, int length, int decimals, unsigned flags, const ELanguage& language)
{
    if (words && (flags & kFormatWords))
        return CutToLength(AmountInWords(999.99, decimals, language), length);
    const int d = decimals < 0 ? 2 : decimals;
    const Chaine fraction = MonetarySeparatorChar(language) + Chaine('9', d);
    const int width = WidthWithin(length, maxWidth);
    if (width > d + 1)
        return Chaine('9', width - d - 1) + fraction;
    return '9' + fraction.Left(width - 1);
}

} // namespace ervalue

// Integers: their text; masks of as many digits as the widest value of the width has,
// 9 for 32 and 64 bits.
template <class Rules>
Chaine ErBufferInteger<Rules>::Format(int length, int, unsigned) const
{
    return ervalue::CutToLength(GetChaine(), length);
}

template <class Rules>
Chaine ErBufferInteger<Rules>::GetEditMask(int length, int, unsigned) const
{
    constexpr int kDigits = sizeof(Value) == 1 ? 3 : sizeof(Value) == 2 ? 5 : 9;
    return ervalue::MaskRun('9', length, kDigits);
}

template Chaine ErBufferInteger<ErInt8Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt8Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt8Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt8Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt16Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt16Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt16Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt16Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt32Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt32Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErIntRules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErIntRules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt32Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt32Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt64Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErInt64Rules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt64Rules>::Format(int, int, unsigned) const;
template Chaine ErBufferInteger<ErUInt64Rules>::GetEditMask(int, int, unsigned) const;

template <class Rules>
Chaine ErBufferBoolean<Rules>::Format(int length, int, unsigned) const
{
    return ervalue::CutToLength(GetChaine(), length);
}

template <class Rules>
Chaine ErBufferBoolean<Rules>::GetEditMask(int length, int, unsigned) const
{
    return ervalue::CutToLength("ABC", length);
}

template Chaine ErBufferBoolean<ErBoolRules>::Format(int, int, unsigned) const;
template Chaine ErBufferBoolean<ErBoolRules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferBoolean<ErbdBoolRules>::Format(int, int, unsigned) const;
template Chaine ErBufferBoolean<ErbdBoolRules>::GetEditMask(int, int, unsigned) const;

// A single is shown to a narrower width and range than a double, and its mask is
// narrower still.
template <class Rules>
Chaine ErBufferFloating<Rules>::Format(int length, int decimals, unsigned flags) const
{
    constexpr ervalue::NumberDisplay kDisplay =
        std::is_same_v<Value, float> ? ervalue::NumberDisplay{12, 1e8} : ervalue::NumberDisplay{15, 1e11};
    return ervalue::FormatNumber(this->Load(), kDisplay, length, decimals, flags);
}

template <class Rules>
Chaine ErBufferFloating<Rules>::GetEditMask(int length, int decimals, unsigned flags) const
{
    constexpr int kMaskWidth = std::is_same_v<Value, float> ? 9 : 15;
    return ervalue::NumberMask(kMaskWidth, true, length, decimals, flags);
}

template Chaine ErBufferFloating<ErDoubleRules>::Format(int, int, unsigned) const;
template Chaine ErBufferFloating<ErDoubleRules>::GetEditMask(int, int, unsigned) const;
template Chaine ErBufferFloating<ErFloatRules>::Format(int, int, unsigned) const;
template Chaine ErBufferFloating<ErFloatRules>::GetEditMask(int, int, unsigned) const;

Chaine ErBufferZString::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

Chaine ErBufferZString::GetEditMask(int length, int, unsigned) const { return ervalue::SampleText(length, size); }

Chaine ErBufferChaine::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

Chaine ErBufferChaine::GetEditMask(int, int, unsigned) const { return ModuleString(kTextMemoString); }

// The bytes whatever the length.
Chaine ErBufferRaw::Format(int, int, unsigned) const { return GetChaine(); }

Chaine ErBufferRaw::GetEditMask(int length, int, unsigned) const { return ervalue::MaskRun('Z', length, size); }

Chaine ErBufferStr::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

// A fixed-width text shows one character less in its mask than it holds.
Chaine ErBufferStr::GetEditMask(int length, int, unsigned) const { return ervalue::SampleText(length, size - 1); }

Chaine ErBufferCharacter::Format(int, int, unsigned) const { return GetChaine(); }

Chaine ErBufferCharacter::GetEditMask(int, int, unsigned) const { return Chaine("X"); }

Chaine ErBufferDate::Format(int length, int, unsigned flags) const
{
    if (flags & ervalue::kFormatWords)
        return ervalue::CutToLength(GetDate().Format(EDateTimeFormat(kLongDatePattern)), length);
    return ervalue::CutToLength(GetChaine(), length);
}

Chaine ErBufferDate::GetEditMask(int length, int, unsigned flags) const
{
    if (flags & ervalue::kFormatWords) {
        bdDate widest;
        widest.day = 99;
        widest.month = 12;
        widest.year = 9999;
        return ervalue::CutToLength(widest.Format(EDateTimeFormat(kLongDatePattern)), length);
    }
    return ervalue::CutToLength("99/99/9999", length);
}

Chaine ErBufferTime::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

Chaine ErBufferTime::GetEditMask(int length, int, unsigned) const { return ervalue::CutToLength("99:99", length); }

Chaine ErBufferTimeStamp::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

Chaine ErBufferTimeStamp::GetEditMask(int length, int, unsigned) const
{
    return ervalue::CutToLength("99/99/9999 99:99", length);
}

Chaine ErBufferDec32::Format(int length, int decimals, unsigned flags) const
{
    return ervalue::FormatNumber(GetDouble(), {12, 0}, length, decimals, flags);
}

Chaine ErBufferDec32::GetEditMask(int length, int decimals, unsigned flags) const
{
    return ervalue::NumberMask(12, true, length, decimals, flags);
}

Chaine ErBufferDec64::Format(int length, int decimals, unsigned flags) const
{
    return ervalue::FormatNumber(GetDouble(), {15, 0}, length, decimals, flags);
}

Chaine ErBufferDec64::GetEditMask(int length, int decimals, unsigned flags) const
{
    return ervalue::NumberMask(15, true, length, decimals, flags);
}

// Currency keeps every digit: with length 0 it has no width limit.
Chaine ErBufferCurrency::Format(int length, int decimals, unsigned) const
{
    return Get().Format(decimals, length, ELoc::GetLanguage().GetNumberSettings().GetMonetaryDecimalSeparator()[0]);
}

Chaine ErBufferCurrency::GetEditMask(int length, int decimals, unsigned flags) const
{
    return ervalue::NumberMask(15, false, length, decimals, flags);
}

Chaine ErBufferBlobText::Format(int length, int, unsigned) const { return ervalue::CutToLength(GetChaine(), length); }

Chaine ErBufferBlobText::GetEditMask(int, int, unsigned) const { return ModuleString(kTextMemoString); }

Chaine ErBufferBlobRichText::Format(int length, int, unsigned) const
{
    return ervalue::CutToLength(GetChaine(), length);
}

Chaine ErBufferBlobRichText::GetEditMask(int, int, unsigned) const { return ModuleString(kRichTextMemoString); }

Chaine ErBufferBlobImage::GetEditMask(int, int, unsigned) const { return ModuleString(kImageString); }
