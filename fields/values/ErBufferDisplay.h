#pragma once
// What the values' display texts and input masks share: cutting to a length, runs of mask
// characters, the sample text of text masks, and the display and mask of numbers.
#include <cstdint>

#include "foundation/locale/ELoc.h"
#include "foundation/strings/Chaine.h"

namespace ervalue {

// Format flags.
inline constexpr unsigned kFormatNoGrouping = 0x01; // the integer part of a number ungrouped
inline constexpr unsigned kFormatWords = 0x04;      // amounts in words, long dates

// Shown in place of a number that its width or its class's display range cannot hold,
// rather than a number with digits missing.
inline constexpr const char* kNumberMarker = "+++";

// The first `length` characters; all of them for 0, none for a negative length.
Chaine CutToLength(const Chaine& text, int length);
// `length` characters c when 0 < length < most, else `most` of them; none for a negative
// length.
Chaine MaskRun(char c, int length, int most);
// A text mask of as many characters as MaskRun gives: a blank at every tenth position
// (from the first), letters A to Z over and over in between.
Chaine SampleText(int length, int most);

// The number in words with the language's currency unit words.
Chaine AmountInWords(double value, int decimals, const ELanguage& language);

// How a class of numbers is shown: at most `maxWidth` characters; values of a magnitude
// above `range` (0: none) are beyond what the class displays.
struct NumberDisplay {
    int maxWidth;
    double range;
};

// The display text of a number: `decimals` (2 when negative) decimals after the
// language's monetary separator, the digits of the integer part in groups of three
// separated by blanks unless kFormatNoGrouping, at most the class's width or `length`
// characters; with kFormatWords the amount in words.
Chaine FormatNumber(double value, const NumberDisplay& display, int length, int decimals, unsigned flags,
                    const ELanguage& language = ELoc::GetLanguage());
// The input mask of a number of at most `maxWidth` characters; `words`: the class shows
// amounts in words under kFormatWords.
Chaine NumberMask(int maxWidth, bool words, int length, int decimals, unsigned flags,
                  const ELanguage& language = ELoc::GetLanguage());

} // namespace ervalue
