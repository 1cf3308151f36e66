#pragma once
// The zone every test program runs in: an hour east of universal time, with summer time from
// the last Sunday of March to the last Sunday of October. A machine on universal time (CI's)
// would otherwise hide any code that reads universal time where local time is meant.
namespace testzone {

inline constexpr const char* kRule = "CET-1CEST,M3.5.0,M10.5.0/3";
// A southern zone: summer time from the first Sunday of October to the first Sunday of April.
inline constexpr const char* kSouthernRule = "AEST-10AEDT,M10.1.0,M4.1.0/3";

} // namespace testzone
