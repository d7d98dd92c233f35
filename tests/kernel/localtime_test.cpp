// The local-time entry point: the 32-bit range, time zones with summer
// time, normalisation and the fixed "now".
#include <gtest/gtest.h>

#include "win16/detail/localtime.h"

namespace {

// Central European time without the zone database: the rule is in the string.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

std::tm Fields(int year, int month, int day, int hour, int min, int sec, int isdst = -1) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_isdst = isdst;
    return t;
}

class LocalTime : public testing::Test {
protected:
    void TearDown() override {
        win16::SetTimeZone("UTC");
        win16::ClearFixedNow();
    }
};

TEST_F(LocalTime, ThirtyTwoBitRangeInUtc) {
    win16::SetTimeZone("UTC");
    struct Case {
        int32_t t;
        int year, month, day, hour, min, sec, wday;
    } cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4},
        {-1, 1969, 12, 31, 23, 59, 59, 3},
        {INT32_MIN, 1901, 12, 13, 20, 45, 52, 5},
        {INT32_MAX, 2038, 1, 19, 3, 14, 7, 2},
        {951782400, 2000, 2, 29, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        std::tm tm{};
        ASSERT_TRUE(win16::LocalTimeFromSeconds(c.t, &tm));
        EXPECT_EQ(tm.tm_year + 1900, c.year);
        EXPECT_EQ(tm.tm_mon + 1, c.month);
        EXPECT_EQ(tm.tm_mday, c.day);
        EXPECT_EQ(tm.tm_hour, c.hour);
        EXPECT_EQ(tm.tm_min, c.min);
        EXPECT_EQ(tm.tm_sec, c.sec);
        EXPECT_EQ(tm.tm_wday, c.wday);

        std::tm back = Fields(c.year, c.month, c.day, c.hour, c.min, c.sec);
        int32_t t = 12345;
        ASSERT_TRUE(win16::SecondsFromLocalTime(&back, &t)) << "including -1, a real second";
        EXPECT_EQ(t, c.t);
    }
}

TEST_F(LocalTime, OutsideTheRangeIsRefusedAndLeavesTheFields) {
    win16::SetTimeZone("UTC");
    for (std::tm in : {Fields(2038, 1, 19, 3, 14, 8), Fields(1901, 12, 13, 20, 45, 51),
                       Fields(1900, 1, 1, 0, 0, 0), Fields(2100, 6, 1, 12, 0, 0)}) {
        std::tm copy = in;
        int32_t t = 77;
        EXPECT_FALSE(win16::SecondsFromLocalTime(&copy, &t)) << in.tm_year + 1900;
        EXPECT_EQ(t, 77);
        EXPECT_EQ(copy.tm_year, in.tm_year);
        EXPECT_EQ(copy.tm_mday, in.tm_mday);
    }
}

TEST_F(LocalTime, NormalisesFieldsAndFillsWeekday) {
    win16::SetTimeZone("UTC");
    std::tm t = Fields(2024, 1, 32, 25, 0, 0);  // the 32nd of January, hour 25
    int32_t seconds = 0;
    ASSERT_TRUE(win16::SecondsFromLocalTime(&t, &seconds));
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_hour, 1);
    EXPECT_EQ(t.tm_wday, 5) << "Friday";
    EXPECT_EQ(t.tm_yday, 32);
}

TEST_F(LocalTime, HonoursTheZoneAndItsSummerTime) {
    win16::SetTimeZone(kCentralEurope);
    struct Case {
        std::tm local;
        int32_t utc_seconds;
        int isdst;
    } cases[] = {
        {Fields(2021, 1, 15, 12, 0, 0), 1610708400, 0},     // 11:00 UTC in winter
        {Fields(2021, 7, 15, 12, 0, 0), 1626343200, 1},     // 10:00 UTC in summer
        {Fields(2021, 7, 15, 12, 0, 0, 0), 1626343200, 1},  // a wrong isdst is not believed
        {Fields(2021, 1, 15, 12, 0, 0, 1), 1610708400, 0},
        {Fields(2021, 3, 28, 3, 30, 0), 1616895000, 1},  // just after the change
    };
    for (Case& c : cases) {
        int32_t t = 0;
        ASSERT_TRUE(win16::SecondsFromLocalTime(&c.local, &t));
        EXPECT_EQ(t, c.utc_seconds);
        EXPECT_EQ(c.local.tm_isdst, c.isdst);
        std::tm back{};
        ASSERT_TRUE(win16::LocalTimeFromSeconds(t, &back));
        EXPECT_EQ(back.tm_hour, c.local.tm_hour);
    }

    std::tm utc_noon{};
    win16::SetTimeZone("UTC");
    ASSERT_TRUE(win16::LocalTimeFromSeconds(1610708400, &utc_noon));
    EXPECT_EQ(utc_noon.tm_hour, 11) << "a changed TZ is seen at the next call";
}

TEST_F(LocalTime, FixedNow) {
    win16::SetFixedNow(1000000000);
    int32_t now = 0;
    ASSERT_TRUE(win16::CurrentSeconds(&now));
    EXPECT_EQ(now, 1000000000);
    win16::ClearFixedNow();
    ASSERT_TRUE(win16::CurrentSeconds(&now));
    EXPECT_GT(now, 1700000000) << "the host's clock again";
}

}  // namespace
