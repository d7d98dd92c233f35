// The local-time entry point over the C library's zone-aware conversions.
#include "win16/detail/localtime.h"

#include <cstdlib>
#include <optional>

namespace win16 {
namespace {

std::optional<int32_t> g_fixed_now;

bool FitsInt32(time_t t) {
    return t >= INT32_MIN && t <= INT32_MAX;
}

bool SameFields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

}  // namespace

bool LocalTimeFromSeconds(int32_t t, std::tm* out) {
    if (!out)
        return false;
    tzset();  // localtime_r need not look at TZ again by itself
    time_t host = t;
    return localtime_r(&host, out) != nullptr;
}

bool SecondsFromLocalTime(std::tm* fields, int32_t* out) {
    if (!fields || !out)
        return false;
    tzset();
    std::tm work = *fields;
    work.tm_isdst = -1;
    time_t t = mktime(&work);
    if (t == static_cast<time_t>(-1)) {
        // -1 is also one second before the epoch: accept it only when it
        // converts back to the normalised fields.
        std::tm check;
        if (!localtime_r(&t, &check) || !SameFields(check, work))
            return false;
    }
    if (!FitsInt32(t))
        return false;
    *fields = work;
    *out = static_cast<int32_t>(t);
    return true;
}

bool CurrentSeconds(int32_t* out) {
    if (!out)
        return false;
    if (g_fixed_now) {
        *out = *g_fixed_now;
        return true;
    }
    time_t now = time(nullptr);
    if (!FitsInt32(now))
        return false;
    *out = static_cast<int32_t>(now);
    return true;
}

void SetFixedNow(int32_t t) {
    g_fixed_now = t;
}
void ClearFixedNow() {
    g_fixed_now.reset();
}

void SetTimeZone(const char* tz) {
    if (tz) {
        setenv("TZ", tz, 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace win16
