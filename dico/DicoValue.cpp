#include "dico/DicoValue.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "foundation/memory/CSBlob.h"
#include "foundation/numbers/EGuid.h"

namespace dico {
namespace {

template <class T>
T Load(const void* place)
{
    T v;
    std::memcpy(&v, place, sizeof v);
    return v;
}

template <class T>
void Store(void* place, T v)
{
    std::memcpy(place, &v, sizeof v);
}

// Decimals of the fixed-point types; -1 for the others.
int Scale(int type)
{
    switch (type) {
    case kDec32: return 3;
    case kDec64: return 7;
    case kCurrency: return 4;
    default: return -1;
    }
}

long double Power10(int n)
{
    long double p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The value truncated toward zero, kept within 64 bits, then wrapped like the original's
// integer conversions: no undefined conversion of an out-of-range floating value.
uint64_t ToWrapped(long double value)
{
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value >= 18446744073709551616.0L)
        return UINT64_MAX;
    if (value >= 9223372036854775808.0L)
        return static_cast<uint64_t>(value);
    if (value < -9223372036854775808.0L)
        return static_cast<uint64_t>(INT64_MIN);
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

int64_t RoundedScaled(long double value, int scale)
{
    const long double scaled = value * Power10(scale);
    const long double r = scaled < 0 ? -std::floor(-scaled + 0.5L) : std::floor(scaled + 0.5L);
    return static_cast<int64_t>(ToWrapped(r));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view t)
{
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<long double> ParseNumber(std::string_view text)
{
    std::string t;
    for (const char c : Trim(text)) {
        if (c == ',')
            t += '.';
        else if (c != ' ' && c != '\'')
            t += c;
    }
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty())
        return std::nullopt;
    long double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return d;
}

// Digits from `t` at `pos`, at most `max`; -1 when there are none.
int Digits(std::string_view t, size_t& pos, int max)
{
    int v = 0;
    int n = 0;
    while (pos < t.size() && n < max && t[pos] >= '0' && t[pos] <= '9') {
        v = v * 10 + (t[pos] - '0');
        ++pos;
        ++n;
    }
    return n ? v : -1;
}

bool ValidDate(int d, int m, int y)
{
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

bool ParseDate(std::string_view t, uint8_t out[4])
{
    t = Trim(t);
    if (t.empty()) {
        std::memset(out, 0, 4);
        return true;
    }
    size_t pos = 0;
    int a = Digits(t, pos, 4);
    if (a < 0 || pos >= t.size())
        return false;
    const char sep = t[pos++];
    int b = Digits(t, pos, 2);
    if (b < 0 || pos >= t.size() || t[pos++] != sep)
        return false;
    int c = Digits(t, pos, 4);
    if (c < 0 || pos != t.size())
        return false;
    int day = a, month = b, year = c;
    if (sep == '-')
        std::swap(day, year);
    else if (sep != '.' && sep != '/')
        return false;
    if (!ValidDate(day, month, year))
        return false;
    out[0] = static_cast<uint8_t>(day);
    out[1] = static_cast<uint8_t>(month);
    Store<uint16_t>(out + 2, static_cast<uint16_t>(year));
    return true;
}

bool ParseTime(std::string_view t, uint8_t out[4])
{
    t = Trim(t);
    size_t pos = 0;
    int parts[4] = {0, 0, 0, 0};
    parts[0] = Digits(t, pos, 2);
    if (parts[0] < 0 || pos >= t.size() || t[pos++] != ':')
        return false;
    parts[1] = Digits(t, pos, 2);
    if (parts[1] < 0)
        return false;
    if (pos < t.size() && t[pos] == ':') {
        ++pos;
        parts[2] = Digits(t, pos, 2);
        if (parts[2] < 0)
            return false;
        if (pos < t.size() && t[pos] == '.') {
            ++pos;
            parts[3] = Digits(t, pos, 2);
            if (parts[3] < 0)
                return false;
        }
    }
    if (pos != t.size() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    out[0] = static_cast<uint8_t>(parts[3]);
    out[1] = static_cast<uint8_t>(parts[2]);
    out[2] = static_cast<uint8_t>(parts[1]);
    out[3] = static_cast<uint8_t>(parts[0]);
    return true;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" into the record layout: the first three
// groups little-endian, the last eight bytes in order.
bool ParseGuid(std::string_view t, uint8_t out[16])
{
    t = Trim(t);
    if (t.empty()) {
        std::memset(out, 0, 16);
        return true;
    }
    if (t.size() != 38 || t.front() != '{' || t.back() != '}' || t[9] != '-' || t[14] != '-' || t[19] != '-' ||
        t[24] != '-')
        return false;
    std::string digits;
    for (const size_t at : {1, 10, 15, 20, 25})
        digits.append(t.substr(at, at == 25 ? 12 : at == 1 ? 8 : 4));
    const Chaine hex(digits.c_str());
    uint8_t bytes[16];
    if (hex.FindNotOneOf("0123456789abcdefABCDEF") >= 0 || hex.GetHexBytes(bytes, 16) != 16)
        return false;
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i)
        out[i] = bytes[order[i]];
    return true;
}

void AppendTwo(std::string& s, int v)
{
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

std::string NumberText(long double value, int scale)
{
    char buffer[64];
    if (scale < 0) {
        const double d = static_cast<double>(value);
        if (d == std::trunc(d) && std::fabs(d) < 1e18) {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(d));
            return std::string(buffer, r.ptr);
        }
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        return std::string(buffer, r.ptr);
    }
    // Fixed-point values are written from their exact scaled integer.
    const int64_t raw = RoundedScaled(value, scale);
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t unit = static_cast<uint64_t>(Power10(scale));
    std::string s = raw < 0 ? "-" : "";
    auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude / unit);
    s.append(buffer, r.ptr);
    std::string fraction(static_cast<size_t>(scale), '0');
    uint64_t f = magnitude % unit;
    for (int i = scale - 1; i >= 0; --i, f /= 10)
        fraction[static_cast<size_t>(i)] = static_cast<char>('0' + f % 10);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        s += '.' + fraction;
    return s;
}

} // namespace

uint32_t SlotSize(int type, int declared)
{
    switch (type) {
    case kInt8: case kUInt8: case kBool: case kCharacter: return 1;
    case kInt16: case kUInt16: return 2;
    case kInt32: case kDate: case kTime: case kBdBool: case kDec32: case kUInt32: case kInt:
    case kFloat: return 4;
    case kDouble: case kDec64: case kInt64: case kUInt64: case kTimeStamp: case kCurrency: return 8;
    case kChaine: return sizeof(Chaine);
    case kGuid: return sizeof(EGuid);
    case kBlob: case kBlobText: case kBlobRichText: case kBlobImage: case kBlobSound: case kBlobVideo:
        return sizeof(EBlobHolder);
    default: return declared > 0 ? static_cast<uint32_t>(declared) : 1;
    }
}

uint32_t SlotAlignment(int type)
{
    switch (type) {
    case kChaine: return alignof(Chaine);
    case kGuid: return alignof(EGuid);
    case kBlob: case kBlobText: case kBlobRichText: case kBlobImage: case kBlobSound: case kBlobVideo:
        return alignof(EBlobHolder);
    case kInt16: case kUInt16: return 2;
    default: {
        const uint32_t size = SlotSize(type, 1);
        return size == 4 || size == 8 ? size : 1;
    }
    }
}

bool IsText(int type)
{
    return type == kZString || type == kStr || type == kAutre || type == kChaine || type == kCharacter;
}

bool IsBlob(int type) { return type >= kBlob && type <= kBlobVideo; }

bool IsObject(int type) { return type == kChaine || IsBlob(type); }

void Construct(int type, void* place, uint32_t size, uint32_t count)
{
    std::memset(place, 0, static_cast<size_t>(size) * count);
    auto* bytes = static_cast<unsigned char*>(place);
    for (uint32_t i = 0; i < count; ++i) {
        if (type == kChaine)
            new (bytes + i * size) Chaine();
        else if (IsBlob(type))
            new (bytes + i * size) EBlobHolder();
    }
}

void Destroy(int type, void* place, uint32_t size, uint32_t count)
{
    auto* bytes = static_cast<unsigned char*>(place);
    for (uint32_t i = 0; i < count; ++i) {
        if (type == kChaine)
            std::launder(reinterpret_cast<Chaine*>(bytes + i * size))->~Chaine();
        else if (IsBlob(type))
            std::launder(reinterpret_cast<EBlobHolder*>(bytes + i * size))->~EBlobHolder();
    }
}

void Clear(int type, void* place, uint32_t size, uint32_t count)
{
    auto* bytes = static_cast<unsigned char*>(place);
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char* p = bytes + i * size;
        if (type == kChaine)
            std::launder(reinterpret_cast<Chaine*>(p))->Empty();
        else if (IsBlob(type))
            *std::launder(reinterpret_cast<EBlobHolder*>(p)) = EBlobHolder();
        else
            std::memset(p, 0, size);
    }
}

std::optional<long double> ReadNumber(int type, const void* place, uint32_t size)
{
    switch (type) {
    case kInt8: return Load<int8_t>(place);
    case kUInt8: case kBool: return Load<uint8_t>(place);
    case kInt16: return Load<int16_t>(place);
    case kUInt16: return Load<uint16_t>(place);
    case kInt32: case kInt: case kBdBool: return Load<int32_t>(place);
    case kUInt32: return Load<uint32_t>(place);
    case kInt64: case kTimeStamp: return Load<int64_t>(place);
    case kUInt64: return Load<uint64_t>(place);
    case kFloat: return Load<float>(place);
    case kDouble: return Load<double>(place);
    case kDec32: return Load<int32_t>(place) / Power10(3);
    case kDec64: return Load<int64_t>(place) / Power10(7);
    case kCurrency: return Load<int64_t>(place) / Power10(4);
    case kZString: case kStr: case kAutre: case kChaine: {
        Chaine text;
        ReadText(type, place, size, text);
        return ParseNumber(text.GetString());
    }
    default: return std::nullopt;
    }
}

bool WriteNumber(int type, void* place, uint32_t size, long double value)
{
    const uint64_t w = ToWrapped(value);
    switch (type) {
    case kInt8: case kUInt8: Store(place, static_cast<uint8_t>(w)); return true;
    case kBool: Store<uint8_t>(place, value != 0); return true;
    case kBdBool: Store<int32_t>(place, value != 0); return true;
    case kInt16: case kUInt16: Store(place, static_cast<uint16_t>(w)); return true;
    case kInt32: case kInt: case kUInt32: Store(place, static_cast<uint32_t>(w)); return true;
    case kInt64: case kUInt64: case kTimeStamp: Store(place, w); return true;
    case kFloat: Store(place, static_cast<float>(value)); return true;
    case kDouble: Store(place, static_cast<double>(value)); return true;
    case kDec32: Store(place, static_cast<uint32_t>(static_cast<uint64_t>(RoundedScaled(value, 3)))); return true;
    case kDec64: Store(place, RoundedScaled(value, 7)); return true;
    case kCurrency: Store(place, RoundedScaled(value, 4)); return true;
    case kZString: case kStr: case kAutre: case kChaine:
        return WriteText(type, place, size, NumberText(value, -1));
    default: return false;
    }
}

bool ReadText(int type, const void* place, uint32_t size, Chaine& out)
{
    const auto* bytes = static_cast<const char*>(place);
    switch (type) {
    case kZString: case kStr: case kAutre: case kRaw:
        out = Chaine(bytes, static_cast<int>(size), true);
        return true;
    case kCharacter:
        out = Chaine(bytes, bytes[0] ? 1 : 0);
        return true;
    case kChaine:
        out = *std::launder(reinterpret_cast<const Chaine*>(place));
        return true;
    case kGuid: {
        uint8_t bytes[16];
        std::memcpy(bytes, place, sizeof bytes);
        out = EGuid(bytes).ToText();
        return true;
    }
    case kBlobText: case kBlobRichText: {
        // Text blobs keep their terminator; the text ends at the first zero byte.
        const Chaine bytes(*std::launder(reinterpret_cast<const EBlobHolder*>(place)));
        out = Chaine(bytes.GetString(), bytes.GetLength(), true);
        return true;
    }
    case kDate: {
        const auto* b = static_cast<const uint8_t*>(place);
        const int year = Load<uint16_t>(b + 2);
        std::string s;
        if (b[0] || b[1] || year) {
            AppendTwo(s, b[0]);
            s += '.';
            AppendTwo(s, b[1]);
            s += '.';
            AppendTwo(s, year / 100);
            AppendTwo(s, year % 100);
        }
        out = s.c_str();
        return true;
    }
    case kTime: {
        const auto* b = static_cast<const uint8_t*>(place);
        std::string s;
        AppendTwo(s, b[3]);
        s += ':';
        AppendTwo(s, b[2]);
        s += ':';
        AppendTwo(s, b[1]);
        out = s.c_str();
        return true;
    }
    case kUInt64: {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, Load<uint64_t>(place));
        out = Chaine(buffer, static_cast<int>(r.ptr - buffer));
        return true;
    }
    case kInt64: case kTimeStamp: {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, Load<int64_t>(place));
        out = Chaine(buffer, static_cast<int>(r.ptr - buffer));
        return true;
    }
    default: {
        const std::optional<long double> n = ReadNumber(type, place, size);
        if (!n)
            return false;
        out = NumberText(*n, Scale(type)).c_str();
        return true;
    }
    }
}

bool WriteText(int type, void* place, uint32_t size, std::string_view text)
{
    auto* bytes = static_cast<char*>(place);
    switch (type) {
    case kZString: case kStr: case kAutre: {
        // Zero-terminated within the slot: at most size - 1 characters are kept.
        const size_t n = std::min<size_t>(text.size(), size ? size - 1 : 0);
        std::memset(bytes, 0, size);
        std::memcpy(bytes, text.data(), n);
        return true;
    }
    case kRaw: {
        const size_t n = std::min<size_t>(text.size(), size);
        std::memset(bytes, 0, size);
        std::memcpy(bytes, text.data(), n);
        return true;
    }
    case kCharacter:
        bytes[0] = text.empty() ? 0 : text[0];
        return true;
    case kChaine:
        *std::launder(reinterpret_cast<Chaine*>(place)) = Chaine(text.data(), static_cast<int>(text.size()));
        return true;
    case kDate: return ParseDate(text, static_cast<uint8_t*>(place));
    case kTime: return ParseTime(text, static_cast<uint8_t*>(place));
    case kGuid: return ParseGuid(text, static_cast<uint8_t*>(place));
    case kBlobText: case kBlobRichText: {
        const std::string withEnd = std::string(text) + '\0';
        return std::launder(reinterpret_cast<EBlobHolder*>(place))->SetData(withEnd.data(), static_cast<uint32_t>(withEnd.size()));
    }
    case kBlob: case kBlobImage: case kBlobSound: case kBlobVideo:
        return std::launder(reinterpret_cast<EBlobHolder*>(place))->SetData(text.data(), static_cast<uint32_t>(text.size()));
    default: {
        if (type == kBool || type == kBdBool) {
            const std::string_view t = Trim(text);
            if (t == "true" || t == "false")
                return WriteNumber(type, place, size, t == "true");
        }
        const std::optional<long double> n = ParseNumber(text);
        return n && WriteNumber(type, place, size, *n);
    }
    }
}

} // namespace dico
