// FORMATDATA and PARSEDATA for the date, time, clock, boolean and mask
// classes: the whole road from stored bytes to text and back, validation
// and correction included.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kvlb16/boolmask.h"
#include "kvlb16/datetime.h"
#include "kvlb16/intl.h"
#include "kvlb16/types.h"

namespace {

// The settings of an empty WIN.INI, set for each test and put back after.
class TypedValues : public testing::Test {
protected:
    void SetUp() override {
        // KVGETINTLINFO gives access to settings shared by the whole process, so they must be
        // copied before the first change. Fields not set below keep the values they had.
        saved_ = *KVGETINTLINFO();
        INTLINFO* intl = KVGETINTLINFO();
        std::strcpy(intl->szDateFormat, "mm/dd/yyyy");
        std::strcpy(intl->szTimeFormat, "h:mm:ss ap");
        intl->chDateSep = '/';
        intl->chTimeSep = ':';
    }
    // Runs even after a failed assertion, so a test that changes the settings further does not
    // affect the next one.
    void TearDown() override { *KVGETINTLINFO() = saved_; }

    static std::string Format(const void* data, char cls, char type, const char* picture,
                              BOOL edit = FALSE, int* negative = nullptr) {
        char out[64];
        // A call that fails and writes nothing then reads as an empty text of length 0, which
        // agrees with its result of 0.
        std::memset(out, 0, sizeof(out));
        int n = FORMATDATA(data, cls, type, picture, out, sizeof(out), negative, edit);
        // The returned count leaves out the terminator. This has to be an EXPECT, as an ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
        return out;
    }

    INTLINFO saved_;
};

struct Ymd {
    uint16_t year, month, day;  // the d/d layout
};

TEST_F(TypedValues, ADateFailingValidationIsStoredCorrected) {
    struct Case {
        const char* text;
        const char* picture;
        BOOL skip;
        // 0 means accepted and 1 an error. An error from validation still stores the corrected
        // date, so both the result and the fields have to be checked.
        int result;
        Ymd stored;
    };
    // The century is added by validation, not by reading: 95 is stored as 1995, but stays 95 when
    // validation is skipped. "02/29/00" first becomes 1900, which has no 29 February, hence the
    // 28th and result 1. An empty text reads as zeros, which are corrected to 1900-1-1.
    const Case cases[] = {
        {"03/05/95", "mm/dd/yy", FALSE, 0, {1995, 3, 5}},
        {"02/30/95", "mm/dd/yy", FALSE, 1, {1995, 2, 28}},
        {"13/05/95", "mm/dd/yy", FALSE, 1, {1995, 12, 5}},
        {"02/29/00", "mm/dd/yy", FALSE, 1, {1900, 2, 28}},
        {"02/29/2000", "mm/dd/yyyy", FALSE, 0, {2000, 2, 29}},
        {"03/05/19955", "mm/dd/yyyy", FALSE, 0, {2099, 3, 5}},
        // "3/" and "5" make the month, "95" the day.
        {"3/5/95", "mm/dd/yy", FALSE, 1, {1900, 3, 31}},
        // Only the fields the picture shows are checked.
        {"13/95", "mm/yy", FALSE, 1, {1995, 12, 0}},
        {"03/1995", "mm/yyyy", FALSE, 0, {1995, 3, 0}},
        // Without validation the text is stored as read.
        {"02/30/95", "mm/dd/yy", TRUE, 0, {95, 2, 30}},
        // Without a picture every field is checked.
        {"02/30/1995", nullptr, FALSE, 1, {1995, 2, 28}},
        {"", "", FALSE, 1, {1900, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "\"" << c.text << "\" under " << (c.picture ? c.picture : "NULL"));
        Ymd stored{};
        EXPECT_EQ(PARSEDATA(&stored, 'd', 'd', c.picture, c.text, c.skip), c.result);
        EXPECT_EQ(stored.year, c.stored.year);
        EXPECT_EQ(stored.month, c.stored.month);
        EXPECT_EQ(stored.day, c.stored.day);
    }
}

TEST_F(TypedValues, AStoreThatFailsIsAnErrorAndWritesNothing) {
    // A recognizable start value shows whether the failing call wrote anything.
    uint16_t packed = 0xBEEF;
    EXPECT_EQ(PARSEDATA(&packed, 'd', 'A', "mm/dd/yyyy", "12/31/1979", FALSE), 1);
    EXPECT_EQ(packed, 0xBEEF);
    EXPECT_EQ(PARSEDATA(&packed, 'd', 'A', "mm/dd/yyyy", "12/31/1995", FALSE), 0);
    // The packed date holds the year counted from 1980 in the low 7 bits, the month from bit 7 and
    // the day from bit 11. 1995 is stored as 15, and 1979 would be -1, which is why the call above
    // fails.
    EXPECT_EQ(packed, 15 | 12 << 7 | 31 << 11);
    // A pair outside the class's layouts reads and writes nothing.
    BYTE data[16];
    std::memset(data, 0xEE, sizeof(data));
    EXPECT_EQ(PARSEDATA(data, 'd', 'Q', nullptr, "03/05/1995", FALSE), 1);
    EXPECT_EQ(PARSEDATA(data, 't', 'd', nullptr, "1:00", FALSE), 1);
    EXPECT_EQ(data[0], 0xEE);
    char out[16] = "untouched";
    EXPECT_EQ(FORMATDATA(data, 'd', 'Q', nullptr, out, sizeof(out), nullptr, FALSE), 0);
}

TEST_F(TypedValues, EveryDateAndTimeClassFormatsAndParses) {
    struct Case {
        char cls, type;
        const char* picture;
        const char* text;     // parsed, then formatted again
        const char* display;  // display form of the stored value
        const char* edit;     // edit form
    };
    // The display form follows the picture, letter case included: "Mmm" gives "Mar" and "mmm"
    // gives "mar", and without an am/pm mark 2 pm shows as 14. The edit form follows the settings
    // but keeps only the parts the picture asks for, so "mm:ss" gives "07:09" and "m/d/yy" still
    // gives a four-digit year.
    const Case cases[] = {
        {'a', 'D', "mm/dd/yy hh:mm", "03/05/1995 2:07 pm", "03/05/95 14:07", "03/05/1995 2:07 pm"},
        {'a', 'Q', "dddd, mmmm d, yyyy", "03/05/1995", "sunday, march 5, 1995", "03/05/1995"},
        {'a', 'T', "yyyy-mm-dd hh:mm:ss", "03/05/1995 2:07:09 pm", "1995-03-05 14:07:09",
         "03/05/1995 2:07:09 pm"},
        {'a', 'm', "mm/dd/yyyy hh:mm", "03/05/1995 2:07 pm", "03/05/1995 14:07",
         "03/05/1995 2:07 pm"},
        {'a', 'q', "mm/dd/yyyy hh:mm", "03/05/1995 2:07 pm", "03/05/1995 14:07",
         "03/05/1995 2:07 pm"},
        {'a', 's', nullptr, "03/05/1995 2:07:09 pm", "03/05/1995 2:07:09 pm",
         "03/05/1995 2:07:09 pm"},
        {'a', 'u', "d-mmm-yy h:mm", "03/05/1995 2:07 pm", "5-mar-95 14:07", "03/05/1995 2:07 pm"},
        {'k', 'T', "mm/dd/yyyy hh:mm:ss", "03/05/1995 2:07:09 pm", "03/05/1995 14:07:09",
         "03/05/1995 2:07:09 pm"},
        {'d', 'A', "dd.mm.yyyy", "03/05/1995", "05.03.1995", "03/05/1995"},
        {'d', 'a', "d Mmm", "03/05", "5 Mar", "03/05"},
        {'d', 'd', "yyyy", "1995", "1995", "1995"},
        {'d', 'l', "m/d/yy", "03/05/95", "3/5/95", "03/05/1995"},
        {'t', 'I', "hh:mm:ss", "2:07:08 pm", "14:07:08", "2:07:08 pm"},
        {'t', 'i', "h:mm:ss.ff", "2:07:09 pm", "14:07:09.0", "2:07:09 pm"},
        {'t', 't', "mm:ss", "07:09", "07:09", "07:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cls << c.type << " " << (c.picture ? c.picture : "NULL"));
        BYTE data[20] = {};
        // A picture without some date fields leaves them unchecked.
        ASSERT_EQ(PARSEDATA(data, c.cls, c.type, c.picture, c.text, FALSE), 0);
        EXPECT_EQ(Format(data, c.cls, c.type, c.picture), c.display);
        EXPECT_EQ(Format(data, c.cls, c.type, c.picture, TRUE), c.edit);
    }
}

TEST_F(TypedValues, DateAndTimeAtMidnightWithoutAPictureShowsTheDate) {
    DATETIME v{};
    v.nYear = 1995;
    v.bMonth = 3;
    v.bDay = 5;
    EXPECT_EQ(Format(&v, 'a', 'D', nullptr), "03/05/1995");
    // One second past midnight is enough to bring the time back, with hour 0 shown as 12 am.
    v.bSecond = 1;
    EXPECT_EQ(Format(&v, 'a', 'D', nullptr), "03/05/1995 12:00:01 am");
}

TEST_F(TypedValues, FormattingFailsForAValueThatCannotBeRead) {
    // One day before the start of 1970 in seconds, a value that class 'k' refuses to read.
    const int32_t before_1970 = -86400;
    char out[16] = "untouched";
    // Starts at a value other than 0 so that the failing call is seen to clear it.
    int negative = 7;
    EXPECT_EQ(FORMATDATA(&before_1970, 'k', 'T', "dd", out, sizeof(out), &negative, FALSE), 0);
    EXPECT_EQ(negative, 0);
    // Too small for anything: nothing is written.
    DATETIME v{};
    // A size of 1 has room for the terminator alone, and not even that is written. The comparison
    // below also shows that the failed call above left the buffer as it was.
    EXPECT_EQ(FORMATDATA(&v, 'a', 'D', "dd", out, 1, nullptr, FALSE), 0);
    EXPECT_STREQ(out, "untouched");
    // Cut to the buffer like any text.
    v.bDay = 25;
    // The full text would be "25 25 25"; a size of 5 keeps four characters and the terminator.
    EXPECT_EQ(FORMATDATA(&v, 'a', 'D', "dd dd dd", out, 5, nullptr, FALSE), 4);
    EXPECT_STREQ(out, "25 2");
}

TEST_F(TypedValues, Booleans) {
    // Any nonzero value counts as true when shown, while parsing below stores exactly 1.
    int16_t flag = 5;
    int negative = 0;
    EXPECT_EQ(Format(&flag, 'b', 'i', "Yes;No", FALSE, &negative), "Yes");
    EXPECT_EQ(negative, 0);
    flag = 0;
    EXPECT_EQ(Format(&flag, 'b', 'i', "Yes;No", FALSE, &negative), "No");
    EXPECT_EQ(negative, 1);  // false shows in the second colour
    EXPECT_EQ(Format(&flag, 'b', 'i', nullptr), "FALSE");
    // The low 16 bits are zero, so a test of the low word alone would show FALSE.
    int32_t wide = 0x10000;  // nonzero only above the low word
    EXPECT_EQ(Format(&wide, 'b', 'l', nullptr), "TRUE");
    // The beginning of a word is enough: "Y" is taken for "Yes".
    EXPECT_EQ(PARSEDATA(&flag, 'b', 'i', "Yes;No", "Y", FALSE), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(PARSEDATA(&flag, 'b', 'i', "Yes;No", "No", FALSE), 0);
    EXPECT_EQ(flag, 0);
    BYTE one = 0xEE;
    EXPECT_EQ(PARSEDATA(&one, 'b', 'b', nullptr, "TRUE", FALSE), 0);
    EXPECT_EQ(one, 1);
    // A boolean in a real type is no boolean.
    double real = 1.0;
    // The pair is refused before anything is stored, so the number must come back unchanged.
    EXPECT_EQ(PARSEDATA(&real, 'b', 'd', nullptr, "TRUE", FALSE), 1);
    EXPECT_EQ(real, 1.0);
    char out[8] = "x";
    EXPECT_EQ(FORMATDATA(&real, 'b', 'd', nullptr, out, sizeof(out), nullptr, FALSE), 0);
}

TEST_F(TypedValues, Masks) {
    const char raw[] = "5551234";
    // The mask's own characters are not part of the raw text. Seven digits fill seven of the ten
    // places and the open ones show as '_'.
    EXPECT_EQ(Format(raw, 'm', 's', "(###) ###-####"), "(555) 123-4___");
    char stored[32];
    // The filler shows how far a parse writes.
    std::memset(stored, '#', sizeof(stored));
    EXPECT_EQ(PARSEDATA(stored, 'm', 's', "(###) ###-####", "(555) 123-4567", FALSE), 0);
    EXPECT_STREQ(stored, "5551234567");
    // The raw text is never longer than the text: the caller's room.
    std::memset(stored, '#', sizeof(stored));
    // "(555" has four characters, so the raw text is cut to four: three digits and one open place.
    // The terminator goes to stored[4], and stored[5] must keep its filler.
    EXPECT_EQ(PARSEDATA(stored, 'm', 's', "(###) ###-####", "(555", FALSE), 0);
    EXPECT_STREQ(stored, "555_");
    EXPECT_EQ(stored[5], '#');
}

TEST_F(TypedValues, SettingsChangeTheEditFormNotTheDisplay) {
    Ymd date{1995, 3, 5};
    EXPECT_EQ(Format(&date, 'd', 'd', "mmm d, yyyy"), "mar 5, 1995");
    EXPECT_EQ(Format(&date, 'd', 'd', "mmm d, yyyy", TRUE), "03/05/1995");
    INTLINFO* intl = KVGETINTLINFO();
    // The setting gives the order of the parts, while the separator comes from chDateSep, so '/'
    // appears as '.'. The year still has four digits despite "yy".
    std::strcpy(intl->szDateFormat, "dd/mm/yy");
    intl->chDateSep = '.';
    EXPECT_EQ(Format(&date, 'd', 'd', "mmm d, yyyy"), "mar 5, 1995");
    EXPECT_EQ(Format(&date, 'd', 'd', "mmm d, yyyy", TRUE), "05.03.1995");
    Ymd back{};
    // Parsing follows the settings as well, not the order in the picture: 05 is read as the day
    // and 03 as the month, so text from the edit form reads back to the same date.
    EXPECT_EQ(PARSEDATA(&back, 'd', 'd', "mmm d, yyyy", "05.03.1995", FALSE), 0);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 5);
}

}  // namespace
