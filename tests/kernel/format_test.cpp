// wsprintf: conversions, flags, 16- and 32-bit arguments and the 1024-byte
// limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win16/detail/format.h"
#include "win16/kernel.h"

namespace {

std::string Format(const char* format, ...) {
    char buf[1100];
    va_list args;
    va_start(args, format);
    int n = wvsprintf(buf, format, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << format;
    return buf;
}

TEST(Wsprintf, Conversions) {
    EXPECT_EQ(Format("Line%c%d", 'A', 12), "LineA12");
    EXPECT_EQ(Format("Tab%d", 3), "Tab3");
    EXPECT_EQ(Format("%d|%i|%u", -5, 7, 65535), "-5|7|65535");
    EXPECT_EQ(Format("%x|%X|%#x|%#X", 0xBEEF, 0xBEEF, 255, 255), "beef|BEEF|0xff|0XFF");
    EXPECT_EQ(Format("%ld|%li|%lu|%lx|%lX", LONG{-100000}, LONG{2147483647}, DWORD{4000000000u},
                     DWORD{0xDEADBEEF}, DWORD{0xCAFE0001}),
              "-100000|2147483647|4000000000|deadbeef|CAFE0001");
    EXPECT_EQ(Format("%ld", LONG{INT32_MIN}), "-2147483648");
    EXPECT_EQ(Format("%s and %s", "this", "that"), "this and that");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Format("100%% %q%"), "100% q") << "unknown conversions copy the character";
}

TEST(Wsprintf, NumbersWithoutLAreSixteenBits) {
    EXPECT_EQ(Format("%d", 70000), "4464");
    EXPECT_EQ(Format("%d", 40000), "-25536");
    EXPECT_EQ(Format("%u", -1), "65535");
    EXPECT_EQ(Format("%x", 0x12345), "2345");
}

TEST(Wsprintf, WidthFlagsAndPrecision) {
    struct Case {
        const char* format;
        int value;
        const char* expected;
    } numbers[] = {
        {"[%5d]", 42, "[   42]"},    {"[%-5d]", 42, "[42   ]"},   {"[%05d]", -42, "[-0042]"},
        {"[%-05d]", 42, "[42   ]"},  {"[%.4d]", 7, "[0007]"},     {"[%6.3x]", 10, "[   00a]"},
        {"[%#06x]", 10, "[0x000a]"}, {"[%1d]", 12345, "[12345]"}, {"[%03u]", 5, "[005]"},
    };
    for (const Case& c : numbers)
        EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format;
    EXPECT_EQ(Format("[%-4c][%3c]", 'x', 'y'), "[x   ][  y]");
    EXPECT_EQ(Format("[%.3s][%6.2s][%-6s]", "abcdef", "abcdef", "ab"), "[abc][    ab][ab    ]");
}

TEST(Wsprintf, NeverWritesPastTheLimit) {
    char buf[1100];
    std::string long_text(2000, 'z');
    for (auto make : {+[](char*b, const char*t) { return wsprintf(b, "%s", t); },
                      +[](char*b, const char*) { return wsprintf(b, "%5000d", 1); },
                      +[](char*b, const char*t) { return wsprintf(b, t); }}) {
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(make(buf, long_text.c_str()), 1023);
        EXPECT_EQ(buf[1023], '\0');
        for (size_t i = 1024; i < sizeof buf; ++i)
            ASSERT_EQ(buf[i], '#') << "byte " << i;
    }
}

TEST(Wsprintf, BoundedFormCutsToTheCallersBuffer) {
    char buf[12];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(win16::BoundedFormat(buf, 8, "%s=%ld", "count", LONG{123456}), 7);
    EXPECT_STREQ(buf, "count=1");
    EXPECT_EQ(buf[8], '#');
    EXPECT_EQ(win16::BoundedFormat(buf, 0, "x"), 0);
    EXPECT_EQ(buf[0], 'c') << "capacity 0 writes nothing";
    EXPECT_EQ(win16::BoundedFormat(buf, 1, "x"), 0);
    EXPECT_EQ(buf[0], '\0');
}

}  // namespace
