// The number editor (classes c and n), the scientific editor (class i) and
// the ATM editor (class z), through HANDLECHAR and DELETECHAR as the edit
// field calls them, and their own exports where a delete code matters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editing/edit_fixture.h"
#include "kvlb16/types.h"

namespace {

using kvtest::kDel;
using kvtest::kMove;
using kvtest::kOk;
using kvtest::kRefused;
using kvtest::Sequence;

class NumberEdit : public kvtest::EditTest {};

TEST_F(NumberEdit, TypingAmounts) {
    kvtest::RunSequences({
        {"a whole amount into an empty field",
         'n',
         "#,##0.00",
         "",
         0,
         {{'1', "1", 1, kOk, 1},
          {'2', "12", 2, kOk},
          {'3', "123", 3, kOk},
          {'4', "1234", 4, kOk},
          {'5', "1234", 4, kRefused},  // four integer positions
          {'.', "1234.", 5, kOk, 1},   // the appended separator is drawn
          {'5', "1234.5", 6, kOk},
          {'6', "1234.56", 7, kOk},
          {'7', "1234.56", 7, kRefused}}},
        {"a negative number",
         'n',
         "#,##0.00",
         "",
         0,
         {{'-', "-", 1, kOk},
          {'4', "-4", 2, kOk},  // the minus is no digit
          {'2', "-42", 3, kOk},
          {'-', "-42", 3, kRefused},  // only at the start
          {'.', "-42.", 4, kOk},
          {'5', "-42.5", 5, kOk},
          {kMove, nullptr, 0},
          {'-', "-42.5", 1, kOk},  // already negative: the caret passes the minus
          {'7', "-72.5", 2, kOk}}},
        {"the fraction fills up",
         'n',
         "#,##0.00",
         "12.5",
         4,
         {{'7', "12.57", 5, kOk}, {'8', "12.57", 5, kRefused}}},
        {"class c is a number too",
         'c',
         "0.0",
         "3",
         1,
         {{'.', "3.", 2, kOk}, {'1', "3.1", 3, kOk}}},
    });
}

TEST_F(NumberEdit, DecimalSeparatorJumpsIntoTheFraction) {
    kvtest::RunSequences({
        {"at the end", 'n', "##0.00", "123", 3, {{'.', "123.", 4, kOk}}},
        // The integer digits right of the caret go; "1" is required and stays.
        {"inside the integer part", 'n', "#,##0.00", "1234", 1, {{'.', "1.", 2, kOk, 4}}},
        // A required digit turns "0" and is passed: 2 deleted or passed + ".5".
        {"from the start", 'n', "#,##0.00", "12.5", 0, {{'.', "0.5", 2, kOk, 4}}},
        {"on the separator", 'n', "#,##0.00", "12.50", 2, {{'.', "12.50", 3, kOk, 0}}},
        {"already in the fraction", 'n', "#,##0.00", "12.50", 3, {{'.', "12.50", 3, kRefused}}},
        {"no fraction in the picture", 'n', "#,##0", "12", 2, {{'.', "12", 2, kRefused}}},
        {"the minus gives way first", 'n', "#,##0.00", "-12.5", 0, {{'.', "0.5", 2, kOk}}},
    });
}

TEST_F(NumberEdit, DigitsOnTheSeparatorAndOnTheMinus) {
    kvtest::RunSequences({
        {"integer part with room", 'n', "#,##0.00", "12.00", 2, {{'9', "129.00", 3, kOk, 1}}},
        // The integer part is full: the digit goes to the first fraction place.
        {"integer part full", 'n', "#,##0.00", "1234.00", 4, {{'9', "1234.90", 6, kOk, 2}}},
        {"integer part full, empty fraction",
         'n',
         "#,##0.00",
         "1234.",
         4,
         {{'9', "1234.9", 6, kOk, 2}}},
        {"on the minus", 'n', "#,##0.00", "-5", 0, {{'7', "7", 1, kOk}}},
        // A refused key leaves the minus it would have removed.
        {"letter on the minus", 'n', "#,##0.00", "-5", 0, {{'x', "-5", 0, kRefused}}},
        {"other keys",
         'n',
         "#,##0.00",
         "12",
         1,
         {{'x', "12", 1, kRefused}, {'+', "12", 1, kRefused}}},
    });
}

TEST_F(NumberEdit, DeletingDigits) {
    kvtest::RunSequences({
        {"required digits become zero and are passed",
         'n',
         "0.00",
         "5.25",
         0,
         {{kDel, "0.25", 1, 1}, {kDel, "0.25", 2, 1}, {kDel, "0.05", 3, 1}, {kDel, "0.00", 4, 1}}},
        {"digits beyond the required ones are removed",
         'n',
         "0.0#",
         "123.25",
         0,
         {{kDel, "23.25", 0, 0},
          {kDel, "3.25", 0, 0},
          {kDel, "0.25", 1, 1},
          {kMove, nullptr, 3},
          {kDel, "0.2", 3, 0},
          {kDel, "0.2", 3, 0}}},  // at the end: refused
        // The minus is no integer digit: the only digit of "-5" stays as "0".
        {"negative",
         'n',
         "0.00",
         "-5.00",
         1,
         {{kDel, "-0.00", 2, 1}, {kMove, nullptr, 0}, {kDel, "0.00", 0, 0}}},
        {"space deletes too",
         'n',
         "#,##0.00",
         "-12.34",
         0,
         {{' ', "12.34", 0, kOk, 1},  // the minus, once
          {' ', "2.34", 0, kOk},
          {' ', "0.34", 1, kOk}}},
    });
}

TEST_F(NumberEdit, DeleteCodes) {
    struct Case {
        const char* text;
        const char* picture;
        int caret;
        int code;
        const char* after;
    };
    const Case cases[] = {
        {"5.00", "0.00", 0, KV_DEL_PASS, "0.00"},    {"5.00", "0.00", 2, KV_DEL_PASS, "5.00"},
        {"5.00", "0.00", 1, KV_DEL_PASS, "5.00"},    {"-5", "0", 0, KV_DEL_REMOVE, "-5"},
        {"55", "0", 0, KV_DEL_REMOVE, "55"},         {"5.25", "0.0#", 3, KV_DEL_REMOVE, "5.25"},
        {"5.25", "0.0#", 4, KV_DEL_REFUSED, "5.25"}, {"5.25", "0.0#", 99, KV_DEL_REFUSED, "5.25"},
        {"5", nullptr, 0, KV_DEL_PASS, "0"},  // the default picture requires one digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret));
        char text[16];
        std::strcpy(text, c.text);
        EXPECT_EQ(DELETENUMBERCHAR(text, c.picture, c.caret), c.code);
        EXPECT_STREQ(text, c.after);  // KV_DEL_REMOVE is left to the caller
    }
}

TEST_F(NumberEdit, DigitLimitsOfThePicture) {
    struct Case {
        const char* picture;
        int integer_digits;
        int fraction_digits;
    };
    const Case cases[] = {
        {"#,##0.###", 4, 3}, {"0.*", 1, 32},  // an unlimited fraction counts as 32
        {"*.*", 95, 32},  // and an unlimited integer part as 127 less the fraction
        {"*0.00", 125, 2},   {"0;(000.0)", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        char text[256] = "";
        int accepted = 0;
        for (int k = 0; k < 200; ++k) {
            int advance = 0;
            if (!HANDLENUMBERCHAR(text, c.picture, static_cast<int>(std::strlen(text)), '7',
                                  &advance, nullptr)) {
                ++accepted;
            }
        }
        EXPECT_EQ(accepted, c.integer_digits);
        const int length = static_cast<int>(std::strlen(text));
        const BOOL refused = HANDLENUMBERCHAR(text, c.picture, length, '.', nullptr, nullptr);
        EXPECT_EQ(refused, c.fraction_digits == 0 ? TRUE : FALSE);
        accepted = 0;
        for (int k = 0; k < 200; ++k) {
            if (!HANDLENUMBERCHAR(text, c.picture, static_cast<int>(std::strlen(text)), '1',
                                  nullptr, nullptr)) {
                ++accepted;
            }
        }
        EXPECT_EQ(accepted, c.fraction_digits);
    }
}

TEST_F(NumberEdit, DecimalSeparatorOfTheSettings) {
    KVGETINTLINFO()->chDecimalSep = ',';
    KVGETINTLINFO()->chThousandSep = '.';
    kvtest::RunSequences({
        {"comma",
         'n',
         "#,##0.00",
         "12",
         2,
         {{'.', "12", 2, kRefused}, {',', "12,", 3, kOk}, {'5', "12,5", 4, kOk}}},
    });
}

TEST_F(NumberEdit, ScientificNumbers) {
    kvtest::RunSequences({
        {"a whole number",
         'i',
         "0.00E+00",
         "",
         0,
         {{'-', "-", 1, kOk},
          {'1', "-1", 2, kOk},
          {'.', "-1.", 3, kOk},
          {'5', "-1.5", 4, kOk},
          {'.', "-1.5", 4, kRefused},  // one separator
          {'e', "-1.5e", 5, kOk},
          {'+', "-1.5e+", 6, kOk},
          {'-', "-1.5e+", 6, kRefused},  // the exponent has its sign
          {'3', "-1.5e+3", 7, kOk},
          {'E', "-1.5e+3", 7, kRefused},  // one exponent letter
          {'x', "-1.5e+3", 7, kRefused}}},
        {"exponent sign", 'i', nullptr, "1.5e", 4, {{'-', "1.5e-", 5, kOk}}},
        {"sign without exponent", 'i', nullptr, "1.5e", 2, {{'-', "1.5e", 2, kRefused}}},
        {"sign over sign", 'i', nullptr, "1e+5", 2, {{'-', "1e-5", 3, kOk}}},
        {"sign after exponent digits", 'i', nullptr, "1e5", 3, {{'-', "1e5", 3, kRefused}}},
        {"letter over letter", 'i', nullptr, "1.5e3", 3, {{'E', "1.5E3", 4, kOk}}},
        {"letter left of the separator", 'i', nullptr, "1.5", 1, {{'e', "1.5", 1, kRefused}}},
        {"separator in the exponent", 'i', nullptr, "1e5", 2, {{'.', "1e5", 2, kRefused}}},
        {"space and digits are inserted",
         'i',
         nullptr,
         "12",
         1,
         {{' ', "1 2", 2, kOk}, {'9', "1 92", 3, kOk}}},
        {"delete",
         'i',
         nullptr,
         "1.5e-3",
         3,
         {{kDel, "1.5e-3", 4, 1},  // the letter of a signed exponent stays
          {kDel, "1.5e3", 4, 0},
          {kMove, nullptr, 3},
          {kDel, "1.53", 3, 0},
          {kMove, nullptr, 4},
          {kDel, "1.53", 4, 0}}},  // at the end: nothing to remove
        {"a leading letter goes", 'i', nullptr, "e-5", 0, {{kDel, "-5", 0, 0}}},
    });
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(NumberEdit, AtmFromZeroToAnAmount) {
    const Sequence typing = {"digits from the right",
                             'z',
                             "#,##0.00",
                             "0.00",
                             4,
                             {{'1', "0.01", 4, kOk, 1},
                              {'2', "0.12", 4, kOk},
                              {'3', "1.23", 4, kOk},
                              {'4', "12.34", 5, kOk},
                              {'5', "123.45", 6, kOk},
                              {'6', "1234.56", 7, kOk},
                              {'7', "12345.67", 8, kOk}}};
    kvtest::RunSequence(typing);
    // The text is the value the field commits and shows.
    double value = 0;
    ASSERT_EQ(PARSEDATA(&value, 'z', 'd', "#,##0.00", "12345.67", FALSE), 0);
    char shown[32];
    ASSERT_GT(FORMATDATA(&value, 'z', 'd', "#,##0.00", shown, sizeof(shown), nullptr, FALSE), 0);
    EXPECT_STREQ(shown, "12,345.67");
}

TEST_F(NumberEdit, AtmKeys) {
    kvtest::RunSequences({
        {"back to zero",
         'z',
         "0.00",
         "1.23",
         3,
         {{kDel, "0.12", 4, 1},    // a zero comes in front: the caret passes
          {kDel, "0.12", 4, 0}}},  // at the end: refused
        {"delete without a new zero", 'z', "0.00", "12.34", 4, {{kDel, "1.23", 4, 0}}},
        {"delete on the separator and the minus",
         'z',
         "0.00",
         "-1.23",
         2,
         {{kDel, "-1.23", 3, 1}, {kMove, nullptr, 0}, {kDel, "1.23", 0, 0}}},
        {"signs",
         'z',
         "0.00",
         "1.23",
         4,
         {{'-', "-1.23", 5, kOk},
          {'-', "-1.23", 5, kOk},  // a repeated sign changes nothing
          {'+', "1.23", 4, kOk},   // the caret stays at the end of the shorter text
          {'.', "1.23", 4, kOk},
          {'x', "1.23", 4, kRefused}}},
        // Digits typed before the minus go in after it.
        {"digit on the minus", 'z', "0.00", "-1.23", 0, {{'5', "-51.23", 2, kOk}}},
        {"digit before the separator",
         'z',
         "0.00",
         "0.00",
         1,
         {{'7', "7.00", 1, kOk}, {'8', "78.00", 2, kOk}}},
    });
}

TEST_F(NumberEdit, AtmDeleteCodes) {
    struct Case {
        const char* text;
        const char* picture;
        int caret;
        int code;
        const char* after;
    };
    const Case cases[] = {
        {"1.23", "0.00", 3, KV_DEL_PASS, "0.12"},
        {"12.34", "0.00", 0, KV_DEL_DONE, "2.34"},
        {"1.23", "0.00", 1, KV_DEL_PASS, "1.23"},
        {"-1.23", "0.00", 0, KV_DEL_REMOVE, "-1.23"},
        {"1.23", "0.00", 4, KV_DEL_REFUSED, "1.23"},
        {"1.23", "0", 2, KV_DEL_DONE, "13"},  // no fraction required: no separator
        // A text short of fraction digits is padded; the export's room is one
        // character more than the text, so a longer layout is refused.
        {"1.2", "0.00", 0, KV_DEL_PASS, "0.02"},
        {"1.2", "0.000", 0, KV_DEL_REFUSED, "1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret));
        char text[16];
        std::strcpy(text, c.text);
        EXPECT_EQ(DELETEATMCHAR(text, c.picture, c.caret), c.code);
        EXPECT_STREQ(text, c.after);
    }
}

}  // namespace
