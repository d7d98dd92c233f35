// FORMATDATA and PARSEDATA for the number classes c, i, n, z and money:
// what the class rows add to DOUBLETOSTRING and MONEYTOSTRING (the negative
// flag, class i's display form, refused types).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "kvlb16/money.h"
#include "kvlb16/number.h"
#include "kvlb16/types.h"

namespace {

using NumberDispatch = kvtest::IntlTest;

TEST_F(NumberDispatch, FormatsEveryNumberClass) {
    struct Case {
        char cls, type;
        double value;  // stored with DOUBLETONUM (not for M)
        const char* picture;
        bool edit;
        const char* expected;
        int negative;
    };
    const Case cases[] = {
        {'n', 'l', 1234, "#,##0", false, "1,234", 0},
        {'n', 'l', -1234, "#,##0", true, "-1234", 1},
        {'c', 'i', -5, "0;(0)", false, "(5)", 1},
        {'n', 'd', -0.5, "0.0", false, "-0.5", 1},
        {'n', 'd', 0, "0.0", false, "0.0", 0},
        {'z', 'd', 12.5, "0.00", true, "12.50", 0},
        {'z', 'f', 0.25, nullptr, false, "0.25", 0},
        {'n', 'b', 200, "000", false, "200", 0},
        {'n', 'W', 4000000000.0, "#,##0", false, "4,000,000,000", 0},
        // Class i is always shown in display form.
        {'i', 'd', 12345, "0.00E+00", true, "1.23E+04", 0},
        {'i', 'l', -1234, "#,##0;(#,##0)", true, "(1,234)", 1},
        {'n', 'd', 12345, "0.00E+00", true, "12345.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cls << "/" << c.type << " " << c.value);
        unsigned char data[8] = {};
        ASSERT_TRUE(DOUBLETONUM(data, static_cast<BYTE>(c.type), c.value));
        char out[32];
        int negative = 5;
        int result = FORMATDATA(data, static_cast<BYTE>(c.cls), static_cast<BYTE>(c.type),
                                c.picture, out, sizeof(out), &negative, c.edit);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(result, static_cast<int>(std::strlen(c.expected)));
        EXPECT_EQ(negative, c.negative);
    }
}

TEST_F(NumberDispatch, FormatsMoneyInEveryNumberClass) {
    MONEY m;
    MoneySet(&m, -30000);
    for (char cls : {'c', 'i', 'n', 'z'}) {
        SCOPED_TRACE(std::string("class ") + cls);
        char out[32];
        int negative = 0;
        EXPECT_EQ(FORMATDATA(&m, static_cast<BYTE>(cls), 'M', "0.00;(0.00)", out, sizeof(out),
                             &negative, TRUE),
                  cls == 'i' ? 6 : 5);
        EXPECT_STREQ(out, cls == 'i' ? "(3.00)" : "-3.00");
        EXPECT_EQ(negative, 1);
    }
}

TEST_F(NumberDispatch, RefusedTypesFormatNothingAndFailToParse) {
    unsigned char data[8];
    std::memset(data, 0x3C, sizeof(data));
    char out[16] = "untouched";
    for (char type : {'x', 'D', '\0'}) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type));
        EXPECT_EQ(
            FORMATDATA(data, 'n', static_cast<BYTE>(type), "0", out, sizeof(out), nullptr, FALSE),
            0);
        EXPECT_EQ(PARSEDATA(data, 'n', static_cast<BYTE>(type), "0", "12", FALSE), 1);
    }
    EXPECT_STREQ(out, "untouched");
    for (unsigned char b : data) {
        EXPECT_EQ(b, 0x3C);
    }
}

TEST_F(NumberDispatch, ParsesEveryNumberClass) {
    struct Case {
        char cls, type;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {'n', 'i', "70000", 4464},   {'n', 'l', "$1,234.50-", 1234}, {'c', 'd', "(12.5)", 12.5},
        {'i', 'd', "1.5E+03", 1500}, {'z', 'f', "0.25", 0.25},       {'n', 'l', "nonsense", 0},
        {'n', 'W', "5000000000", 0},  // out of the integer range: stored as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned char data[8];
        std::memset(data, 0xEE, sizeof(data));
        EXPECT_EQ(PARSEDATA(data, static_cast<BYTE>(c.cls), static_cast<BYTE>(c.type), nullptr,
                            c.text, FALSE),
                  0);
        EXPECT_EQ(NUMTODOUBLE(data, static_cast<BYTE>(c.type)), c.expected);
    }
    MONEY m;
    EXPECT_EQ(PARSEDATA(&m, 'n', 'M', "#,##0.00", "1,234.56", FALSE), 0);
    EXPECT_EQ(MoneyGet(&m), 12345600);
    EXPECT_EQ(PARSEDATA(&m, 'c', 'M', nullptr, "-0.5", FALSE), 0);
    EXPECT_EQ(MoneyGet(&m), -5000);
}

TEST_F(NumberDispatch, FormattedTextParsesBack) {
    const char* formats[] = {"%nd#,##0.00", "%nl$#,##0;($#,##0)", "%cM#,##0.0000", "%id0.000E+00"};
    const double value = -1234.0;
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        char cls, type;
        LPCSTR picture = GETDATATYPES(format, &cls, &type, nullptr, nullptr);
        unsigned char data[8];
        if (type == 'M') {
            MoneySet(data, -12340000);
        } else {
            ASSERT_TRUE(DOUBLETONUM(data, static_cast<BYTE>(type), value));
        }
        char text[32];
        ASSERT_GT(FORMATDATA(data, static_cast<BYTE>(cls), static_cast<BYTE>(type), picture, text,
                             sizeof(text), nullptr, TRUE),
                  0);
        unsigned char back[8];
        ASSERT_EQ(
            PARSEDATA(back, static_cast<BYTE>(cls), static_cast<BYTE>(type), picture, text, FALSE),
            0);
        EXPECT_EQ(std::memcmp(back, data, static_cast<size_t>(GETDATASIZE(cls, type))), 0) << text;
    }
}

}  // namespace
