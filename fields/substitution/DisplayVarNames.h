#pragma once
// The process-wide flag under which texts with variables show the references as written
// instead of their values.

namespace NUVPrn {
void DisplayVarNames(bool on);
bool GetDisplayVarNames();
} // namespace NUVPrn
