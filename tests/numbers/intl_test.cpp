// International settings: the record's layout, the setters' acceptance
// rules, and GETINTLSETTINGS over a real WIN.INI.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "kvlb16/intl.h"
#include "kvlb16/number.h"

namespace {

using kvtest::IntlTest;
using kvtest::ScratchWinIni;

using IntlSetters = IntlTest;
using IntlProfile = IntlTest;

TEST_F(IntlSetters, SeparatorsRefuseLettersDigitsHighBytesAndTheTerminator) {
    struct Setter {
        const char* name;
        BOOL (*set)(char);
        char INTLINFO::*field;
    };
    const Setter setters[] = {
        {"SETDECIMALSEP", SETDECIMALSEP, &INTLINFO::chDecimalSep},
        {"SETTHOUSANDSSEP", SETTHOUSANDSSEP, &INTLINFO::chThousandSep},
        {"SETDATESEP", SETDATESEP, &INTLINFO::chDateSep},
        {"SETTIMESEP", SETTIMESEP, &INTLINFO::chTimeSep},
    };
    struct Case {
        char c;
        bool accepted;
    };
    const Case cases[] = {
        {',', true},     {'.', true},     {' ', true},     {'\x01', true}, {'\x7f', true},
        {'x', false},    {'Z', false},    {'5', false},    {'0', false},   {'\0', false},
        {'\x80', false}, {'\xa0', false}, {'\xff', false},
    };
    for (const Setter& s : setters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " of 0x" +
                         std::to_string(static_cast<unsigned char>(c.c)));
            KVGETINTLINFO()->*s.field = '#';
            EXPECT_EQ(s.set(c.c), c.accepted ? TRUE : FALSE);
            EXPECT_EQ(KVGETINTLINFO()->*s.field, c.accepted ? c.c : '#');
        }
    }
}

TEST_F(IntlSetters, DefaultDatePictureNeedsDayMonthAndYear) {
    std::strcpy(KVGETINTLINFO()->szDateFormat, "mm/dd/yyyy");
    EXPECT_FALSE(SETDEFDATEFORMAT(nullptr));
    EXPECT_FALSE(SETDEFDATEFORMAT("mm/dd"));
    EXPECT_FALSE(SETDEFDATEFORMAT("mm/yy"));
    EXPECT_FALSE(SETDEFDATEFORMAT("dd/yy"));
    EXPECT_STREQ(KVGETINTLINFO()->szDateFormat, "mm/dd/yyyy");

    EXPECT_TRUE(SETDEFDATEFORMAT("YY-MM-DD"));
    EXPECT_STREQ(KVGETINTLINFO()->szDateFormat, "yy-mm-dd");  // separator kept as written
    EXPECT_TRUE(SETDEFDATEFORMAT("dddd, MMMM d, yyyy"));
    EXPECT_STREQ(KVGETINTLINFO()->szDateFormat, "dddd, mmmm d, y");  // cut to 15
}

TEST_F(IntlSetters, DefaultTimePictureNeedsHourAndMinute) {
    std::strcpy(KVGETINTLINFO()->szTimeFormat, "h:mm:ss ap");
    EXPECT_FALSE(SETDEFTIMEFORMAT(nullptr));
    EXPECT_FALSE(SETDEFTIMEFORMAT("hh"));
    EXPECT_FALSE(SETDEFTIMEFORMAT("mm:ss"));
    EXPECT_STREQ(KVGETINTLINFO()->szTimeFormat, "h:mm:ss ap");

    EXPECT_TRUE(SETDEFTIMEFORMAT("HH:MM"));
    EXPECT_STREQ(KVGETINTLINFO()->szTimeFormat, "hh:mm");
    EXPECT_TRUE(SETDEFTIMEFORMAT("hh.mm.ss.ff AP xyz"));
    EXPECT_STREQ(KVGETINTLINFO()->szTimeFormat, "hh.mm.ss.ff ap ");
}

TEST_F(IntlProfile, ReadsTheIntlSection) {
    struct Case {
        const char* name;
        const char* ini;
        const char* date;
        const char* time;
        char date_sep, time_sep, thousands, decimal;
        int tlzero;
        const char* am;
        const char* pm;
        const char* currency;
    };
    const Case cases[] = {
        {"no WIN.INI settings", "", "mm/dd/yyyy", "h:mm:ss ap", '/', ':', ',', '.', 0, "AM", "PM",
         "$"},
        {"German short date", "[intl]\nsShortDate=dd.MM.yy\nsDate=.\nsDecimal=,\nsThousand=.\n",
         "dd/mm/yy", "h:mm:ss ap", '.', ':', '.', ',', 0, "AM", "PM", "$"},
        {"24-hour clock with leading zero", "[Intl]\niTLZero=1\niTime=1\nsTime=.\n", "mm/dd/yyyy",
         "hh:mm:ss", '/', '.', ',', '.', 1, "AM", "PM", "$"},
        {"12-hour clock without leading zero", "[Intl]\niTLZero=0\niTime=0\n", "mm/dd/yyyy",
         "h:mm:ss ap", '/', ':', ',', '.', 0, "AM", "PM", "$"},
        {"24-hour clock without leading zero", "[Intl]\niTime=1\n", "mm/dd/yyyy", "h:mm:ss", '/',
         ':', ',', '.', 0, "AM", "PM", "$"},
        {"long short date is cut to 15", "[Intl]\nsShortDate=dd MMMM yyyy, dddd\n",
         "dd mmmm yyyy, d", "h:mm:ss ap", '/', ':', ',', '.', 0, "AM", "PM", "$"},
        {"several-character separators keep the first", "[Intl]\nsDate=-/\nsThousand=' '\n",
         "mm/dd/yyyy", "h:mm:ss ap", '-', ':', ' ', '.', 0, "AM", "PM", "$"},
        {"texts are cut to their fields",
         "[Intl]\ns1159=morning!\ns2359=vormittag\nsCurrency=EUR12\n", "mm/dd/yyyy", "h:mm:ss ap",
         '/', ':', ',', '.', 0, "morning", "vormitt", "EUR1"},
        {"an empty thousands separator means none; empty others keep their default",
         "[Intl]\nsThousand=\nsDecimal=\nsDate=\nsTime=\n", "mm/dd/yyyy", "h:mm:ss ap", '/', ':',
         '\0', '.', 0, "AM", "PM", "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWinIni ini(c.ini);
        std::memset(KVGETINTLINFO(), 0x55, sizeof(INTLINFO));
        EXPECT_EQ(GETINTLSETTINGS(), static_cast<int>(std::strlen(c.currency)));
        const INTLINFO& intl = *KVGETINTLINFO();
        EXPECT_STREQ(intl.szDateFormat, c.date);
        EXPECT_STREQ(intl.szTimeFormat, c.time);
        EXPECT_EQ(intl.chDateSep, c.date_sep);
        EXPECT_EQ(intl.chTimeSep, c.time_sep);
        EXPECT_EQ(intl.chThousandSep, c.thousands);
        EXPECT_EQ(intl.chDecimalSep, c.decimal);
        EXPECT_EQ(intl.iTLZero, c.tlzero);
        EXPECT_STREQ(intl.szAM, c.am);
        EXPECT_STREQ(intl.szPM, c.pm);
        EXPECT_STREQ(intl.szCurrency, c.currency);
    }
}

// The record is read by applications at fixed offsets.
TEST(IntlRecord, FieldsSitAtTheirDocumentedOffsets) {
    ScratchWinIni ini("[Intl]\nsShortDate=yyyy-MM-dd\nsDate=-\niTLZero=1\ns1159=am\n");
    GETINTLSETTINGS();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(KVGETINTLINFO());
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 0), "yyyy/mm/dd");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 16), "hh:mm:ss ap");
    EXPECT_EQ(bytes[32], ':');
    EXPECT_EQ(bytes[33], '-');
    EXPECT_EQ(bytes[34], ',');
    EXPECT_EQ(bytes[35], '.');
    EXPECT_EQ(bytes[36], 1);
    EXPECT_EQ(bytes[37], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 38), "am");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 46), "PM");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 54), "$");
}

// The conversions read the separators GETINTLSETTINGS put in the record.
TEST_F(IntlProfile, NumbersUseTheSeparatorsOfWinIni) {
    char out[32];
    {
        ScratchWinIni ini("[Intl]\nsDecimal=,\nsThousand=.\n");
        GETINTLSETTINGS();
        EXPECT_EQ(DOUBLETOSTRING(1234567.891, "#,##0.00", out, sizeof(out), FALSE), 12);
        EXPECT_STREQ(out, "1.234.567,89");
        EXPECT_EQ(DOUBLETOSTRING(1234567.891, "#,##0.00", out, sizeof(out), TRUE), 10);
        EXPECT_STREQ(out, "1234567,89");
        EXPECT_EQ(STRINGTODOUBLE("1.234,5"), 1234.5);
    }
    {
        ScratchWinIni ini("[Intl]\nsThousand=\n");
        GETINTLSETTINGS();
        EXPECT_EQ(DOUBLETOSTRING(1234567.891, "#,##0.00", out, sizeof(out), FALSE), 10);
        EXPECT_STREQ(out, "1234567.89");
    }
}

}  // namespace
