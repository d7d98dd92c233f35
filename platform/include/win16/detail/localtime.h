// The one local-time entry point: localtime, mktime and time for the
// library's date and time types.
//
// Time values are signed 32-bit seconds since 1970-01-01 00:00:00 UTC, the
// width the library stores; a result that does not fit is refused rather
// than wrapped, so the usable range is 1901-12-13 to 2038-01-19.
// Local time follows the TZ environment variable, read again on every call
// (a test may change it; SetTimeZone does so). "Now" is the host's clock
// unless a test fixes it with SetFixedNow.
#pragma once

#include <cstdint>
#include <ctime>

namespace win16 {

// localtime: the local calendar fields of `t`. Always succeeds for a 32-bit
// value; false only if the host cannot convert it.
bool LocalTimeFromSeconds(int32_t t, std::tm* out);

// mktime: the time value of the local calendar fields in `fields`.
// Out-of-range fields are normalised (the 32nd of January is the 1st of
// February) and written back, with tm_wday and tm_yday filled in.
// tm_isdst is ignored on the way in: whether summer time applies is worked
// out from the date, as mktime does for tm_isdst = -1. False, with
// `fields` unchanged, when the result lies outside the 32-bit range.
bool SecondsFromLocalTime(std::tm* fields, int32_t* out);

// time: now, or the fixed "now" of a test. False when the host's clock has
// passed the 32-bit range (after 2038-01-19).
bool CurrentSeconds(int32_t* out);

// Fixes "now" at `t` until ClearFixedNow.
void SetFixedNow(int32_t t);
void ClearFixedNow();

// Sets TZ for the whole process ("UTC", "Europe/Berlin",
// "CET-1CEST,M3.5.0,M10.5.0/3"); null unsets it (the host's zone).
void SetTimeZone(const char* tz);

}  // namespace win16
