#pragma once
// The field map that patterns exchange with the date and time types, and the few ways the
// date and time code reads and writes it.
#include "foundation/time/DateTimeField.h"

template <class K, class V> class FSortedMap;
using DateTimeFields = FSortedMap<DateTimeField, int>;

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

} // namespace dtfields
