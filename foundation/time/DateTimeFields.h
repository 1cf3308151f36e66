#pragma once
// The field map that patterns exchange with the date and time types, and the few ways the
// date and time code reads and writes it.
#include <cstdint>

#include "foundation/collections/EAssociative.h"
#include "foundation/time/DateTimeField.h"

using DateTimeFields = FSortedMap<DateTimeField, int>;

// The values of a map gathered by field code, so that code touching many keys walks the map
// once instead of searching it key by key.
struct DateTimeValues {
    static constexpr int kCodes = DTF_Language + 1;

    bool Has(int field) const { return field >= 0 && field < kCodes && (present >> field & 1u); }
    int Get(int field) const { return value[field]; }
    int GetOr(int field, int fallback) const { return Has(field) ? value[field] : fallback; }
    void Set(int field, int v)
    {
        present |= 1u << field;
        value[field] = v;
    }
    // Takes the values of the other block for the fields this one holds.
    void Fill(const DateTimeValues& other)
    {
        for (uint32_t bits = present & other.present; bits != 0; bits &= bits - 1) {
            const int field = __builtin_ctz(bits);
            value[field] = other.value[field];
        }
    }

    uint32_t present = 0;
    int32_t value[kCodes] = {};
};

namespace dtfields {

bool IsEmpty(const DateTimeFields& fields);
void Clear(DateTimeFields& fields);
bool Has(const DateTimeFields& fields, DateTimeField key);
// False, and value untouched, when the key is absent.
bool Get(const DateTimeFields& fields, DateTimeField key, int& value);
int GetOr(const DateTimeFields& fields, DateTimeField key, int fallback);
// Adds the key when absent.
void Set(DateTimeFields& fields, DateTimeField key, int value);
// Writes only a key the map already holds.
void Update(DateTimeFields& fields, DateTimeField key, int value);

// Every key of the map with its value.
DateTimeValues Gather(const DateTimeFields& fields);
// Writes the given values into the keys the map already holds.
void Update(DateTimeFields& fields, const DateTimeValues& values);
// Replaces the map by the given values.
void Assign(DateTimeFields& fields, const DateTimeValues& values);

} // namespace dtfields
