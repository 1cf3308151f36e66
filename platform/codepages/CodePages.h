#pragma once
// Windows single-byte code pages (1252 "ANSI", 850 "OEM") and UTF-8/UTF-16 conversions.
#include <string>
#include <string_view>

namespace win {

constexpr int kCodePageAnsi = 1252;
constexpr int kCodePageOem = 850;
constexpr int kCodePageUtf8 = 65001;

bool IsSupportedCodePage(int codePage);

// The Unicode character of one byte in a single-byte code page.
char16_t ToUnicode(unsigned char byte, int codePage);
// The byte of a Unicode character in a single-byte code page, -1 when it has none.
int FromUnicode(char16_t ch, int codePage);

// CharToOemA / OemToCharA: characters without a mapping become '?'.
void AnsiToOem(char* text, std::size_t n);
void OemToAnsi(char* text, std::size_t n);

std::u16string Cp1252ToUtf16(std::string_view text);
std::string Utf16ToCp1252(std::u16string_view text, char replacement = '?');
std::string Cp1252ToUtf8(std::string_view text);
// Invalid UTF-8 sequences and characters outside code page 1252 become `replacement`.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace win
