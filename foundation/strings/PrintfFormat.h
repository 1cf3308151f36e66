#pragma once
// printf-style formatting that understands the Windows conversions the engine's formats
// (string resources among them) are written with, printed one conversion at a time so that
// the output is measured and never outgrows its buffer.
//
// Beyond the C conversions: the size prefixes "I64" (64-bit), "I32" (32-bit) and "I"
// (pointer-sized); 'w' for wide; 'S' and 'C' for a UTF-16 text and character (a 'h' makes
// them narrow, 'l' or 'w' makes 's' and 'c' wide), converted to code page 1252; the
// pointer-size modifiers 'F' and 'N' are ignored. "%n" writes nothing (its argument is
// taken and ignored). A conversion the scan does not know is copied as it stands.
#include <cstdarg>
#include <string>

std::string FormatPrintf(const char* format, va_list* args);
