// Money: reading amounts from text (with the 15-digit limit and saturation
// beyond the signed 64-bit range), showing them under number pictures with
// half-away rounding, and INVERTMONEY on the working form.
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "kvlb16/money.h"

namespace {

using Money = kvtest::IntlTest;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

MONEY Make(int64_t amount) {
    MONEY m;
    MoneySet(&m, amount);
    return m;
}

int64_t Read(const char* text) {
    MONEY m = Make(0x1234);
    STRINGTOMONEY(&m, text);
    return MoneyGet(&m);
}

TEST_F(Money, StoredLayoutIsHighHalfFirst) {
    MONEY m;
    STRINGTOMONEY(&m, "12.34");
    unsigned char bytes[8];
    std::memcpy(bytes, &m, sizeof(bytes));
    const unsigned char positive[8] = {0, 0, 0, 0, 0x08, 0xE2, 0x01, 0x00};  // 123,400
    EXPECT_EQ(std::memcmp(bytes, positive, 8), 0);
    STRINGTOMONEY(&m, "-12.34");
    std::memcpy(bytes, &m, sizeof(bytes));
    const unsigned char negative[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0x1D, 0xFE, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, negative, 8), 0);
}

TEST_F(Money, ReadsAmountsFromText) {
    struct Case {
        const char* text;
        int64_t expected;  // ten-thousandths
    };
    const Case cases[] = {
        {"12.34", 123400},
        {"-12.34", -123400},
        {"1.23456", 12345},  // the fifth fraction digit is dropped, not rounded
        {"1.99999", 19999},
        {"$1,234.5 CR-", -12345000},
        {"(5)-", -50000},
        {"- 0.01", -100},
        {".5", 5000},
        {"5.", 50000},
        {"1.2.3", 12300},  // a second separator is just another character
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12345678901234567890", 1234567890123450000},  // 15 digits, then it stops
        {"123456789012345.6789", 1234567890123456789},
        {"123456789012345678.99", 1234567890123450000},
        {"123456789012345-", 1234567890123450000},  // stopped before the "-"
        {"1234567890123456-", 1234567890123450000},
        {"123456789012345.00-", -1234567890123450000},
        // The signed 64-bit range: exactly its ends, then saturation.
        {"922337203685477.5807", kMax},
        {"-922337203685477.5808", kMin},
        {"922337203685477.5808", kMax},
        {"-922337203685477.5809", kMin},
        {"999999999999999.9999", kMax},
        {"-999999999999999", kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text), c.expected);
    }
    EXPECT_EQ(Read(nullptr), 0);
    STRINGTOMONEY(nullptr, "12");  // nothing to store into: no effect
}

TEST_F(Money, ReadsTheDecimalSeparatorOfTheSettings) {
    UseSeparators(',', '.');
    EXPECT_EQ(Read("1.234,56"), 12345600);
    EXPECT_EQ(Read("1.5"), 150000);
}

struct ShowCase {
    int64_t amount;
    const char* picture;
    bool edit;
    const char* expected;
};

void ExpectShows(const ShowCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ShowCase& c = cases[i];
        SCOPED_TRACE(::testing::Message()
                     << "amount " << c.amount << " picture \"" << (c.picture ? c.picture : "(null)")
                     << "\"" << (c.edit ? " edit form" : ""));
        MONEY m = Make(c.amount);
        char out[64];
        int negative = 7;
        int result = MONEYTOSTRING(&m, c.picture, out, sizeof(out), &negative, c.edit);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(result, static_cast<int>(std::strlen(c.expected)));
        EXPECT_EQ(negative, c.amount < 0 ? 1 : 0);
    }
}

TEST_F(Money, ShowsAmountsUnderPictures) {
    const ShowCase cases[] = {
        {123450, "0.00", false, "12.35"},  // half up on the guard digit
        {9950, "0.00", false, "1.00"},
        {999950, "#,##0.00", false, "100.00"},
        {123449, "0.00", false, "12.34"},  // only the guard digit counts
        {123400, nullptr, false, "12.34"},
        {50000, nullptr, false, "5"},
        {1, nullptr, false, "0.0001"},
        {0, nullptr, false, "0"},
        {0, "0.00", false, "0.00"},
        {49, "0.00", false, "0.00"},
        {50, "0.00", false, "0.01"},  // only the rounded guard digit
        {-50, "0.00", false, "-0.01"},
        {5000, "0", false, "1"},
        {-5000, "0", false, "-1"},
        {4999, "0", false, "0"},
        {-30000, "0.00;(0.00)", false, "(3.00)"},
        {-30000, "0.00;(0.00)", true, "-3.00"},
        {-12345678900, "$#,##0.00", false, "-$1,234,567.89"},
        {-12345678900, "$#,##0.00", true, "-1234567.89"},
        {12345, "0.000000", false, "1.234500"},  // more places than money has
        {12345, "0.0#####", false, "1.2345"},
        {12345, "0.*", false, "1.2345"},
        {kMax, "#,##0.00", false, "922,337,203,685,477.58"},
        {kMin, nullptr, false, "-922337203685477.5808"},
        {kMin, "0", false, "-922337203685478"},
        {123450000, "0.00E+00", false, "1.23E+04"},
        {-12, "0.0E+00", false, "-1.2E-03"},
        {123450000, "0.00E+00", true, "12345.00"},
        {12345, "0.0E+00", true, "1.2345"},  // the edit form keeps every digit
    };
    ExpectShows(cases, std::size(cases));
}

TEST_F(Money, FieldOfHashesWhenTheTextDoesNotFit) {
    MONEY m = Make(12345678900);  // 1,234,567.89: 12 characters
    char out[16];
    std::memset(out, '@', sizeof(out));
    EXPECT_EQ(MONEYTOSTRING(&m, "#,##0.00", out, 13, nullptr, FALSE), 12);
    EXPECT_STREQ(out, "1,234,567.89");
    std::memset(out, '@', sizeof(out));
    EXPECT_EQ(MONEYTOSTRING(&m, "#,##0.00", out, 12, nullptr, FALSE), 0);
    EXPECT_STREQ(out, "###########");
    EXPECT_EQ(out[12], '@');

    EXPECT_EQ(MONEYTOSTRING(&m, "0", nullptr, 10, nullptr, FALSE), 0);
    EXPECT_EQ(MONEYTOSTRING(&m, "0", out, 1, nullptr, FALSE), 0);
    EXPECT_EQ(MONEYTOSTRING(nullptr, "0", out, 10, nullptr, FALSE), 0);
}

// Whenever the picture shows all four fraction digits, the text reads back
// as the same amount.
TEST_F(Money, ShownWithFourPlacesReadsBack) {
    const char* pictures[] = {"0.0000", "#,##0.0000", "$#,##0.0000;$#,##0.0000 CR-", nullptr,
                              "0.*"};
    std::mt19937_64 random(99);
    std::uniform_int_distribution<int64_t> any(kMin, kMax);
    std::uniform_int_distribution<int64_t> small(-100000000, 100000000);
    for (int i = 0; i < 20000; ++i) {
        int64_t amount = (i % 2) ? any(random) : small(random);
        const char* picture = pictures[i % std::size(pictures)];
        MONEY m = Make(amount);
        char out[64];
        ASSERT_GT(MONEYTOSTRING(&m, picture, out, sizeof(out), nullptr, i % 3 == 0), 0);
        ASSERT_EQ(Read(out), amount) << out << " under " << (picture ? picture : "(null)");
    }
}

TEST(InvertMoney, NegatesTheWorkingForm) {
    struct Case {
        int64_t value;
        int64_t expected;
    };
    const Case cases[] = {
        {1, -1},
        {-1, 1},
        {0, 0},
        {0x10000, -0x10000},  // carries through the low words
        {0x100000000, -0x100000000},
        {kMax, kMin + 1},
        {kMin, kMin},  // two's complement has no positive twin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned char bytes[8];
        std::memcpy(bytes, &c.value, 8);  // least significant byte first
        INVERTMONEY(bytes);
        int64_t result;
        std::memcpy(&result, bytes, 8);
        EXPECT_EQ(result, c.expected);
    }
    INVERTMONEY(nullptr);
}

}  // namespace
