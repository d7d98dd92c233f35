// DOUBLETODATA and DATATODOUBLE: numbers through their stored type, dates
// and times through the serial day number.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kvlb16/datetime.h"
#include "kvlb16/number.h"

namespace {

TEST(NumberData, NumberClassesGoThroughTheStoredType) {
    double value = 70000.7;
    unsigned char stored[8] = {};
    EXPECT_TRUE(DOUBLETODATA(&value, stored, 'n', 'i'));
    EXPECT_EQ(NUMTODOUBLE(stored, 'i'), 4464.0);
    EXPECT_TRUE(DOUBLETODATA(&value, stored, 'c', 'd'));
    double back = 0;
    EXPECT_TRUE(DATATODOUBLE(&back, stored, 'c', 'd'));
    EXPECT_EQ(back, 70000.7);
    EXPECT_TRUE(DATATODOUBLE(&back, stored, 'n', 'd'));
    EXPECT_EQ(back, 70000.7);
}

TEST(NumberData, RefusalsWriteNothing) {
    double value = 1.5, out = 42;
    unsigned char stored[8];
    std::memset(stored, 0x77, sizeof(stored));
    EXPECT_FALSE(DOUBLETODATA(nullptr, stored, 'n', 'd'));
    EXPECT_FALSE(DOUBLETODATA(&value, nullptr, 'n', 'd'));
    EXPECT_FALSE(DATATODOUBLE(nullptr, stored, 'n', 'd'));
    EXPECT_FALSE(DATATODOUBLE(&out, nullptr, 'n', 'd'));
    for (char cls : {'i', 'k', 'z', 'b', 's', 'x'}) {
        SCOPED_TRACE(std::string("class ") + cls);
        EXPECT_FALSE(DOUBLETODATA(&value, stored, static_cast<BYTE>(cls), 'd'));
        EXPECT_FALSE(DATATODOUBLE(&out, stored, static_cast<BYTE>(cls), 'd'));
    }
    // A type DOUBLETONUM refuses is a failure here too, not a silent success.
    EXPECT_FALSE(DOUBLETODATA(&value, stored, 'n', 'M'));
    EXPECT_FALSE(DATATODOUBLE(&out, stored, 'n', 'x'));
    EXPECT_EQ(out, 42);
    for (unsigned char b : stored) {
        EXPECT_EQ(b, 0x77);
    }
}

}  // namespace

namespace {

TEST(NumberData, DatesAndTimesGoThroughTheSerialDay) {
    // 1995-12-31 is day 35,064 after 1899-12-30.
    double serial = 35064.75;
    LONG yyyymmdd = 0;
    EXPECT_TRUE(DOUBLETODATA(&serial, &yyyymmdd, 'd', 'l'));
    EXPECT_EQ(yyyymmdd, 19951231);
    double back = 0;
    EXPECT_TRUE(DATATODOUBLE(&back, &yyyymmdd, 'd', 'l'));
    EXPECT_EQ(back, 35064.0);

    DATETIME record{};
    EXPECT_TRUE(DOUBLETODATA(&serial, &record, 'a', 'D'));
    EXPECT_EQ(record.nYear, 1995);
    EXPECT_EQ(record.bMonth, 12);
    EXPECT_EQ(record.bDay, 31);
    EXPECT_EQ(record.bHour, 18);
    EXPECT_EQ(record.bMinute, 0);
    EXPECT_TRUE(DATATODOUBLE(&back, &record, 'a', 'D'));
    EXPECT_EQ(back, 35064.75);

    WORD hms[3] = {};
    double noon = 0.5;
    EXPECT_TRUE(DOUBLETODATA(&noon, hms, 't', 't'));
    EXPECT_EQ(hms[0], 12);
    EXPECT_EQ(hms[1], 0);
    EXPECT_TRUE(DATATODOUBLE(&back, hms, 't', 't'));
    EXPECT_EQ(back, 0.5);
}

}  // namespace
