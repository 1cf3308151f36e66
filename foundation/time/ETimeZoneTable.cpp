#include "foundation/time/ETimeZoneTable.h"

#include <cstring>

namespace {

// A recurring rule: month, week day (0 = Sunday), occurrence (5 = last), hour.
constexpr sys::SystemTime Rule(int month, int weekDay, int occurrence, int hour)
{
    sys::SystemTime t;
    t.wMonth = static_cast<uint16_t>(month);
    t.wDayOfWeek = static_cast<uint16_t>(weekDay);
    t.wDay = static_cast<uint16_t>(occurrence);
    t.wHour = static_cast<uint16_t>(hour);
    return t;
}

constexpr sys::SystemTime kNone{};
constexpr int kSun = 0, kWed = 3, kFri = 5, kLast = 5;

// "IST" has a code of its own: sharing one with another row would write that row's name
// back and lose its offset.
constexpr ETimeZoneRow kRows[] = {
    {20, "ACT", -570, 0, 0, kNone, kNone},
    {31, "AGT", 180, 0, 0, kNone, kNone},
    {21, "AET", -600, 0, -60, Rule(3, kSun, kLast, 2), Rule(10, kSun, kLast, 2)},
    {11, "ART", -120, 0, -60, Rule(9, kWed, kLast, 2), Rule(5, kFri, 1, 2)},
    {26, "AST", 540, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {32, "BET", 180, 0, -60, Rule(2, kSun, 2, 2), Rule(10, kSun, 3, 2)},
    {8, "BST", 0, 0, -60, Rule(10, kSun, kLast, 2), Rule(3, kSun, kLast, 1)},
    {33, "CAT", 60, 0, 0, kNone, kNone},
    {18, "CCT", -480, 0, 0, kNone, kNone},
    {30, "CNT", 210, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {4, "CST", 360, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {12, "EAT", -240, 0, 0, kNone, kNone},
    {9, "ECT", -60, 0, -60, Rule(10, kSun, kLast, 3), Rule(3, kSun, kLast, 2)},
    {10, "EET", -120, 0, -60, Rule(10, kSun, kLast, 3), Rule(3, kSun, kLast, 2)},
    {5, "EST", 300, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {16, "HST", 600, 0, 0, kNone, kNone},
    {28, "IET", 300, 0, 0, kNone, kNone},
    {34, "IST", -330, 0, 0, kNone, kNone},
    {19, "JST", -540, 0, 0, kNone, kNone},
    {2, "GMT", 0, 0, 0, kNone, kNone},
    {13, "MET", -180, 0, -60, Rule(10, kSun, 1, 4), Rule(4, kSun, 1, 3)},
    {24, "MIT", 660, 0, 0, kNone, kNone},
    {6, "MST", 420, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {23, "NST", -720, 0, -60, Rule(3, kSun, 3, 2), Rule(10, kSun, 1, 2)},
    {14, "NET", -240, 0, 0, kNone, kNone},
    {15, "PLT", -300, 0, 0, kNone, kNone},
    {27, "PNT", 540, 0, 0, kNone, kNone},
    {7, "PST", 480, 0, -60, Rule(10, kSun, kLast, 2), Rule(4, kSun, 1, 2)},
    {29, "PRT", 240, 0, 0, kNone, kNone},
    {22, "SST", -660, 0, 0, kNone, kNone},
    {3, "UTC", 0, 0, 0, kNone, kNone},
    {17, "VST", -420, 0, 0, kNone, kNone},
};

constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
static_assert(kRowCount == 32);

} // namespace

const ETimeZoneRow* ETimeZoneTable::Rows()
{
    return kRows;
}

int ETimeZoneTable::RowCount()
{
    return kRowCount;
}

const ETimeZoneRow* ETimeZoneTable::FindCode(int code)
{
    for (const ETimeZoneRow& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

Chaine ETimeZoneTable::NameOfCode(int code)
{
    const ETimeZoneRow* row = FindCode(code);
    return row ? Chaine(row->name) : Chaine();
}

int ETimeZoneTable::MatchNameAt(const char* text, int& nameLength)
{
    nameLength = 0;
    if (text == nullptr)
        return 0;
    for (const ETimeZoneRow& row : kRows) {
        const size_t n = std::strlen(row.name);
        if (std::strncmp(text, row.name, n) == 0) {
            nameLength = static_cast<int>(n);
            return row.code;
        }
    }
    return 0;
}

int ETimeZoneTable::FindNameCode(Chaine& text)
{
    int length = 0;
    const int code = MatchNameAt(text, length);
    if (code != 0)
        text = text.Mid(length);
    return code;
}
