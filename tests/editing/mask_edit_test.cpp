// The mask editor (class m) and the boolean editor (class b).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editing/edit_fixture.h"
#include "kvlb16/boolmask.h"

namespace {

using kvtest::kDel;
using kvtest::kMove;
using kvtest::kOk;
using kvtest::kRefused;

class MaskEdit : public kvtest::EditTest {};

constexpr char kPhone[] = "(###) ###-####";

TEST_F(MaskEdit, PhoneNumberFilledThenCorrected) {
    kvtest::RunSequences({
        {"5551234567, then 893 for 123",
         'm',
         kPhone,
         "(___) ___-____",
         0,
         {{'5', "(5__) ___-____", 2, kOk, 2},  // over the "("
          {'5', "(55_) ___-____", 3, kOk},
          {'5', "(555) ___-____", 4, kOk},
          {'1', "(555) 1__-____", 7, kOk, 3},  // over ") "
          {'2', "(555) 12_-____", 8, kOk},
          {'3', "(555) 123-____", 9, kOk},
          {'4', "(555) 123-4___", 11, kOk},
          {'5', "(555) 123-45__", 12, kOk},
          {'6', "(555) 123-456_", 13, kOk},
          {'7', "(555) 123-4567", 14, kOk},
          {'8', "(555) 123-4567", 14, kRefused},  // the mask is full
          {kDel, "(555) 123-4567", 14, 0},        // nothing to delete at the end
          {kMove, nullptr, 6},
          {kDel, "(555) _23-4567", 7, 1},
          {kDel, "(555) __3-4567", 8, 1},
          {kMove, nullptr, 6},
          {'8', "(555) 8_3-4567", 7, kOk},
          {'9', "(555) 893-4567", 8, kOk}}},
        {"a digit at the end of the raw text",
         'm',
         kPhone,
         "(555) 123-4___",
         11,
         {{'9', "(555) 123-49__", 12, kOk, 1}}},
        {"a digit on a literal",
         'm',
         kPhone,
         "(555) 123-4___",
         9,
         {{'9', "(555) 123-9___", 11, kOk, 2}}},
        {"a letter on a digit",
         'm',
         kPhone,
         "(555) 123-4___",
         6,
         {{'x', "(555) 123-4___", 6, kRefused}}},
        {"literals typed at their place",
         'm',
         kPhone,
         "(555) 123-4___",
         0,
         {{'(', "(555) 123-4___", 1, kOk},
          {kMove, nullptr, 4},
          {' ', "(555) 123-4___", 6, kOk},  // passes ")" and stops at its own " "
          {kDel, "(555) _23-4___", 7, 1},
          {kMove, nullptr, 5},
          {kDel, "(555) _23-4___", 6, 1}}},  // a literal is passed
    });
}

TEST_F(MaskEdit, PlaceholderClasses) {
    // Display positions: @ ! & * then a quoted "#" literal, then "#" (the
    // colour group takes no position).
    constexpr char kMask[] = "@!&*\\#[Red]#";
    char shown[16];
    ASSERT_EQ(MASKTOSTRING("", kMask, shown, sizeof(shown), FALSE), 6);
    ASSERT_STREQ(shown, " -  #_");
    struct Case {
        int caret;
        char key;
        BOOL refused;
        const char* after;
        int advance;
    };
    const Case cases[] = {
        {0, 'a', FALSE, "a-  #_", 1}, {0, '1', TRUE, " -  #_", 0},  {0, '-', TRUE, " -  #_", 0},
        {1, '%', FALSE, " %  #_", 1}, {1, 'a', TRUE, " -  #_", 0},  {2, '7', FALSE, " -7 #_", 1},
        {2, 'Q', FALSE, " -Q #_", 1}, {2, '-', TRUE, " -  #_", 0},  {3, ' ', FALSE, " -  #_", 1},
        {3, '~', FALSE, " - ~#_", 1}, {3, '\t', TRUE, " -  #_", 0}, {4, '#', FALSE, " -  #_", 1},
        {4, '5', FALSE, " -  #5", 2}, {5, 'x', TRUE, " -  #_", 0},  {6, '5', TRUE, " -  #_", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.key + "' at " + std::to_string(c.caret));
        char text[16];
        std::strcpy(text, " -  #_");
        int advance = -1;
        int extent = -1;
        EXPECT_EQ(HANDLEMASKCHAR(text, kMask, c.caret, c.key, &advance, &extent), c.refused);
        EXPECT_STREQ(text, c.after);
        EXPECT_EQ(advance, c.advance);
        EXPECT_EQ(extent, c.advance);
    }
}

TEST_F(MaskEdit, DeleteShowsTheFiller) {
    struct Case {
        int caret;
        int code;
        const char* after;
    };
    // "@!&*\##": letter, punctuation, letter or digit, any, literal "#", digit.
    const Case cases[] = {
        {0, KV_DEL_PASS, " %7~#5"},    {1, KV_DEL_PASS, "a-7~#5"}, {2, KV_DEL_PASS, "a% ~#5"},
        {3, KV_DEL_PASS, "a%7 #5"},    {4, KV_DEL_PASS, "a%7~#5"}, {5, KV_DEL_PASS, "a%7~#_"},
        {6, KV_DEL_REFUSED, "a%7~#5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        char text[16];
        std::strcpy(text, "a%7~#5");
        EXPECT_EQ(DELETEMASKCHAR(text, "@!&*\\##", c.caret), c.code);
        EXPECT_STREQ(text, c.after);
    }
    char phone[] = "(555) 123-4___";
    EXPECT_EQ(DELETEMASKCHAR(phone, kPhone, 1), KV_DEL_PASS);
    EXPECT_STREQ(phone, "(_55) 123-4___");
}

// A text shorter than its mask takes nothing where it has no character: the
// editor overwrites, it never lengthens the text.
TEST_F(MaskEdit, TextShorterThanTheMask) {
    char text[16] = "(55";
    std::memset(text + 4, '#', sizeof(text) - 4);
    int advance = -1;
    EXPECT_EQ(HANDLEMASKCHAR(text, kPhone, 2, '9', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "(59");
    EXPECT_EQ(HANDLEMASKCHAR(text, kPhone, 3, '9', &advance, nullptr), TRUE);
    EXPECT_EQ(HANDLEMASKCHAR(text, kPhone, 99, '9', &advance, nullptr), TRUE);
    EXPECT_EQ(DELETEMASKCHAR(text, kPhone, 3), KV_DEL_REFUSED);
    EXPECT_STREQ(text, "(59");
    EXPECT_EQ(text[4], '#');
    // No mask at all: nothing to type into.
    EXPECT_EQ(HANDLEMASKCHAR(text, nullptr, 0, '9', &advance, nullptr), TRUE);
    EXPECT_EQ(DELETEMASKCHAR(text, "", 0), KV_DEL_REFUSED);
}

TEST_F(MaskEdit, Booleans) {
    kvtest::RunSequences({
        {"the default picture",
         'b',
         nullptr,
         "TRUE",
         0,
         {{'f', "FALSE", 0, kOk, KV_REDRAW_ALL},
          {' ', "TRUE", 0, kOk},
          {' ', "FALSE", 0, kOk},
          {'q', "FALSE", 0, kOk},  // any other key changes nothing
          {'T', "TRUE", 0, kOk},
          {'t', "TRUE", 0, kOk},
          {kDel, "TRUE", 0, 0}}},
        {"yes or no",
         'b',
         "Yes;No",
         "No",
         0,
         {{'y', "Yes", 0, kOk}, {'N', "No", 0, kOk}, {' ', "Yes", 0, kOk}}},
        // The texts may be longer than the one shown.
        {"a longer false text", 'b', "Y;Nope", "Y", 0, {{' ', "Nope", 0, kOk}}},
        {"one text for both values",
         'b',
         "On",
         "On",
         0,
         {{' ', "On", 0, kOk}, {'x', "On", 0, kOk}}},
        {"the caret is not used", 'b', nullptr, "TRUE", 3, {{'f', "FALSE", 3, kOk}}},
    });
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(MaskEdit, BooleanExport) {
    char text[16] = "FALSE";
    EXPECT_EQ(HANDLEBOOLCHAR(text, nullptr, 't'), FALSE);
    EXPECT_STREQ(text, "TRUE");
    EXPECT_EQ(HANDLEBOOLCHAR(text, "Yes;No", 'n'), FALSE);
    EXPECT_STREQ(text, "No");
    EXPECT_EQ(HANDLEBOOLCHAR(nullptr, nullptr, 't'), TRUE);
    // An empty true text has no letter.
    std::strcpy(text, "No");
    EXPECT_EQ(HANDLEBOOLCHAR(text, ";No", 'n'), FALSE);
    EXPECT_STREQ(text, "No");
    // Every text agrees with an empty true text, so space always makes it false.
    EXPECT_EQ(HANDLEBOOLCHAR(text, ";No", ' '), FALSE);
    EXPECT_STREQ(text, "No");
}

}  // namespace
