// The date and time editor (classes a, d, k, t) through HANDLECHAR and
// DELETECHAR. The fixture's settings: default date picture "mm/dd/yyyy",
// default time picture "h:mm:ss ap", separators "/" and ":".
#include <gtest/gtest.h>

#include <cstring>

#include "editing/edit_fixture.h"

namespace {

using kvtest::kDel;
using kvtest::kMove;
using kvtest::kOk;
using kvtest::kRefused;

class DateTimeEdit : public kvtest::EditTest {
protected:
    static void UseDefaultDate(const char* picture) {
        std::strcpy(KVGETINTLINFO()->szDateFormat, picture);
    }
};

TEST_F(DateTimeEdit, OvertypingADateThroughItsSeparators) {
    kvtest::RunSequences({
        {"12/25/1999 over 03/05/1995",
         'd',
         "mm/dd/yyyy",
         "03/05/1995",
         0,
         {{'1', "13/05/1995", 1, kOk, 1},
          {'2', "12/05/1995", 2, kOk},
          {'2', "12/25/1995", 4, kOk, 2},  // typed on the separator: into the day
          {'5', "12/25/1995", 5, kOk},
          {'1', "12/25/1995", 7, kOk},
          {'9', "12/25/1995", 8, kOk},
          {'9', "12/25/1995", 9, kOk},
          {'9', "12/25/1999", 10, kOk},
          {'0', "12/25/1999", 10, kRefused}}},  // the year is full
        {"a digit and the separator",
         'd',
         "mm/dd/yyyy",
         "03/05/1995",
         1,
         {{'7', "07/05/1995", 2, kOk}, {'1', "07/15/1995", 4, kOk, 2}}},
        {"separators jump to the next field",
         'd',
         "mm/dd/yyyy",
         "03/05/1995",
         0,
         {{'/', "03/05/1995", 3, kOk},
          {'/', "03/05/1995", 6, kOk},
          {'/', "03/05/1995", 6, kRefused},  // no separator further right
          {kMove, nullptr, 2},
          {'-', "03/05/1995", 3, kOk}}},  // on a separator: the caret passes it
        {"delete clears a digit",
         'd',
         "mm/dd/yyyy",
         "12/25/1999",
         0,
         {{kDel, " 2/25/1999", 1, 1},
          {kDel, "  /25/1999", 2, 1},
          {kDel, "  /25/1999", 3, 1},  // a separator is passed
          {kMove, nullptr, 0},
          {'0', "0 /25/1999", 1, kOk},  // a cleared digit takes a digit
          {'3', "03/25/1999", 2, kOk},
          {kMove, nullptr, 10},
          {kDel, "03/25/1999", 10, 0}}},  // at the end: refused
        {"letters", 'd', "mm/dd/yyyy", "03/05/1995", 0, {{'a', "03/05/1995", 0, kRefused}}},
        {"no picture: the defaults", 'd', nullptr, "03/05/1995", 9, {{'6', "03/05/1996", 10, kOk}}},
    });
    EXPECT_EQ(Beeps(), 1u);  // the delete at the end
}

TEST_F(DateTimeEdit, OneLetterFieldsGrowAndShrink) {
    UseDefaultDate("m/d/yy");
    kvtest::RunSequences({
        {"typing 12/25/99 over 3/5/95",
         'd',
         nullptr,
         "3/5/95",
         0,
         {{'1', "1/5/95", 1, kOk},
          {'2', "12/5/95", 2, kOk, 6},  // the month grows; the rest is redrawn
          {'/', "12/5/95", 3, kOk},
          {'2', "12/2/95", 4, kOk},
          {'5', "12/25/95", 5, kOk, 4},
          {'/', "12/25/95", 6, kOk},
          {'9', "12/25/95", 7, kOk},
          {'9', "12/25/99", 8, kOk},
          {'0', "12/25/99", 8, kRefused}}},
        {"grow after one digit", 'd', nullptr, "3/5/95", 1, {{'1', "31/5/95", 2, kOk}}},
        {"grow a one-digit day", 'd', nullptr, "3/5/95", 3, {{'1', "3/51/95", 4, kOk}}},
        {"no growing past two digits",
         'd',
         nullptr,
         "12/5/95",
         2,
         {{'4', "12/4/95", 4, kOk, 2}}},  // on the separator: into the day
        {"space shrinks a field",
         'd',
         nullptr,
         "12/5/95",
         0,
         {{' ', "2/5/95", 0, kOk, 1},
          {' ', " /5/95", 1, kOk}}},  // one digit left: it is cleared instead
        {"delete shrinks the second digit",
         'd',
         nullptr,
         "12/25/95",
         4,
         {{kDel, "12/2/95", 4, 0}, {kDel, "12/2/95", 5, 1}}},
        {"the year does not grow", 'd', nullptr, "3/5/95", 6, {{'1', "3/5/95", 6, kRefused}}},
    });
}

TEST_F(DateTimeEdit, TwelveHourTime) {
    kvtest::RunSequences({
        {"am to pm", 't', "h:mm ap", "10:30 am", 6, {{'p', "10:30 pm", 7, kOk}}},
        {"a letter on the hour", 't', "h:mm ap", "10:30 am", 0, {{'x', "10:30 am", 0, kRefused}}},
        {"typing 11:45 pm over 9:30 am",
         't',
         "h:mm ap",
         "9:30 am",
         0,
         {{'1', "1:30 am", 1, kOk},
          {'1', "11:30 am", 2, kOk},  // the hour grows
          {':', "11:30 am", 3, kOk},
          {'4', "11:40 am", 4, kOk},
          {'5', "11:45 am", 5, kOk},
          {' ', "11:45 am", 6, kOk},  // the caret passes the space
          {'P', "11:45 pm", 7, kOk},  // in the case the mark is shown in
          {'x', "11:45 pm", 7, kRefused},
          {'M', "11:45 pm", 8, kOk},
          {'1', "11:45 pm", 8, kRefused},
          {kMove, nullptr, 0},
          {' ', "1:45 pm", 0, kOk}}},
        // Only "a" and "p" make sense where the mark is.
        {"other letters on the mark",
         't',
         "h:mm ap",
         "10:30 am",
         6,
         {{'x', "10:30 am", 6, kRefused}, {'A', "10:30 am", 7, kOk}}},
        {"a digit before the mark",
         't',
         "h:mm ap",
         "10:30 am",
         5,
         {{'1', "10:30 am", 5, kRefused}}},
    });
}

TEST_F(DateTimeEdit, DateAndTime) {
    kvtest::RunSequences({
        {"across the space",
         'a',
         "mm/dd/yyyy h:mm",
         "03/05/1995 9:30 am",
         10,
         {{'1', "03/05/1995 1:30 am", 12, kOk, 2},  // typed on the space: into the hour
          {'0', "03/05/1995 10:30 am", 13, kOk},
          {':', "03/05/1995 10:30 am", 14, kOk},
          {'/', "03/05/1995 10:30 am", 14, kRefused}}},
        {"class k edits like a",
         'k',
         "mm/dd/yyyy h:mm",
         "03/05/1995 9:30 am",
         0,
         {{'1', "13/05/1995 9:30 am", 1, kOk}}},
    });
}

TEST_F(DateTimeEdit, TwentyFourHourTime) {
    std::strcpy(KVGETINTLINFO()->szTimeFormat, "hh:mm:ss");
    kvtest::RunSequences({
        {"fixed widths",
         't',
         "h:mm:ss",
         "09:30:00",
         0,
         {{'1', "19:30:00", 1, kOk},
          {'4', "14:30:00", 2, kOk},
          {'5', "14:50:00", 4, kOk, 2},
          {kMove, nullptr, 8},
          {'1', "14:50:00", 8, kRefused},
          {'p', "14:50:00", 8, kRefused}}},
    });
}

TEST_F(DateTimeEdit, SeparatorsOfTheSettings) {
    UseDefaultDate("dd/mm/yyyy");
    KVGETINTLINFO()->chDateSep = '.';
    kvtest::RunSequences({
        {"dots",
         'd',
         nullptr,
         "05.03.1995",
         0,
         {{'.', "05.03.1995", 3, kOk}, {kMove, nullptr, 2}, {'1', "05.13.1995", 4, kOk, 2}}},
    });
}

}  // namespace
