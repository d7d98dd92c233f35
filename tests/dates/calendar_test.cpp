// DATETOJUL, JULTODATE, MSECTOHMSF, HMSFTOMSEC, VALIDDATE, VALIDTIME.
//
// The Julian day functions are computed in integers; the reference here is
// the real-number formula itself, and the comparison covers every date a
// DATETIME can hold (signed 16-bit years, months and days of a byte).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "kvlb16/datetime.h"

namespace {

// The defining formula, step by step in real numbers.
int64_t FormulaDateToJul(int year, int month, int day) {
    // This test has to come before the shift of negative years: -1 becomes 0 below and must not be
    // taken for the year 0 that means 1992.
    if (year == 0) {
        year = 1992;
    } else if (year < 0) {
        // There is no year 0 in the calendar, so -1 moves to 0 and the day numbers run on without
        // a gap from -1-12-31 to 1-1-1.
        ++year;
    }
    int64_t jy = year, jm = month + 1;
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year. January 2000 becomes jy 1999 and jm 14, while March has jm 4.
    if (month <= 2) {
        jy = year - 1;
        jm = month + 13;
    }
    // The floor matters for negative years, where a plain cast would round toward zero. For
    // 2000-01-01 the terms are 730134 and 428, which with the day and the constant make 2451558
    // before the correction below.
    int64_t jd = static_cast<int64_t>(std::floor(365.25 * static_cast<double>(jy)) +
                                      std::floor(30.6001 * static_cast<double>(jm))) +
                 day + 1720995;
    // The limit is 15 October 1582 in the same packing: 15 + 31 * (10 + 12 * 1582) = 588829. Dates
    // from there on get the Gregorian correction.
    if (day + 31 * (int64_t{month} + 12 * int64_t{year}) >= 588829) {
        // ja is the century. For jy 1999 it is 19, so the correction is 2 - 19 + 4 = -13 and
        // 2451558 becomes 2451545.
        int64_t ja = static_cast<int64_t>(0.01 * static_cast<double>(jy));
        jd += 2 - ja + static_cast<int64_t>(0.25 * static_cast<double>(ja));
    }
    return static_cast<int32_t>(jd);
}

// Month and day are bytes like the outputs of JULTODATE, so the formula's results are narrowed in
// the same way before the two are compared.
struct Ymd {
    int year;
    BYTE month;
    BYTE day;
    bool operator==(const Ymd&) const = default;
};

Ymd FormulaJulToDate(int64_t jd) {
    int64_t ja = jd;
    // Undoes the Gregorian correction from the first Gregorian day on. For 2451545 jalpha is 15,
    // so ja is 2451545 + 1 + 15 - 3 = 2451558, the uncorrected count again.
    if (jd >= 2299161) {
        int64_t jalpha =
            static_cast<int64_t>((static_cast<double>(jd - 1867216) - 0.25) / 36524.25);
        ja = jd + 1 + jalpha - static_cast<int64_t>(0.25 * static_cast<double>(jalpha));
    }
    // From here on the casts truncate toward zero instead of flooring, which matters for negative
    // day numbers: JULTODATE has to give the same results there too. For 2451545 the steps yield
    // jb 2453082, jc 6715, jdd 2452653 and je 14, hence day 429 - 428 = 1.
    int64_t jb = ja + 1524;
    int64_t jc =
        static_cast<int64_t>(6680.0 + (static_cast<double>(jb - 2439870) - 122.1) / 365.25);
    int64_t jdd = 365 * jc + static_cast<int64_t>(0.25 * static_cast<double>(jc));
    int64_t je = static_cast<int64_t>(static_cast<double>(jb - jdd) / 30.6001);
    int64_t day = jb - jdd - static_cast<int64_t>(30.6001 * static_cast<double>(je));
    // je numbers the months from 4 for March to 15 for February, so January and February come out
    // as 13 and 14 and are brought back by 12.
    int64_t month = je - 1;
    if (month > 12) {
        month -= 12;
    }
    int64_t year = jc - 4715;
    // The counted year begins in March, so jc - 4715 is already right for January and February,
    // and the other months are one too high.
    if (month > 2) {
        --year;
    }
    // Steps over the missing year 0: 0 becomes -1, the reverse of the shift in FormulaDateToJul.
    if (year <= 0) {
        --year;
    }
    return {static_cast<int>(year), static_cast<BYTE>(month), static_cast<BYTE>(day)};
}

Ymd JulToDate(LONG jd) {
    Ymd r{};
    JULTODATE(jd, &r.year, &r.month, &r.day);
    return r;
}

TEST(DateToJul, MatchesTheFormulaForEveryYearMonthAndDay) {
    // The counter goes up only on a mismatch, because && skips it otherwise. The first four are
    // reported by date and the total is checked at the end.
    int64_t mismatches = 0;
    // The loop variable is an int, wider than the stored year, so it can pass INT16_MAX and end
    // the loop.
    for (int year = INT16_MIN; year <= INT16_MAX; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 31; ++day) {
                if (DATETOJUL(year, month, day) != FormulaDateToJul(year, month, day) &&
                    ++mismatches < 5) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                }
            }
        }
        // Damaged records: any month and day a byte holds.
        for (int month = 14; month <= 255; ++month) {
            // A few days are enough here, since the formula uses the day only as a plain addend
            // and in the switch-over test.
            for (int day : {0, 1, 31, 255}) {
                if (DATETOJUL(year, month, day) != FormulaDateToJul(year, month, day) &&
                    ++mismatches < 5) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JulToDate, MatchesTheFormulaOverEveryDayOfTheRecordsYears) {
    // The bounds come from the reference formula, not from the function under test, and reach 1000
    // days past the years a record can hold.
    const int64_t first = FormulaDateToJul(INT16_MIN, 1, 1) - 1000;
    const int64_t last = FormulaDateToJul(INT16_MAX, 12, 31) + 1000;
    int64_t mismatches = 0;
    for (int64_t jd = first; jd <= last; ++jd) {
        if (!(JulToDate(static_cast<LONG>(jd)) == FormulaJulToDate(jd)) && ++mismatches < 5) {
            ADD_FAILURE() << "julian day " << jd;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JulToDate, MatchesTheFormulaAcrossTheWholeLongRange) {
    // The fixed seed repeats the same draws on each run with a given library, so a failing day can
    // be reproduced.
    std::mt19937 rng(20240501);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    // The ends of the range and the days around zero are listed because random draws would hardly
    // hit them.
    for (int32_t jd : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, 0, -1}) {
        EXPECT_EQ(JulToDate(jd), FormulaJulToDate(jd)) << jd;
    }
    for (int k = 0; k < 2000000; ++k) {
        int32_t jd = any(rng);
        // Stops at the first mismatch; with EXPECT, a broken function could report up to two
        // million.
        ASSERT_EQ(JulToDate(jd), FormulaJulToDate(jd)) << jd;
    }
}

TEST(DateToJul, KnownDaysAndTheGregorianSwitchOver) {
    struct Case {
        int year, month, day;
        LONG julian;
    };
    const Case cases[] = {
        {1900, 1, 1, 2415021},    // day 0 of the stored day counts
        {1582, 10, 15, 2299161},  // first Gregorian day
        {1582, 10, 4, 2299160},   // last Julian day: the next day
        {1899, 12, 30, 2415019},  // day 0 of the serial
        {2000, 1, 1, 2451545},   {1970, 1, 1, 2440588},
        {-1, 12, 31, 1721423},   {1, 1, 1, 1721424},  // no year 0 in between
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DATETOJUL(c.year, c.month, c.day), c.julian);
        EXPECT_EQ(JulToDate(c.julian),
                  (Ymd{c.year, static_cast<BYTE>(c.month), static_cast<BYTE>(c.day)}));
    }
    // Year 0 is read as 1992.
    EXPECT_EQ(DATETOJUL(0, 3, 1), DATETOJUL(1992, 3, 1));
    // The ten days dropped in 1582 do not exist: the formula still numbers
    // them (as Julian dates) and they read back as the Julian calendar.
    EXPECT_EQ(DATETOJUL(1582, 10, 5), 2299161);
    // 14 + 31 * (10 + 12 * 1582) is 588828, one below the limit, so no Gregorian correction is
    // applied.
    EXPECT_EQ(DATETOJUL(1582, 10, 14), 2299170);
}

TEST(JulToDate, EveryDayFrom1583To9999RoundTrips) {
    const int days_in_month[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The start comes from DATETOJUL itself, so this test proves that the days are consecutive;
    // the known days above fix the absolute numbers.
    LONG expected = DATETOJUL(1583, 1, 1);
    for (int year = 1583; year <= 9999; ++year) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int month = 1; month <= 12; ++month) {
            int last = days_in_month[month - 1] + (month == 2 && leap ? 1 : 0);
            // expected moves on with each day and is not reset at month or year ends, so a skipped
            // or repeated number fails at the first wrong date.
            for (int day = 1; day <= last; ++day, ++expected) {
                ASSERT_EQ(DATETOJUL(year, month, day), expected)
                    << year << "-" << month << "-" << day;
                ASSERT_EQ(JulToDate(expected),
                          (Ymd{year, static_cast<BYTE>(month), static_cast<BYTE>(day)}));
            }
        }
    }
}

TEST(JulToDate, OutputsMayBeNull) {
    BYTE month = 0;
    // Day 2415021 is 1 January 1900, so the one output asked for must be 1.
    JULTODATE(2415021, nullptr, &month, nullptr);
    EXPECT_EQ(month, 1);
}

TEST(Milliseconds, SplitAndJoin) {
    BYTE h = 0, m = 0, s = 0;
    WORD f = 0;
    // 13:45:30.250 is 46800000 + 2700000 + 30000 + 250 = 49530250 milliseconds. The return value
    // repeats the milliseconds output.
    EXPECT_EQ(MSECTOHMSF(HMSFTOMSEC(13, 45, 30, 250), &h, &m, &s, &f), 250);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(m, 45);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(f, 250);
    // Without the milliseconds output the result is 0; others still filled.
    EXPECT_EQ(MSECTOHMSF(86399999, &h, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(h, 23);
    // Hours are kept in 8 bits.
    EXPECT_EQ(MSECTOHMSF(300u * 3600000u, &h, &m, &s, nullptr), 0);
    // 300 hours fit in the 32-bit count, but the hour output is a byte and keeps 300 - 256 = 44.
    EXPECT_EQ(h, 300 % 256);
    EXPECT_EQ(HMSFTOMSEC(0, 0, 0, 0), 0u);
    EXPECT_EQ(HMSFTOMSEC(23, 59, 59, 999), 86399999u);
    // 32-bit arithmetic wraps as it always did.
    EXPECT_EQ(HMSFTOMSEC(65535, 0, 0, 0), static_cast<DWORD>(65535ull * 3600000ull));
}

// The fields not set here stay zero. The casts narrow to the widths of the record, so a year has
// to fit in 16 signed bits.
DATETIME Date(int year, int month, int day) {
    DATETIME d{};
    d.nYear = static_cast<int16_t>(year);
    d.bMonth = static_cast<BYTE>(month);
    d.bDay = static_cast<BYTE>(day);
    return d;
}

TEST(ValidDate, ChecksAndFixes) {
    struct Case {
        DATETIME in;
        BOOL check_year, check_month, check_day;
        // The result tells what was found, not the state after correction: 1995-4-31 returns 0
        // with fix as well, though the record then holds the 30th.
        BOOL valid;        // without fix (record unchanged)
        DATETIME fixed;    // after the same checks with fix
        // Differs from valid in one case, 0-2-29, which passes as it stands but fails once the
        // year has become 1900.
        BOOL fixed_valid;  // result with fix
    };
    // Years 0 to 99 gain 1900 and the rows from 100 to 2200 stay. The two rows above fit year /
    // 100 + 1900: 2201 gives 1922 and 19955 gives 2099.
    const Case cases[] = {
        {Date(1900, 2, 29), 1, 1, 1, 0, Date(1900, 2, 28), 0},  // 1900 is no leap year
        {Date(2000, 2, 29), 1, 1, 1, 1, Date(2000, 2, 29), 1},  // 2000 is one
        {Date(1996, 2, 29), 1, 1, 1, 1, Date(1996, 2, 29), 1},
        {Date(1995, 4, 31), 1, 1, 1, 0, Date(1995, 4, 30), 0},
        {Date(1995, 13, 5), 1, 1, 1, 0, Date(1995, 12, 5), 0},
        {Date(1995, 0, 5), 1, 1, 1, 0, Date(1995, 1, 5), 0},
        {Date(1995, 3, 0), 1, 1, 1, 0, Date(1995, 3, 1), 0},
        {Date(1995, 13, 40), 1, 1, 1, 0, Date(1995, 12, 31), 0},
        // Two-digit years and years typed with a doubled century; the year
        // itself is never invalid.
        {Date(95, 3, 5), 1, 1, 1, 1, Date(1995, 3, 5), 1},
        {Date(0, 3, 5), 1, 1, 1, 1, Date(1900, 3, 5), 1},
        {Date(99, 3, 5), 1, 1, 1, 1, Date(1999, 3, 5), 1},
        {Date(100, 3, 5), 1, 1, 1, 1, Date(100, 3, 5), 1},
        {Date(2200, 3, 5), 1, 1, 1, 1, Date(2200, 3, 5), 1},
        {Date(2201, 3, 5), 1, 1, 1, 1, Date(1922, 3, 5), 1},
        {Date(19955, 3, 5), 1, 1, 1, 1, Date(2099, 3, 5), 1},
        // The fixed year decides February: 00 becomes the non-leap 1900.
        {Date(0, 2, 29), 1, 1, 1, 1, Date(1900, 2, 28), 0},
        // Unchecked fields are neither checked nor fixed.
        {Date(95, 13, 40), 0, 0, 0, 1, Date(95, 13, 40), 1},
        {Date(1995, 13, 5), 1, 0, 1, 1, Date(1995, 13, 5), 1},
        // A day checked against a month outside the table uses 31 days.
        {Date(1995, 0, 31), 1, 0, 1, 1, Date(1995, 0, 31), 1},
        {Date(1995, 0, 32), 1, 0, 1, 0, Date(1995, 0, 31), 0},
        {Date(1995, 200, 0), 1, 0, 1, 0, Date(1995, 200, 1), 0},
        // A checked month that is invalid leaves no length to check against.
        {Date(1995, 13, 1), 0, 1, 1, 0, Date(1995, 12, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.in.nYear << "-" << int{c.in.bMonth} << "-" << int{c.in.bDay} << " checks "
                     << c.check_year << c.check_month << c.check_day);
        // The plain check runs first and must leave d alone, because the fixing call below starts
        // from the same record.
        DATETIME d = c.in;
        EXPECT_EQ(VALIDDATE(&d, FALSE, c.check_year, c.check_month, c.check_day), c.valid);
        EXPECT_EQ(std::memcmp(&d, &c.in, sizeof(d)), 0) << "changed without fix";
        EXPECT_EQ(VALIDDATE(&d, TRUE, c.check_year, c.check_month, c.check_day), c.fixed_valid);
        EXPECT_EQ(d.nYear, c.fixed.nYear);
        EXPECT_EQ(d.bMonth, c.fixed.bMonth);
        EXPECT_EQ(d.bDay, c.fixed.bDay);
    }
    EXPECT_EQ(VALIDDATE(nullptr, TRUE, TRUE, TRUE, TRUE), FALSE);
}

TEST(ValidDate, EveryDayOfEveryMonthOfALeapCycle) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year = 1896; year <= 1904; ++year) {
        // 1900 is the only century year in this range, so the short rule is enough.
        bool leap = year % 4 == 0 && year != 1900;
        for (int month = 1; month <= 12; ++month) {
            int last = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 0; day <= 32; ++day) {
                DATETIME d = Date(year, month, day);
                // The comparison yields 0 or 1, so VALIDDATE must return exactly 1 for a valid
                // day, not just something nonzero. Days 0 and 32 lie just outside every month.
                EXPECT_EQ(VALIDDATE(&d, FALSE, TRUE, TRUE, TRUE), day >= 1 && day <= last)
                    << year << "-" << month << "-" << day;
            }
        }
    }
}

TEST(ValidTime, ChecksAndFixes) {
    struct Case {
        int hour, minute, second;
        // Selects hours 1 to 12 instead of 0 to 23, so 0 is fixed to 1 and 13 to 12.
        BOOL twelve;
        BOOL valid;
        int fixed_hour, fixed_minute, fixed_second;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, 0, 0},        {23, 59, 59, 0, 1, 23, 59, 59}, {24, 0, 0, 0, 0, 23, 0, 0},
        {255, 60, 99, 0, 0, 23, 59, 59}, {12, 30, 0, 1, 1, 12, 30, 0},   {0, 30, 0, 1, 0, 1, 30, 0},
        {13, 30, 0, 1, 0, 12, 30, 0},    {1, 0, 60, 1, 0, 1, 0, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hour << ":" << c.minute << ":" << c.second << " twelve " << c.twelve);
        DATETIME t{};
        t.bHour = static_cast<BYTE>(c.hour);
        t.bMinute = static_cast<BYTE>(c.minute);
        t.bSecond = static_cast<BYTE>(c.second);
        // The check without fix gets its own copy, so the fixing call still sees the original
        // values; both must give the same verdict.
        DATETIME copy = t;
        EXPECT_EQ(VALIDTIME(&copy, FALSE, c.twelve, TRUE, TRUE, TRUE), c.valid);
        EXPECT_EQ(copy.bHour, c.hour);
        EXPECT_EQ(VALIDTIME(&t, TRUE, c.twelve, TRUE, TRUE, TRUE), c.valid);
        EXPECT_EQ(t.bHour, c.fixed_hour);
        EXPECT_EQ(t.bMinute, c.fixed_minute);
        EXPECT_EQ(t.bSecond, c.fixed_second);
    }
    // Unchecked fields are left alone.
    DATETIME t{};
    t.bHour = 99;
    t.bMinute = 99;
    // Only the second, which is 0, is checked, so the record counts as valid despite hour and
    // minute 99.
    EXPECT_EQ(VALIDTIME(&t, TRUE, FALSE, FALSE, FALSE, TRUE), TRUE);
    EXPECT_EQ(t.bHour, 99);
    EXPECT_EQ(VALIDTIME(nullptr, TRUE, FALSE, TRUE, TRUE, TRUE), FALSE);
}

}  // namespace
