#include "foundation/time/DateTimeFields.h"

namespace dtfields {

namespace {

// Index of the key in a map read without moving its cursor; -1 when absent.
int IndexOf(const DateTimeFields& fields, DateTimeField key)
{
    int32_t cursor = -1;
    return SortedFind(
        fields.Size(), cursor, kFindExact,
        [&](unsigned i) { return fields.CompareKeys(key, fields.KeyAt(i)); }, [](unsigned) {});
}

} // namespace

bool IsEmpty(const DateTimeFields& fields)
{
    return fields.IsEmpty();
}

void Clear(DateTimeFields& fields)
{
    fields.Free();
}

bool Has(const DateTimeFields& fields, DateTimeField key)
{
    return IndexOf(fields, key) >= 0;
}

bool Get(const DateTimeFields& fields, DateTimeField key, int& value)
{
    const int i = IndexOf(fields, key);
    if (i < 0)
        return false;
    value = fields.GetAt(static_cast<unsigned>(i)).value;
    return true;
}

int GetOr(const DateTimeFields& fields, DateTimeField key, int fallback)
{
    Get(fields, key, fallback);
    return fallback;
}

void Set(DateTimeFields& fields, DateTimeField key, int value)
{
    fields[static_cast<unsigned>(fields.Find(key, kFindOrAdd))].value = value;
}

void Update(DateTimeFields& fields, DateTimeField key, int value)
{
    const int i = fields.Find(key, kFindExact);
    if (i >= 0)
        fields[static_cast<unsigned>(i)].value = value;
}

DateTimeValues Gather(const DateTimeFields& fields)
{
    DateTimeValues values;
    for (unsigned i = 0, n = fields.Size(); i < n; ++i) {
        const auto pair = fields.GetAt(i);
        if (pair.key >= 0 && pair.key < DateTimeValues::kCodes)
            values.Set(pair.key, pair.value);
    }
    return values;
}

void Update(DateTimeFields& fields, const DateTimeValues& values)
{
    if (fields.IsEmpty())
        return;
    for (unsigned i = 0, n = fields.Size(); i < n; ++i) {
        const DateTimeField key = fields.KeyAt(i);
        if (values.Has(key))
            fields[i].value = values.Get(key);
    }
}

void Assign(DateTimeFields& fields, const DateTimeValues& values)
{
    unsigned count = 0;
    for (uint32_t bits = values.present; bits != 0; bits &= bits - 1)
        ++count;
    if (count == 0) {
        fields.Free();
        return;
    }
    // The pairs are rewritten in place: a map read into again and again keeps its storage.
    // Codes in increasing order are the map's own order.
    fields.SetSize(count);
    auto* pair = fields.GetData();
    for (uint32_t bits = values.present; bits != 0; bits &= bits - 1, ++pair) {
        const int code = __builtin_ctz(bits);
        *pair = {static_cast<DateTimeField>(code), values.Get(code)};
    }
}

} // namespace dtfields
