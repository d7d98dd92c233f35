// Calendar arithmetic: Julian day numbers, the millisecond helpers and the
// validation of dates and times.
//
// The Julian day functions are defined by a real-number formula (the
// classic one with 365.25 and 30.6001). Applications and stored day counts
// depend on its exact results, including its odd corners (year 0 taken as
// 1992, the 1582 switch-over, truncation toward zero for days before the
// epoch), so the functions here compute the same values in integers. Each
// real-number step is an exact rational in disguise, and the rational never
// lies close enough to an integer for the formula's rounding to matter; the
// comments give the bound. tests/dates compares both forms exhaustively
// over every date a DATETIME can hold.
#include <cstdint>
#include <iterator>

#include "datetime_calendar.h"
#include "kvlb16/datetime.h"

namespace kvlb16 {
namespace {

// Rounds toward minus infinity; the formula's floor() steps.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// day + 31 * (month + 12 * year) of 1582-10-15: the first Gregorian day.
constexpr int64_t kGregorianStartKey = 15 + 31 * (10 + 12 * 1582);
// The Julian day number of 1582-10-15.
constexpr int64_t kGregorianStartDay = kJulianGregorianStart;
static_assert(kGregorianStartKey == 588829);

constexpr BYTE kMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
static_assert(std::size(kMonthLength) == 12);

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void StoreDate(int64_t y, int64_t m, int64_t d, int* year, BYTE* month, BYTE* day) {
    if (year != nullptr) {
        *year = static_cast<int>(y);
    }
    if (month != nullptr) {
        *month = static_cast<BYTE>(m);
    }
    if (day != nullptr) {
        *day = static_cast<BYTE>(d);
    }
}

}  // namespace

int64_t FormulaDayNumber(int year, int month, int day) {
    int64_t y = year;
    if (y == 0) {
        y = 1992;
    } else if (y < 0) {
        ++y;  // no year 0: -1 (1 BC) is year 0 of the arithmetic
    }
    int64_t jy = y, jm = int64_t{month} + 1;
    if (month <= 2) {
        jy = y - 1;
        jm = int64_t{month} + 13;
    }
    // floor(365.25 * jy): 365.25 is exact in binary, so this is 1461 * jy / 4.
    // floor(30.6001 * jm) is 306001 * jm / 10000: the product is an integer
    // only when jm is a multiple of 10000, otherwise at least 1e-4 away from
    // one, far beyond the real product's rounding error.
    int64_t jd = FloorDiv(1461 * jy, 4) + FloorDiv(306001 * jm, 10000) + day + 1720995;
    if (day + 31 * (int64_t{month} + 12 * y) >= kGregorianStartKey) {
        // trunc(0.01 * jy): the binary 0.01 is slightly above 0.01, so the
        // product of a positive jy never falls below jy / 100; jy is
        // positive on this side of the switch-over.
        int64_t ja = jy / 100;
        jd += 2 - ja + ja / 4;
    }
    return jd;
}

void FormulaDate(int64_t jd, int64_t& y, int64_t& m, int64_t& d) {
    int64_t ja = jd;
    if (jd >= kGregorianStartDay) {
        // trunc((jd - 1867216 - 0.25) / 36524.25) = (4 jd - 7468865) / 146097:
        // the numerator is positive here; an exact integer quotient is
        // computed exactly by the real division too, and any other quotient
        // is at least 1 / 146097 from an integer.
        int64_t jalpha = (4 * jd - 7468865) / 146097;
        ja = jd + 1 + jalpha - jalpha / 4;
    }
    int64_t jb = ja + 1524;
    // trunc(6680 + ((jb - 2439870) - 122.1) / 365.25) = trunc((20 jb - 2442) / 7305).
    // 20 jb - 2442 is 2 mod 5 and 7305 a multiple of 5, so the quotient is
    // never an integer and always at least 2 / 7305 away from one. C++
    // division truncates toward zero like the formula.
    int64_t jc = (20 * jb - 2442) / 7305;
    int64_t jdd = 365 * jc + jc / 4;
    // jb - jdd lies in (-245, 490), so trunc((jb - jdd) / 30.6001) and
    // trunc(30.6001 * je) are exact in integers as in DATETOJUL.
    int64_t je = (10000 * (jb - jdd)) / 306001;
    d = jb - jdd - (306001 * je) / 10000;
    m = je - 1;
    if (m > 12) {
        m -= 12;
    }
    y = jc - 4715;
    if (m > 2) {
        --y;
    }
    if (y <= 0) {
        --y;
    }
}

}  // namespace kvlb16

using namespace kvlb16;

LONG DATETOJUL(int year, int month, int day) {
    return static_cast<LONG>(DayNumber(year, month, day));
}

void JULTODATE(LONG julian, int FAR* year, BYTE FAR* month, BYTE FAR* day) {
    int64_t y, m, d;
    DateOfDayNumber(julian, y, m, d);
    StoreDate(y, m, d, year, month, day);
}

WORD MSECTOHMSF(DWORD msec, BYTE FAR* hours, BYTE FAR* minutes, BYTE FAR* seconds,
                WORD FAR* milliseconds) {
    if (hours != nullptr) {
        *hours = static_cast<BYTE>(msec / 3600000);
    }
    if (minutes != nullptr) {
        *minutes = static_cast<BYTE>(msec % 3600000 / 60000);
    }
    if (seconds != nullptr) {
        *seconds = static_cast<BYTE>(msec % 60000 / 1000);
    }
    if (milliseconds == nullptr) {
        return 0;
    }
    *milliseconds = static_cast<WORD>(msec % 1000);
    return *milliseconds;
}

DWORD HMSFTOMSEC(WORD hours, WORD minutes, WORD seconds, WORD milliseconds) {
    return DWORD{hours} * 3600000u + DWORD{minutes} * 60000u + DWORD{seconds} * 1000u +
           DWORD{milliseconds};
}

BOOL VALIDDATE(LPDATETIME value, BOOL fix, BOOL check_year, BOOL check_month, BOOL check_day) {
    if (value == nullptr) {
        return FALSE;
    }
    BOOL valid = TRUE;
    if (check_year && fix) {
        // Two-digit years are read as 1900-1999; a year above 2200 is taken
        // as typed with its century digits doubled ("19955" for 1995).
        if (value->nYear >= 0 && value->nYear <= 99) {
            value->nYear = static_cast<int16_t>(value->nYear + 1900);
        } else if (value->nYear > 2200) {
            value->nYear = static_cast<int16_t>(value->nYear / 100 + 1900);
        }
    }
    bool month_in_table = value->bMonth >= 1 && value->bMonth <= 12;
    if (check_month && !month_in_table) {
        valid = FALSE;
        if (fix) {
            value->bMonth = value->bMonth < 1 ? 1 : 12;
            month_in_table = true;
        }
    }
    if (check_day) {
        if (check_month && !month_in_table) {
            return FALSE;  // no length to check against
        }
        // A month left unchecked may be outside the table (a picture without
        // a month field leaves it 0): the longest month is the only bound.
        int last = 31;
        if (month_in_table) {
            last = (value->bMonth == 2 && !IsLeapYear(value->nYear))
                       ? 28
                       : kMonthLength[value->bMonth - 1];
        }
        if (value->bDay < 1 || value->bDay > last) {
            valid = FALSE;
            if (fix) {
                value->bDay = static_cast<BYTE>(value->bDay < 1 ? 1 : last);
            }
        }
    }
    return valid;
}

BOOL VALIDTIME(LPDATETIME value, BOOL fix, BOOL twelve_hour, BOOL check_hour, BOOL check_minute,
               BOOL check_second) {
    if (value == nullptr) {
        return FALSE;
    }
    BOOL valid = TRUE;
    if (check_hour) {
        if (twelve_hour) {
            if (value->bHour < 1 || value->bHour > 12) {
                valid = FALSE;
                if (fix) {
                    value->bHour = value->bHour < 1 ? 1 : 12;
                }
            }
        } else if (value->bHour > 23) {
            valid = FALSE;
            if (fix) {
                value->bHour = 23;
            }
        }
    }
    if (check_minute && value->bMinute > 59) {
        valid = FALSE;
        if (fix) {
            value->bMinute = 59;
        }
    }
    if (check_second && value->bSecond > 59) {
        valid = FALSE;
        if (fix) {
            value->bSecond = 59;
        }
    }
    return valid;
}
