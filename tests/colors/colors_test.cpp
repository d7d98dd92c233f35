// Colour groups taken out of formats (GETFORMATCOLORS) and single colours
// read by name or by number (STRINGTOCOLOR).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvlb16/colors.h"

namespace {

// A colour no case below produces, to see what was left alone.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

struct ColorCase {
    const char* text;  // the colour as written
    bool found;        // STRINGTOCOLOR's answer
    COLORREF color;    // the colour written when found
};

void ExpectColors(const std::vector<ColorCase>& cases) {
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        COLORREF color = kUntouched;
        EXPECT_EQ(STRINGTOCOLOR(c.text, &color), c.found ? TRUE : FALSE);
        EXPECT_EQ(color, c.found ? c.color : kUntouched);
    }
}

TEST(StringToColor, EveryNameOfTheTable) {
    ExpectColors({
        {"Red", true, RGB(255, 0, 0)},
        {"Blue", true, RGB(0, 0, 255)},
        {"Cyan", true, RGB(0, 255, 255)},
        {"Dark", true, RGB(0, 128, 128)},
        {"Gray", true, RGB(128, 128, 128)},
        {"Black", true, RGB(0, 0, 0)},
        {"DkRed", true, RGB(128, 0, 0)},
        {"Green", true, RGB(0, 255, 0)},
        {"LGray", true, RGB(192, 192, 192)},
        {"Olive", true, RGB(128, 128, 0)},
        {"White", true, RGB(255, 255, 255)},
        {"DkBlue", true, RGB(0, 0, 128)},
        {"Purple", true, RGB(128, 0, 128)},
        {"Yellow", true, RGB(255, 255, 0)},
        {"DkGreen", true, RGB(0, 128, 0)},
        {"Magenta", true, RGB(255, 0, 255)},
    });
}

TEST(StringToColor, OnlyTheFirstLetterAndTheLengthCount) {
    ExpectColors({
        {"red", true, RGB(255, 0, 0)},
        {"RED", true, RGB(255, 0, 0)},
        {"rot", true, RGB(255, 0, 0)},
        {"Grey", true, RGB(128, 128, 128)},
        {"dusk", true, RGB(0, 128, 128)},
        {"bxxxx", true, RGB(0, 0, 0)},
        {"LIGHT", true, RGB(192, 192, 192)},
        {"Red]", true, RGB(255, 0, 0)},     // the run of letters ends at the bracket
        {"Red 17", true, RGB(255, 0, 0)},   // and nothing after it is read
        {"[Blue", true, RGB(0, 0, 255)},    // one leading bracket is skipped
        {"Rose", false, 0},                 // r with four letters
        {"Orange", false, 0},               // no o with six
        {"Tan", false, 0},                  // no t at all
        {"DarkRed", true, RGB(0, 128, 0)},  // seven letters starting with d
        {"Dk Red", false, 0},               // a run of two letters
        {"Ro-se", false, 0},                // a run of two letters
        {"[[Red]", false, 0},               // only one bracket is skipped
        {"", false, 0},
        {"[", false, 0},
        {"[]", false, 0},
        {" Red", false, 0},      // no run of letters at the start
        {"\xC4rger", false, 0},  // letters are ASCII letters
    });
}

TEST(StringToColor, Numbers) {
    ExpectColors({
        {"255,128,0", true, RGB(255, 128, 0)},
        {"[255,128,0]", true, RGB(255, 128, 0)},
        {"[0,0,255]", true, RGB(0, 0, 255)},
        {"300", true, RGB(44, 0, 0)},  // each number modulo 256
        {"256 512 767", true, RGB(0, 0, 255)},
        {"99999999999999999999", true, RGB(255, 0, 0)},  // 10^20 - 1
        {"12", true, RGB(12, 0, 0)},                     // missing numbers are 0
        {"12;34", true, RGB(12, 34, 0)},
        {"1 x 2 yy 3", true, RGB(1, 2, 3)},  // any non-digits separate
        {"1,2,3,4", true, RGB(1, 2, 3)},     // a fourth number is not read
        {"7,", true, RGB(7, 0, 0)},
        {"0", true, RGB(0, 0, 0)},
        {",1,2", false, 0},  // a colour by number starts with a digit
    });
}

TEST(StringToColor, NullArguments) {
    COLORREF color = kUntouched;
    EXPECT_EQ(STRINGTOCOLOR(nullptr, &color), FALSE);
    EXPECT_EQ(color, kUntouched);
    EXPECT_EQ(STRINGTOCOLOR("Red", nullptr), FALSE);
}

struct GroupCase {
    const char* label;   // what the case shows
    std::string format;  // the format before
    bool want_second;    // a second colour is asked for
    int result;          // GETFORMATCOLORS' answer
    const char* left;    // the format after
    COLORREF first;      // the first colour after (kUntouched: left alone)
    COLORREF second;     // the second colour after
};

void ExpectGroups(const std::vector<GroupCase>& cases) {
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<char> format(c.format.begin(), c.format.end());
        format.push_back('\0');
        COLORREF first = kUntouched, second = kUntouched;
        EXPECT_EQ(GETFORMATCOLORS(&first, c.want_second ? &second : nullptr, format.data()),
                  c.result);
        EXPECT_STREQ(format.data(), c.left);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(GetFormatColors, FirstAndSecondSection) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), u = kUntouched;
    ExpectGroups({
        {"both sections", "[Red]#,##0;[Blue]-#,##0", true, 3, "#,##0;-#,##0", red, blue},
        {"seven-letter d", "[DkGreen]0.00", true, 1, "0.00", RGB(0, 128, 0), u},
        {"any four-letter d", "[Dark]0", true, 1, "0", RGB(0, 128, 128), u},
        {"not a colour, still removed", "[Rose]0", true, 0, "0", u, u},
        {"numbers", "[0,0,255];", true, 1, ";", blue, u},
        {"modulo 256", "[300]", true, 1, "", RGB(44, 0, 0), u},
        {"no second wanted", "[Red]0;[Blue]-0", false, 1, "0;-0", red, u},
        {"only a second", "0;[Blue]-0", true, 2, "0;-0", u, blue},
        {"second not a colour", "0;[Rose]-0", true, 0, "0;-0", u, u},
        {"groups anywhere in a section", "0[Red].0;-0[Blue]", true, 3, "0.0;-0", red, blue},
        {"later sections are ignored", "0;-0;[Green]z;[Red]", true, 0, "0;-0;z;", u, u},
        {"no groups", "#,##0.00;(#,##0.00)", true, 0, "#,##0.00;(#,##0.00)", u, u},
        {"empty format", "", true, 0, "", u, u},
        {"empty group", "[]0", true, 0, "0", u, u},
        {"a lone closing bracket is text", "0]", true, 0, "0]", u, u},
        {"an open group takes the rest", "0;[Blue-0", true, 0, "0;", u, u},
    });
}

TEST(GetFormatColors, SeveralGroupsInOneSection) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), u = kUntouched;
    ExpectGroups({
        {"the last colour wins", "[Blue]0[Red]", true, 1, "0", red, u},
        // The colour stays from the earlier group; the bit follows the last.
        {"a failed last group clears bit 0", "[Red][Rose]0", true, 0, "0", red, u},
        {"a failed first group", "[Rose][Red]0", true, 1, "0", red, u},
        // Two recognised second colours still answer bit 1, never 4.
        {"two second colours", "0;[Red][Blue]", true, 2, "0;", u, blue},
        {"a failed group after a second colour", "0;[Blue][Rose]", true, 2, "0;", u, blue},
    });
}

TEST(GetFormatColors, Escapes) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), u = kUntouched;
    ExpectGroups({
        // The escape is dropped; the ";" still ends the section, as it will
        // for the picture that is left.
        {"escaped semicolon", "0\\;[Blue]-0", true, 2, "0;-0", u, blue},
        {"escaped bracket", "\\[Red]0", true, 1, "0", red, u},
        {"other escapes stay", "a\\b\\", true, 0, "a\\b\\", u, u},
        {"an escape before an escape stays", "\\\\;[Blue]", true, 2, "\\;", u, blue},
        {"an escape inside a group is the group's", "[Re\\;d]0;[Blue]", true, 2, "0;", u, blue},
    });
}

TEST(GetFormatColors, LongGroupsAreCutAndStillRemoved) {
    const COLORREF blue = RGB(0, 0, 255), u = kUntouched;
    // The first 127 characters of a group are read: "[255," then spaces.
    const std::string long_number = "[255," + std::string(2000, ' ') + "9,9]";
    // 126 letters after the bracket fill the part that is read: no colour.
    const std::string long_name = "[" + std::string(126, 'r') + "]";
    // A name near the cut: 3 letters read and the group ends past 127.
    const std::string name_then_text = "[Red " + std::string(300, '.') + "]";
    ExpectGroups({
        {"a long numeric group", long_number + "0;[Blue]-0", true, 3, "0;-0", RGB(255, 0, 0), blue},
        {"a long name", long_name + "0", true, 0, "0", u, u},
        {"a name before a long tail", name_then_text + "x", true, 1, "x", RGB(255, 0, 0), u},
        {"a huge group in the second section", "0;[" + std::string(100000, 'x') + "][Blue]", true,
         2, "0;", u, blue},
    });
}

TEST(GetFormatColors, RequiredArguments) {
    char format[] = "[Red]0";
    COLORREF color = kUntouched;
    EXPECT_EQ(GETFORMATCOLORS(nullptr, &color, format), 0);
    EXPECT_STREQ(format, "[Red]0");  // nothing is taken out without a first colour
    EXPECT_EQ(color, kUntouched);
    EXPECT_EQ(GETFORMATCOLORS(&color, &color, nullptr), 0);
    EXPECT_EQ(color, kUntouched);
}

// The format is rewritten in place and never grows: nothing past its
// terminator is touched.
TEST(GetFormatColors, WritesOnlyInsideTheFormat) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    std::memcpy(buffer, "[Red]0;[Blue]1", 15);
    COLORREF first = 0, second = 0;
    EXPECT_EQ(GETFORMATCOLORS(&first, &second, buffer), 3);
    EXPECT_STREQ(buffer, "0;1");
    for (size_t i = 15; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#') << "byte " << i;
}

}  // namespace
