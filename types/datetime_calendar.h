// Library-internal calendar arithmetic: the Julian day numbers of DATETOJUL
// and JULTODATE, inlined for the conversions that run on every value shown
// or read (stored day counts, weekdays).
//
// From the switch-over on, the defining formula is the Gregorian calendar,
// which the day-count algorithms here compute with a few multiplications.
// They serve every Gregorian date a DATETIME holds, the range the tests
// compare exhaustively with the formula; the formula's own integer form
// (datetime_calendar.cpp) serves the rest.
#pragma once

#include <cstdint>

namespace kvlb16 {

inline constexpr int64_t kJulianGregorianStart = 2299161;  // 1582-10-15
inline constexpr int64_t kJulian19700101 = 2440588;
inline constexpr int64_t kDaysTo19700101 = 719468;  // from 0000-03-01
inline constexpr int kLastFastYear = INT16_MAX;
inline constexpr int64_t kLastFastDay = 13689325;  // 32767-12-31

// The Julian day number of a Gregorian date from 1583 to kLastFastYear;
// month 1-12, any day >= 0. Years count from 1 March, so the leap day is
// the last day of a year and each month's first day is a linear function of
// its number (Neri and Schneider's Euclidean affine forms).
constexpr int64_t GregorianDayNumber(int year, int month, int64_t day) {
    const uint32_t jan_feb = month <= 2;
    const uint32_t y = static_cast<uint32_t>(year) - jan_feb;              // [1582, 32767]
    const uint32_t m = static_cast<uint32_t>(month) + (jan_feb ? 12 : 0);  // [3, 14]
    const uint32_t c = y / 100;                                            // centuries
    const uint32_t to_year = 1461 * y / 4 - c + c / 4;  // days from 0000-03-01 to y-03-01
    const uint32_t to_month = (979 * m - 2919) / 32;    // days from 1 March to the month
    return int64_t{to_year} + to_month + day - 1 - kDaysTo19700101 + kJulian19700101;
}
static_assert(GregorianDayNumber(1970, 1, 1) == kJulian19700101);
static_assert(GregorianDayNumber(1583, 1, 1) == kJulianGregorianStart + 78);
static_assert(GregorianDayNumber(kLastFastYear, 12, 31) == kLastFastDay);

// The Gregorian date of a Julian day number from kJulianGregorianStart to
// kLastFastDay, by the same forms run backwards: centuries, then years
// within the century (one 64-bit multiplication instead of a division),
// then month and day from the day of the March year.
inline void GregorianDate(int64_t jd, int64_t& year, int64_t& month, int64_t& day) {
    const uint32_t n = static_cast<uint32_t>(jd - kJulian19700101 + kDaysTo19700101);  // > 0
    const uint32_t n1 = 4 * n + 3;
    const uint32_t century = n1 / 146097;
    const uint32_t day_of_century = n1 % 146097 / 4;
    const uint64_t p2 = uint64_t{2939745} * (4 * day_of_century + 3);
    const uint32_t year_of_century = static_cast<uint32_t>(p2 >> 32);
    const uint32_t day_of_year = static_cast<uint32_t>(p2) / 2939745 / 4;  // [0, 365], 0 = 1 March
    const uint32_t n3 = 2141 * day_of_year + 197913;
    const bool jan_feb = day_of_year >= 306;
    year = int64_t{100} * century + year_of_century + jan_feb;
    month = (n3 >> 16) - (jan_feb ? 12 : 0);
    day = (n3 & 0xFFFF) / 2141 + 1;
}

// The defining formula in integers, for any date and day number.
int64_t FormulaDayNumber(int year, int month, int day);
void FormulaDate(int64_t jd, int64_t& year, int64_t& month, int64_t& day);

// DATETOJUL without the call.
inline int64_t DayNumber(int year, int month, int day) {
    if (year >= 1583 && year <= kLastFastYear && month >= 1 && month <= 12 && day >= 0) {
        return GregorianDayNumber(year, month, day);
    }
    return FormulaDayNumber(year, month, day);
}

// JULTODATE without the call; the month and day as the formula gives them
// (callers keep their low byte).
inline void DateOfDayNumber(int64_t jd, int64_t& year, int64_t& month, int64_t& day) {
    if (jd >= kJulianGregorianStart && jd <= kLastFastDay) {
        GregorianDate(jd, year, month, day);
    } else {
        FormulaDate(jd, year, month, day);
    }
}

}  // namespace kvlb16
