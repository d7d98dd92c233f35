// Date/time pictures: the display tokens, the effective picture built from
// the user's default pictures, and reading text back (DATETIMETOSTRING,
// STRINGTODATETIME and the internal forms that take explicit settings).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "datetime_picture.h"
#include "kvlb16/datetime.h"
#include "kvlb16/intl.h"

namespace {

using kvlb16::DateTimeSettings;

DateTimeSettings Settings(const char* date, const char* time, char date_sep = '/',
                          char time_sep = ':') {
    return {date, std::strlen(date), time, std::strlen(time), date_sep, time_sep};
}

// What GETINTLSETTINGS makes of an empty WIN.INI.
const DateTimeSettings kUs = Settings("mm/dd/yyyy", "h:mm:ss ap");

DATETIME Value(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
               int msec = 0) {
    DATETIME v{};
    v.nYear = static_cast<int16_t>(year);
    v.bMonth = static_cast<BYTE>(month);
    v.bDay = static_cast<BYTE>(day);
    v.bHour = static_cast<BYTE>(hour);
    v.bMinute = static_cast<BYTE>(minute);
    v.bSecond = static_cast<BYTE>(second);
    v.wMilliseconds = static_cast<WORD>(msec);
    return v;
}

std::string Show(const DATETIME& v, const char* picture, const DateTimeSettings& s = kUs,
                 bool edit = false, bool has_date = true, bool has_time = true) {
    char out[128];
    int n = kvlb16::FormatDateTime(v, picture, out, sizeof(out), edit, has_date, has_time, s);
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    return out;
}

std::string Effective(const char* picture, bool has_date, bool has_time,
                      const DateTimeSettings& s) {
    char out[kvlb16::kEffectivePictureSize];
    int n = kvlb16::BuildEffectivePicture(picture, has_date, has_time, s, out);
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    return out;
}

// Keeps the library-wide settings as they were for the next test.
class IntlGuard : public testing::Test {
protected:
    void SetUp() override { saved_ = *KVGETINTLINFO(); }
    void TearDown() override { *KVGETINTLINFO() = saved_; }
    INTLINFO saved_;
};

TEST(DisplayPicture, Tokens) {
    // Sunday 1995-03-05 14:07:09.045
    const DATETIME v = Value(1995, 3, 5, 14, 7, 9, 45);
    struct Case {
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        {"dddd, mmmm d, yyyy", "sunday, march 5, 1995"},
        {"Ddd DD-Mmm-YY", "Sun 05-Mar-95"},
        {"DD-MMM-YY", "05-MAR-95"},
        {"dDDD mMMM", "sUNDAY mARCH"},
        {"hh:mm:ss AP", "02:07:09 PM"},
        {"h:mm:ss ap", "2:07:09 pm"},
        {"h:mm aP", "2:07 pM"},
        {"h:mm", "14:07"},
        {"HH:MM", "14:07"},
        {"hmm", "1407"},
        {"mm", "03"},  // no hour before: the month
        {"m", "3"},
        {"h:mm mm", "14:07 03"},  // the second run has no h one or two places before it
        {"h m", "14 m"},          // a one-letter minute shows the letter
        {"y", "y"},
        {"yy", "95"},
        {"yyy", "95y"},
        {"YYY", "95Y"},
        {"yyyy", "1995"},
        {"yyyyy", "1995y"},
        {"yyyyyyy", "199595y"},
        {"d", "5"},
        {"dd", "05"},
        {"dddddd", "sunday05"},
        {"hhh", "1414"},
        {"s", "s"},
        {"ss", "09"},
        {"f", "f"},
        {"ff", "45"},
        {"a", "a"},
        {"p", "p"},
        {"\\d\\a\\y d", "day 5"},
        {"dd\\", "05"},
        {"[red]dd[blue]/mm", "05/03"},
        {"dd[unterminated", "05"},
        {"yyyy-mm-dd", "1995-03-05"},
        {"mm/dd/yyyy hh:mm", "03/05/1995 14:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(v, c.picture), c.expected) << "picture " << c.picture;
    }
}

TEST(DisplayPicture, TwelveHourClockAndSeparators) {
    struct Case {
        int hour;
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        {0, "h:mm ap", "12:00 am"},
        {11, "h:mm ap", "11:00 am"},
        {12, "h:mm ap", "12:00 pm"},
        {13, "hh ap", "01 pm"},
        {23, "h AP", "11 PM"},
        {0, "h", "0"},
        {0, "hh", "00"},
        {23, "hh a p", "23 a p"},  // "a p" is no am/pm mark
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Value(1995, 3, 5, c.hour), c.picture), c.expected)
            << c.hour << " under " << c.picture;
    }
    // The separators of the settings replace "/" and ":".
    const DateTimeSettings de = Settings("dd/mm/yy", "hh:mm:ss", '.', '-');
    EXPECT_EQ(Show(Value(1995, 3, 5, 14, 7), "dd/mm/yyyy hh:mm", de), "05.03.1995 14-07");
    // A separator an application cleared shows nothing.
    const DateTimeSettings cleared = Settings("mm/dd/yyyy", "h:mm", '\0', '\0');
    EXPECT_EQ(Show(Value(1995, 3, 5, 14, 7), "mm/dd hh:mm", cleared), "0305 1407");
}

TEST(DisplayPicture, NamesAndDamagedFields) {
    // Month 0 shows as January; a month beyond the table (damaged data)
    // shows its number instead of reading past the names.
    EXPECT_EQ(Show(Value(1995, 0, 5), "mmm mmmm"), "jan january");
    EXPECT_EQ(Show(Value(1995, 13, 5), "mmm mmmm mm"), "13 13 13");
    EXPECT_EQ(Show(Value(1995, 255, 5), "Mmmm"), "255");
    // Weekdays over a week, from the Julian day number.
    const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int day = 5; day < 12; ++day) {
        EXPECT_EQ(Show(Value(1995, 3, day), "Ddd"), weekdays[day - 5]);
    }
    EXPECT_EQ(Show(Value(1582, 10, 15), "dddd"), "friday");
    EXPECT_EQ(Show(Value(1582, 10, 4), "dddd"), "thursday");
    // Years outside 0-9999.
    EXPECT_EQ(Show(Value(-44, 3, 15), "yyyy yy"), "-0044 56");
    EXPECT_EQ(Show(Value(32767, 1, 1), "yyyy"), "32767");
    // Fields wider than their padding are shown whole.
    EXPECT_EQ(Show(Value(1995, 3, 200, 99), "dd hh"), "200 99");
}

TEST(DisplayPicture, OutputIsCutToTheBuffer) {
    const DATETIME v = Value(1995, 3, 5, 14, 7, 9);
    for (int size = 1; size <= 24; ++size) {
        char out[32];
        std::memset(out, '#', sizeof(out));
        int n = kvlb16::FormatDateTime(v, "dddd, mmmm d, yyyy", out, size, false, true, true, kUs);
        std::string full = "sunday, march 5, 1995";
        int expected = std::min<int>(size - 1, static_cast<int>(full.size()));
        EXPECT_EQ(n, expected) << size;
        EXPECT_EQ(std::string(out), full.substr(0, expected)) << size;
        EXPECT_EQ(out[size], '#') << "wrote past size " << size;
    }
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(kvlb16::FormatDateTime(v, "dd", out, 0, false, true, true, kUs), 0);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(kvlb16::FormatDateTime(v, "dd", nullptr, 4, false, true, true, kUs), 0);
}

TEST(EffectivePicture, FromTheDefaultPicturesOfSeveralSettings) {
    // WIN.INI sShortDate=dd.MM.yy with sDate=. and a 24-hour clock with
    // leading zeros (iTLZero=1, iTime=1).
    const DateTimeSettings de = Settings("dd/mm/yy", "hh:mm:ss", '.', ':');
    // sShortDate=yyyy-MM-dd with sDate=- and a 24-hour clock (iTime=1).
    const DateTimeSettings iso = Settings("yyyy/mm/dd", "h:mm:ss", '-', ':');
    // A default that shows one-letter fields (sShortDate=M/d/yy).
    const DateTimeSettings short_us = Settings("m/d/yy", "h:mm:ss ap");
    struct Case {
        const DateTimeSettings* settings;
        const char* picture;
        bool has_date, has_time;
        const char* expected;
    };
    const Case cases[] = {
        // No picture: the defaults.
        {&kUs, nullptr, true, true, "mm/dd/yyyy h:mm:ss ap"},
        {&kUs, "", true, false, "mm/dd/yyyy"},
        {&kUs, nullptr, false, true, "h:mm:ss ap"},
        {&de, nullptr, true, true, "dd/mm/yy hh:mm:ss"},
        // The fields asked for, in the user's order and separators.
        {&kUs, "d mmm", true, false, "mm/dd"},
        {&kUs, "yy", true, false, "yyyy"},
        {&kUs, "dd/mm/yyyy", true, false, "mm/dd/yyyy"},
        {&kUs, "mmmm yyyy", true, false, "mm/yyyy"},
        {&kUs, "dddd d", true, false, "dd"},
        {&de, "mm/yy", true, false, "mm/yy"},
        {&de, "yyyy", true, false, "yyyy"},
        {&de, "d mmm yyyy", true, false, "dd/mm/yyyy"},
        {&de, "mmm d", true, false, "dd/mm"},
        {&iso, "mm/dd", true, false, "mm/dd"},
        {&iso, "yy mm", true, false, "yyyy/mm"},
        {&iso, "dd", true, false, "dd"},
        {&iso, "yy", true, false, "yyyy"},  // the default already shows four digits
        {&short_us, "mm/dd/yyyy", true, false, "m/d/yyyy"},
        // Times: the hour, minute and second asked for, the separators
        // between kept fields, the am/pm mark with the hour.
        {&kUs, "hh:mm", false, true, "h:mm ap"},
        {&kUs, "hh:mm:ss", false, true, "h:mm:ss ap"},
        {&kUs, "hh", false, true, "h ap"},
        {&de, "hh:mm AP", false, true, "hh:mm"},
        {&iso, "h:mm:ss", false, true, "h:mm:ss"},
        // A time without hours has no month and no am/pm mark to show.
        {&kUs, "mm:ss", false, true, "mm:ss"},
        {&kUs, "ss", false, true, "ss"},
        // Date and time together.
        {&kUs, "mm/dd/yy hh:mm", true, true, "mm/dd/yyyy h:mm ap"},
        {&kUs, "hh:mm", true, true, "h:mm ap"},  // the first m comes after the h
        {&kUs, "dd/mm/yyyy hh", true, true, "mm/dd/yyyy h ap"},
        {&de, "dd.mm.yy hh:mm", true, true, "dd/mm/yy hh:mm"},
        {&iso, "yyyy-mm-dd hh:mm:ss", true, true, "yyyy/mm/dd h:mm:ss"},
        // With a date shown, minutes need a time separator before "mm".
        {&kUs, "dd mm yy hh", true, true, "mm/dd/yyyy h ap"},
        // A date-only value never gets time fields, a time-only value never
        // date fields.
        {&kUs, "mm/dd/yy hh:mm", true, false, "mm/dd/yyyy"},
        {&kUs, "dd hh:mm", false, true, "h:mm ap"},
        // A picture that asks for nothing gives an empty picture.
        {&kUs, "xyz", false, true, ""},
        {&kUs, "-", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Effective(c.picture, c.has_date, c.has_time, *c.settings), c.expected)
            << "picture " << (c.picture ? c.picture : "(null)") << " under "
            << std::string(c.settings->date_picture) << " / " << c.settings->time_picture
            << " date " << c.has_date << " time " << c.has_time;
    }
}

TEST(EffectivePicture, UnterminatedSettingsAreReadWithinTheirFields) {
    INTLINFO intl{};
    std::memset(intl.szDateFormat, 'd', sizeof(intl.szDateFormat));
    std::memset(intl.szTimeFormat, 'h', sizeof(intl.szTimeFormat));
    intl.chDateSep = '/';
    intl.chTimeSep = ':';
    DateTimeSettings s = kvlb16::DateTimeSettingsOf(intl);
    EXPECT_EQ(s.date_length, 16u);
    EXPECT_EQ(s.time_length, 16u);
    EXPECT_EQ(Effective(nullptr, true, true, s), std::string(16, 'd') + " " + std::string(16, 'h'));
}

TEST(EditForm, UsesTheEffectivePicture) {
    const DATETIME v = Value(1995, 3, 5, 14, 7, 9);
    EXPECT_EQ(Show(v, "dddd, mmmm d, yyyy", kUs, true, true, false), "03/05/1995");
    EXPECT_EQ(Show(v, "hh:mm", kUs, true, false, true), "2:07 pm");
    EXPECT_EQ(Show(v, "mm:ss", kUs, true, false, true), "07:09");
    // No picture shows the effective picture in display form too; a date
    // and time at exactly midnight then shows its date only.
    EXPECT_EQ(Show(v, nullptr), "03/05/1995 2:07:09 pm");
    EXPECT_EQ(Show(Value(1995, 3, 5), nullptr), "03/05/1995");
    EXPECT_EQ(Show(Value(1995, 3, 5), ""), "03/05/1995");
    EXPECT_EQ(Show(Value(1995, 3, 5, 0, 0, 0, 1), nullptr), "03/05/1995 12:00:00 am");
    // The midnight rule is for the missing picture only.
    EXPECT_EQ(Show(Value(1995, 3, 5), "mm/dd/yy hh:mm", kUs, true), "03/05/1995 12:00 am");
    // A time-only value shows minutes for "mm" in display form too.
    EXPECT_EQ(Show(v, "mm:ss", kUs, false, false, true), "07:09");
}

DATETIME Parse(const char* text, const char* picture, const DateTimeSettings& s,
               bool has_date = true, bool has_time = false) {
    DATETIME v;
    std::memset(&v, 0xA5, sizeof(v));  // must be zeroed by the parser
    kvlb16::ParseDateTime(v, text, picture, has_date, has_time, s);
    EXPECT_EQ(v.bReserved, 0);
    return v;
}

TEST(ReadBack, FieldsUnderTheEffectivePicture) {
    const DateTimeSettings two_digit = Settings("mm/dd/yy", "h:mm:ss ap");
    const DateTimeSettings one_letter = Settings("m/d/yy", "h:mm:ss ap");
    struct Case {
        const char* text;
        const char* picture;
        const DateTimeSettings* settings;
        bool has_date, has_time;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"03/05/95", "mm/dd/yy", &two_digit, true, false, 95, 3, 5, 0, 0, 0},
        {"03/05/1995", "mm/dd/yyyy", &kUs, true, false, 1995, 3, 5, 0, 0, 0},
        {"03.05.1995", "mm/dd/yyyy", &kUs, true, false, 1995, 3, 5, 0, 0, 0},  // any separator
        // A one-letter field takes a second digit when a separator follows
        // in the picture.
        {"12/5/95", "m/d/yy", &one_letter, true, false, 95, 12, 5, 0, 0, 0},
        {"1/25/95", "m/d/yy", &one_letter, true, false, 95, 1, 25, 0, 0, 0},
        // ... so a short field in a two-letter picture swallows the
        // separator and the next digit: "3/" and "5" make the month.
        {"3/5/95", "mm/dd/yy", &two_digit, true, false, 0, 3, 95, 0, 0, 0},
        // The last field may take one more digit too.
        {"03/05/199", "mm/dd/yy", &two_digit, true, false, 199, 3, 5, 0, 0, 0},
        // Text that ends early leaves the rest zero.
        {"03/0", "mm/dd/yyyy", &kUs, true, false, 0, 3, 0, 0, 0, 0},
        {"", "mm/dd/yyyy", &kUs, true, false, 0, 0, 0, 0, 0, 0},
        // Letters read as 0.
        {"ab/cd/efgh", "mm/dd/yyyy", &kUs, true, false, 0, 0, 0, 0, 0, 0},
        // Times and the am/pm mark.
        {"1:30 pm", "h:mm ap", &kUs, false, true, 0, 0, 0, 13, 30, 0},
        {"12:15 am", "h:mm ap", &kUs, false, true, 0, 0, 0, 0, 15, 0},
        {"12:15 pm", "h:mm ap", &kUs, false, true, 0, 0, 0, 12, 15, 0},
        {"11:15 AM", "h:mm ap", &kUs, false, true, 0, 0, 0, 11, 15, 0},
        {"1:30:45 p", "hh:mm:ss", &kUs, false, true, 0, 0, 0, 13, 30, 45},
        {"05:09", "mm:ss", &kUs, false, true, 0, 0, 0, 0, 5, 9},
        {"03/05/1995 2:07 pm", "mm/dd/yy hh:mm", &kUs, true, true, 1995, 3, 5, 14, 7, 0},
        // Numbers too large for their field stay at the field's maximum.
        {"03/300/1995", "mm/dd/yyyy", &kUs, true, false, 1995, 3, 255, 0, 0, 0},
        {"03/05/99999", "mm/dd/yyyy", &kUs, true, false, 32767, 3, 5, 0, 0, 0},
        {"1:999", "h:mm", &kUs, false, true, 0, 0, 0, 1, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" under " << c.picture);
        DATETIME v = Parse(c.text, c.picture, *c.settings, c.has_date, c.has_time);
        EXPECT_EQ(v.nYear, c.year);
        EXPECT_EQ(v.bMonth, c.month);
        EXPECT_EQ(v.bDay, c.day);
        EXPECT_EQ(v.bHour, c.hour);
        EXPECT_EQ(v.bMinute, c.minute);
        EXPECT_EQ(v.bSecond, c.second);
    }
}

TEST(ReadBack, EditFormReadsBackToTheSameValue) {
    const DateTimeSettings settings[] = {kUs, Settings("dd/mm/yy", "hh:mm:ss", '.', ':'),
                                         Settings("yyyy/mm/dd", "h:mm:ss", '-', '.')};
    const char* pictures[] = {"mm/dd/yyyy hh:mm:ss", "dddd, mmmm d, yyyy h:mm", nullptr};
    for (const DateTimeSettings& s : settings) {
        for (const char* picture : pictures) {
            for (int hour : {0, 1, 11, 12, 13, 23}) {
                DATETIME v = Value(2024, 12, 31, hour, 59, 58);
                std::string text = Show(v, picture, s, true);
                DATETIME back = Parse(text.c_str(), picture, s, true, true);
                SCOPED_TRACE(text);
                EXPECT_EQ(back.nYear % 100, 24);
                EXPECT_EQ(back.bMonth, 12);
                EXPECT_EQ(back.bDay, 31);
                EXPECT_EQ(back.bHour, hour);
                EXPECT_EQ(back.bMinute, 59);
            }
        }
    }
}

TEST_F(IntlGuard, ExportsReadTheLibrarySettings) {
    INTLINFO* intl = KVGETINTLINFO();
    std::strcpy(intl->szDateFormat, "dd/mm/yyyy");
    std::strcpy(intl->szTimeFormat, "hh:mm");
    intl->chDateSep = '.';
    intl->chTimeSep = ':';
    DATETIME v = Value(1995, 3, 5, 14, 7);
    char out[32];
    EXPECT_EQ(DATETIMETOSTRING(&v, "mm/dd/yy hh:mm", out, sizeof(out), TRUE, TRUE, TRUE), 16);
    EXPECT_STREQ(out, "05.03.1995 14:07");
    EXPECT_EQ(DATETIMETOSTRING(&v, "mm/dd/yy", out, sizeof(out), FALSE, TRUE, TRUE), 8);
    EXPECT_STREQ(out, "03.05.95");
    DATETIME back;
    EXPECT_EQ(STRINGTODATETIME(&back, "05.03.1995 14:07", "mm/dd/yy hh:mm", TRUE, TRUE), TRUE);
    EXPECT_EQ(back.bDay, 5);
    EXPECT_EQ(back.bMonth, 3);
    EXPECT_EQ(back.bHour, 14);
    EXPECT_EQ(DATETIMETOSTRING(nullptr, "dd", out, sizeof(out), FALSE, TRUE, TRUE), 0);
    EXPECT_EQ(STRINGTODATETIME(nullptr, "1", "dd", TRUE, TRUE), FALSE);
    EXPECT_EQ(STRINGTODATETIME(&back, nullptr, "dd", TRUE, TRUE), TRUE);
    EXPECT_EQ(back.bDay, 0);
}

}  // namespace

namespace {

// The default pictures as GETINTLSETTINGS reads them from WIN.INI, and the
// effective pictures built from them.
TEST_F(IntlGuard, EffectivePicturesFromWinIniSettings) {
    struct Case {
        const char* intl;  // the [Intl] section
        const char* date_picture;
        const char* time_picture;
        const char* picture;  // the application's picture (date and time)
        const char* effective;
    };
    const Case cases[] = {
        {"", "mm/dd/yyyy", "h:mm:ss ap", "dd-mmm-yy hh:mm", "mm/dd/yyyy h:mm ap"},
        {"sShortDate=dd.MM.yy\nsDate=.\niTime=1\niTLZero=1\n", "dd/mm/yy", "hh:mm:ss",
         "mmm d, yyyy hh:mm:ss", "dd/mm/yyyy hh:mm:ss"},
        {"sShortDate=yyyy-MM-dd\nsDate=-\niTime=1\n", "yyyy/mm/dd", "h:mm:ss", "d mmm hh:mm",
         "mm/dd h:mm"},
        {"sShortDate=M/d/yy\niTime=0\n", "m/d/yy", "h:mm:ss ap", "mm/dd/yy", "m/d/yy"},
    };
    char path[] = "/tmp/dates_winini_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("KVLB16_WININI", path, 1);
    for (const Case& c : cases) {
        FILE* f = std::fopen(path, "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[Intl]\n%s", c.intl);
        std::fclose(f);
        GETINTLSETTINGS();
        SCOPED_TRACE(c.intl);
        EXPECT_STREQ(KVGETINTLINFO()->szDateFormat, c.date_picture);
        EXPECT_STREQ(KVGETINTLINFO()->szTimeFormat, c.time_picture);
        EXPECT_EQ(Effective(c.picture, true, true, kvlb16::CurrentDateTimeSettings()), c.effective);
    }
    unsetenv("KVLB16_WININI");
    std::remove(path);
}

}  // namespace
