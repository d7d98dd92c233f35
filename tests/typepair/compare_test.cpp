// GETCOMPPROC and the comparison procedures: which pairs get one, signed
// versus unsigned storage, and the field order of the packed date and time
// layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kvlb16/types.h"

namespace {

using Bytes = std::vector<BYTE>;

template <typename T>
Bytes Of(T value) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &value, sizeof(T));
    return b;
}

Bytes Words(std::initializer_list<uint16_t> words) {
    Bytes b;
    for (uint16_t w : words) {
        b.push_back(static_cast<BYTE>(w));
        b.push_back(static_cast<BYTE>(w >> 8));
    }
    return b;
}

Bytes Longs(std::initializer_list<int32_t> longs) {
    Bytes b;
    for (int32_t l : longs) {
        Bytes one = Of(l);
        b.insert(b.end(), one.begin(), one.end());
    }
    return b;
}

Bytes Money(int64_t amount) {
    Bytes b(8);
    MoneySet(b.data(), amount);
    return b;
}

Bytes Record(int16_t year, BYTE month, BYTE day, BYTE hour, BYTE minute, BYTE second, WORD msec,
             BYTE reserved = 0) {
    DATETIME dt{year, month, day, hour, minute, second, reserved, msec};
    return Of(dt);
}

// A d/A word: bits 0-6 year - 1980, 7-10 month, 11-15 day.
Bytes PackedDate(int year, int month, int day) {
    return Words({static_cast<uint16_t>((year - 1980) | month << 7 | day << 11)});
}

// A t/I word: bits 0-4 hour, 5-10 minute, 11-15 second / 2.
Bytes PackedTime(int hour, int minute, int second) {
    return Words({static_cast<uint16_t>(hour | minute << 5 | (second / 2) << 11)});
}

// Calls a procedure on copies placed at an odd address: stored values may
// sit anywhere in a record.
int Compare(COMPPROC proc, const Bytes& left, const Bytes& right) {
    alignas(8) BYTE l[40], r[40];
    std::memcpy(l + 1, left.data(), left.size());
    std::memcpy(r + 1, right.data(), right.size());
    return proc(l + 1, r + 1);
}

struct Ordered {
    const char* pairs;  // class/type letters, two per pair: "nbcb"
    Bytes lower, higher;
    const char* why;
};

}  // namespace

TEST(CompareTest, EveryOrderedTypeSortsLowerBeforeHigher) {
    const Ordered cases[] = {
        {"nbcbibbb", Of<uint8_t>(1), Of<uint8_t>(0xFF), "unsigned byte"},
        {"nhchihbhhhhx", Of<int8_t>(-1), Of<int8_t>(1), "signed byte, and class h"},
        {"nicinsisbi", Of<int16_t>(-1), Of<int16_t>(1), "signed 16-bit"},
        {"nucwiunw", Of<uint16_t>(1), Of<uint16_t>(0xFFFF), "unsigned 16-bit"},
        {"nlclilbldl", Of<int32_t>(-1), Of<int32_t>(1), "signed 32-bit"},
        {"aTkT", Of<int32_t>(-100), Of<int32_t>(100), "seconds since 1970, signed"},
        {"nWcWiWbW", Of<uint32_t>(1), Of<uint32_t>(0xFFFFFFFF), "unsigned 32-bit"},
        {"nfcfifbf", Of<float>(-2.5f), Of<float>(1.0f), "single"},
        {"ndcdidau", Of<double>(-1e300), Of<double>(0.5), "double"},
        {"nMcMiMbM", Money(-10000), Money(0), "money: -1.0000 before 0"},
        {"nM", Money(0), Money(10000), "money: 0 before 1.0000"},
        {"nM", Money(0xFFFFFFFFLL), Money(0x100000000LL), "money: the high half decides"},
        {"nM", Money(-0x100000000LL), Money(-1), "money: negative halves"},
        // DATETIME: year (signed) first, milliseconds last.
        {"aDkD", Record(-5, 12, 31, 23, 59, 59, 999), Record(5, 1, 1, 0, 0, 0, 0), "year"},
        {"aD", Record(1995, 11, 30, 23, 0, 0, 0), Record(1995, 12, 1, 0, 0, 0, 0), "month"},
        {"aD", Record(1995, 12, 31, 23, 59, 59, 998), Record(1995, 12, 31, 23, 59, 59, 999),
         "milliseconds"},
        {"aD", Record(1995, 12, 31, 0, 0, 0, 0xFFFF), Record(1995, 12, 31, 0, 0, 1, 0),
         "second before milliseconds"},
        // Days since 1900, then milliseconds, both signed.
        {"aQ", Longs({-1, 86399000}), Longs({0, 0}), "days first, signed"},
        {"aQ", Longs({5, -1}), Longs({5, 0}), "then milliseconds, signed"},
        // struct tm: tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec.
        {"am", Words({59, 59, 23, 31, 11, 94, 0, 0, 0}), Words({0, 0, 0, 1, 0, 95, 0, 0, 0}),
         "tm_year decides"},
        {"am", Words({0, 0, 0, 31, 0, 95, 6, 0, 0}), Words({0, 0, 0, 1, 1, 95, 0, 0, 0}),
         "tm_mon before tm_mday"},
        {"am", Words({0, 0, 0, 1, 0, static_cast<uint16_t>(-5), 0, 0, 0}),
         Words({0, 0, 0, 1, 0, 5, 0, 0, 0}), "tm_year signed"},
        {"am", Words({58, 0, 0, 1, 0, 95, 3, 200, 1}), Words({59, 0, 0, 1, 0, 95, 0, 0, 0}),
         "weekday, year day and DST ignored"},
        // Days and minutes, unsigned.
        {"aq", Words({0x7FFF, 1439}), Words({0x8000, 0}), "days unsigned"},
        {"aq", Words({100, 5}), Words({100, 6}), "then minutes"},
        // Eight words: year signed, month..second, then bytes 12-15 as one value.
        {"as", Words({static_cast<uint16_t>(-1), 12, 31, 23, 59, 59, 999, 0}),
         Words({0, 1, 1, 0, 0, 0, 0, 0}), "year signed"},
        {"as", Words({1995, 1, 1, 0, 0, 0, 999, 0}), Words({1995, 1, 1, 0, 0, 1, 0, 0}),
         "second before milliseconds"},
        {"as", Words({1995, 1, 1, 0, 0, 0, 0xFFFF, 0}), Words({1995, 1, 1, 0, 0, 0, 0, 1}),
         "bytes 12-15 as one unsigned value"},
        // Packed date: year bits, then month bits, then day bits.
        {"dA", PackedDate(1981, 1, 31), PackedDate(1982, 1, 1), "year bits before day bits"},
        {"dA", PackedDate(1995, 1, 31), PackedDate(1995, 2, 1), "month bits before day bits"},
        {"dA", PackedDate(1995, 12, 30), PackedDate(1995, 12, 31), "day bits"},
        // Day, month bytes and year word, compared year first.
        {"da", Bytes{31, 12, 0xCB, 0x07, 0xEE, 0xEE}, Bytes{1, 1, 0xCC, 0x07, 0, 0}, "year"},
        {"da", Bytes{31, 1, 0xCB, 0x07}, Bytes{1, 2, 0xCB, 0x07}, "month before day"},
        {"da", Bytes{1, 1, 0xFF, 0x7F}, Bytes{1, 1, 0x00, 0x80}, "year unsigned"},
        {"dd", Words({static_cast<uint16_t>(-1), 12, 31}), Words({0, 1, 1}), "year signed"},
        {"dd", Words({1995, 1, 31}), Words({1995, 2, 1}), "month before day"},
        {"dl", Longs({19951231}), Longs({19960101}), "yyyymmdd"},
        // Packed time: hour bits, minute bits, second bits.
        {"tI", PackedTime(1, 59, 58), PackedTime(2, 0, 0), "hour bits first"},
        {"tI", PackedTime(1, 5, 58), PackedTime(1, 6, 0), "minute before second"},
        {"ti", Bytes{1, 59, 59, 99}, Bytes{2, 0, 0, 0}, "hour byte first"},
        {"ti", Bytes{1, 0, 0, 98}, Bytes{1, 0, 0, 99}, "hundredths last"},
        {"tt", Words({1, 59, 59}), Words({2, 0, 0}), "hour word first"},
        {"tt", Words({1, 0, 0xFFFF}), Words({1, 1, 0}), "minute before second"},
    };
    for (const Ordered& c : cases) {
        for (const char* pair = c.pairs; *pair; pair += 2) {
            SCOPED_TRACE(std::string(pair, 2) + ": " + c.why);
            COMPPROC proc = GETCOMPPROC(pair[0], pair[1]);
            ASSERT_NE(proc, nullptr);
            EXPECT_EQ(Compare(proc, c.lower, c.higher), -1);
            EXPECT_EQ(Compare(proc, c.higher, c.lower), 1);
            EXPECT_EQ(Compare(proc, c.lower, c.lower), 0);
        }
    }
}

TEST(CompareTest, FieldProceduresReadOnlyTheirFields) {
    // DATETIME byte 7 and bytes 4-5 of d/a are not part of the value.
    EXPECT_EQ(Compare(GETCOMPPROC('a', 'D'), Record(1995, 1, 1, 0, 0, 0, 0, 0),
                      Record(1995, 1, 1, 0, 0, 0, 0, 0xAB)),
              0);
    EXPECT_EQ(Compare(GETCOMPPROC('d', 'a'), Bytes{1, 1, 0xCB, 0x07, 1, 2},
                      Bytes{1, 1, 0xCB, 0x07, 3, 4}),
              0);
}

TEST(CompareTest, RealsCompareUnorderedValuesAsEqual) {
    for (COMPPROC proc : {GETCOMPPROC('n', 'd'), GETCOMPPROC('a', 'u')}) {
        EXPECT_EQ(Compare(proc, Of(std::nan("")), Of(1.0)), 0);
        EXPECT_EQ(Compare(proc, Of(1.0), Of(std::nan(""))), 0);
        EXPECT_EQ(Compare(proc, Of(-0.0), Of(0.0)), 0);
    }
    EXPECT_EQ(Compare(GETCOMPPROC('n', 'f'), Of(std::nanf("")), Of(1.0f)), 0);
}

TEST(CompareTest, TextsCompareIgnoringAsciiCase) {
    struct Case {
        const char* left;
        const char* right;
        int order;
    } const cases[] = {
        {"abc", "ABC", 0},    {"abc", "abd", -1},    {"ab", "abc", -1}, {"", "", 0},
        {"", "a", -1},        {"Zebra", "apple", 1}, {"Z", "[", 1},  // Z folds to z (0x7A), above [
                                                                     // (0x5B)
        {"\x80", "z", 1},      // bytes above 0x7F compare unsigned
        {"\xC4", "\xE4", -1},  // only A-Z fold: accented letters keep their code
    };
    for (char cls : {'s', 'm'}) {
        COMPPROC proc = GETCOMPPROC(cls, 's');
        ASSERT_NE(proc, nullptr);
        EXPECT_EQ(GETCOMPPROC(cls, 'x'), proc) << "any type letter";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
            EXPECT_EQ(proc(c.left, c.right), c.order);
            EXPECT_EQ(proc(c.right, c.left), -c.order);
        }
    }
}

TEST(CompareTest, PairsWithoutAProcedure) {
    const char* none[] = {
        "zd", "zf", "zl", "zM",  // class z: callers use their own order
        "nq", "nD", "aA", "dD", "tT", "kA", "xl", "Ss", "%s",
    };
    for (const char* pair : none) {
        EXPECT_EQ(GETCOMPPROC(pair[0], pair[1]), nullptr) << pair;
    }
}
