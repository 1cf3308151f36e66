#include "foundation/strings/PrintfFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/codepages/CodePages.h"

namespace {

enum class Size { kDefault, kChar, kShort, kLong, kLongLong, k32, k64, kPointer, kMax, kSizeT, kPtrDiff, kLongDouble, kWide, kNarrow };

// Appends one C conversion, already free of Windows prefixes, printed with its value.
template <class T>
void Print(std::string& out, const std::string& spec, T value)
{
    const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0)
        return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, spec.c_str(), value);
    out.resize(at + static_cast<std::size_t>(n));
}

std::string WideText(const char16_t* text)
{
    if (!text)
        return "(null)";
    return win::Utf16ToCp1252(std::u16string_view(text));
}

// The spec's flags, width and precision with '*' resolved, ready for a C length and conversion.
struct Spec {
    std::string head = "%";
};

void PrintSigned(std::string& out, const Spec& spec, Size size, char conversion, va_list* args)
{
    const std::string c(1, conversion);
    switch (size) {
    case Size::k64:
    case Size::kLongLong: Print(out, spec.head + "ll" + c, va_arg(*args, long long)); break;
    case Size::kLong: Print(out, spec.head + "l" + c, va_arg(*args, long)); break;
    case Size::kPointer:
    case Size::kPtrDiff: Print(out, spec.head + "t" + c, va_arg(*args, std::ptrdiff_t)); break;
    case Size::kSizeT: Print(out, spec.head + "z" + c, va_arg(*args, std::ptrdiff_t)); break;
    case Size::kMax: Print(out, spec.head + "j" + c, va_arg(*args, intmax_t)); break;
    case Size::kShort: Print(out, spec.head + "h" + c, va_arg(*args, int)); break;
    case Size::kChar: Print(out, spec.head + "hh" + c, va_arg(*args, int)); break;
    default: Print(out, spec.head + c, va_arg(*args, int)); break;
    }
}

void PrintUnsigned(std::string& out, const Spec& spec, Size size, char conversion, va_list* args)
{
    const std::string c(1, conversion);
    switch (size) {
    case Size::k64:
    case Size::kLongLong: Print(out, spec.head + "ll" + c, va_arg(*args, unsigned long long)); break;
    case Size::kLong: Print(out, spec.head + "l" + c, va_arg(*args, unsigned long)); break;
    case Size::kPointer:
    case Size::kSizeT: Print(out, spec.head + "z" + c, va_arg(*args, std::size_t)); break;
    case Size::kPtrDiff: Print(out, spec.head + "t" + c, va_arg(*args, std::size_t)); break;
    case Size::kMax: Print(out, spec.head + "j" + c, va_arg(*args, uintmax_t)); break;
    case Size::kShort: Print(out, spec.head + "h" + c, va_arg(*args, unsigned)); break;
    case Size::kChar: Print(out, spec.head + "hh" + c, va_arg(*args, unsigned)); break;
    default: Print(out, spec.head + c, va_arg(*args, unsigned)); break;
    }
}

// Reads the size prefix at `p` and moves past it.
Size ReadSize(const char*& p)
{
    if (p[0] == 'I') {
        if (p[1] == '6' && p[2] == '4') {
            p += 3;
            return Size::k64;
        }
        if (p[1] == '3' && p[2] == '2') {
            p += 3;
            return Size::k32;
        }
        ++p;
        return Size::kPointer;
    }
    switch (*p) {
    case 'h':
        if (p[1] == 'h') {
            p += 2;
            return Size::kChar;
        }
        ++p;
        return Size::kShort;
    case 'l':
        if (p[1] == 'l') {
            p += 2;
            return Size::kLongLong;
        }
        ++p;
        return Size::kLong;
    case 'L': ++p; return Size::kLongDouble;
    case 'q': ++p; return Size::k64;
    case 'j': ++p; return Size::kMax;
    case 'z': ++p; return Size::kSizeT;
    case 't': ++p; return Size::kPtrDiff;
    case 'w': ++p; return Size::kWide;
    default: return Size::kDefault;
    }
}

} // namespace

std::string FormatPrintf(const char* format, va_list* args)
{
    std::string out;
    if (!format)
        return out;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* next = std::strchr(p, '%');
            const std::size_t n = next ? static_cast<std::size_t>(next - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        Spec spec;
        while (*p && std::strchr("-+ 0#", *p))
            spec.head += *p++;
        if (*p == '*') {
            spec.head += std::to_string(va_arg(*args, int));
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                spec.head += *p++;
        }
        if (*p == '.') {
            spec.head += *p++;
            if (*p == '*') {
                spec.head += std::to_string(va_arg(*args, int));
                ++p;
            } else {
                while (*p >= '0' && *p <= '9')
                    spec.head += *p++;
            }
        }
        // Far and near pointer modifiers mean nothing here.
        while (*p == 'F' || *p == 'N')
            ++p;
        const Size size = ReadSize(p);
        const char conversion = *p;
        if (!conversion) {
            out.append(start);
            break;
        }
        ++p;
        switch (conversion) {
        case 'd':
        case 'i': PrintSigned(out, spec, size, conversion, args); break;
        case 'u':
        case 'o':
        case 'x':
        case 'X': PrintUnsigned(out, spec, size, conversion, args); break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (size == Size::kLongDouble)
                Print(out, spec.head + "L" + conversion, va_arg(*args, long double));
            else
                Print(out, spec.head + conversion, va_arg(*args, double));
            break;
        case 'c':
        case 'C': {
            const bool wide = conversion == 'C' ? size != Size::kShort : (size == Size::kLong || size == Size::kWide);
            const int value = va_arg(*args, int);
            char byte = static_cast<char>(value);
            if (wide) {
                const char16_t ch = static_cast<char16_t>(value);
                byte = win::Utf16ToCp1252(std::u16string_view(&ch, 1))[0];
            }
            Print(out, spec.head + "c", static_cast<int>(static_cast<unsigned char>(byte)));
            break;
        }
        case 's':
        case 'S': {
            const bool wide = conversion == 'S' ? size != Size::kShort : (size == Size::kLong || size == Size::kWide);
            if (wide) {
                const std::string text = WideText(va_arg(*args, const char16_t*));
                Print(out, spec.head + "s", text.c_str());
            } else {
                const char* text = va_arg(*args, const char*);
                Print(out, spec.head + "s", text ? text : "(null)");
            }
            break;
        }
        case 'p': Print(out, spec.head + "p", va_arg(*args, void*)); break;
        case 'n': (void)va_arg(*args, void*); break;
        default: out.append(start, static_cast<std::size_t>(p - start)); break;
        }
    }
    return out;
}
