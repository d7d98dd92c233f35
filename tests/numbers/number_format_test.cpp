// DOUBLETOSTRING under pictures: one table per picture feature (each row a
// value, a picture, the form, the expected text and result), the "#" field
// at exact buffer sizes, and a property test of the rounding against an
// exact decimal rounding computed here from the value's full expansion.
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "kvlb16/number.h"

namespace {

using NumberFormat = kvtest::IntlTest;

struct Case {
    double value;
    const char* picture;
    bool edit;
    const char* expected;
};

// Checks every row with a roomy buffer: the text and, as the result, its
// length.
void ExpectFormats(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message()
                     << "value " << c.value << " picture \"" << (c.picture ? c.picture : "(null)")
                     << "\"" << (c.edit ? " edit form" : ""));
        char out[128];
        std::memset(out, 'X', sizeof(out));
        int result = DOUBLETOSTRING(c.value, c.picture, out, sizeof(out), c.edit);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(result, static_cast<int>(std::strlen(c.expected)));
    }
}

template <size_t N>
void ExpectFormats(const Case (&cases)[N]) {
    ExpectFormats(cases, N);
}

TEST_F(NumberFormat, Sections) {
    const Case cases[] = {
        {-5, "0;(0)", false, "(5)"},
        {5, "0;(0)", false, "5"},
        {0, "0;(0)", false, "0"},
        {-5, "0", false, "-5"},
        {-5, "0;(0)", true, "-5"},  // edit form: the minus, no literals
        {-5, "0;", false, "5"},     // an empty negative section: digits, no sign
        {-1234.5, "#,##0.00;#,##0.00 CR", false, "1,234.50 CR"},
        {-5, "$0;-$0;unused", false, "-$5"},
        // A colour group opening a section is skipped, in either section.
        {5, "[Red]0.0", false, "5.0"},
        {-5, "[Blue]0;[Red](0)", false, "(5)"},
        {5, "[Blue]0;[Red](0)", false, "5"},
        // "[" without "]" is a literal.
        {5, "[0", false, "[5"},
        {-5, "0;[(0)", false, "[(5)"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, IntegerPart) {
    const Case cases[] = {
        {0, "0", false, "0"},
        {0, "#", false, ""},
        {5, "000", false, "005"},
        {5, "000", true, "5"},  // edit form: no padding zeros
        {0, "000", true, "0"},
        {1234, "0", false, "1234"},  // digits beyond the positions still show
        {1234567.891, "#,##0.00", false, "1,234,567.89"},
        {1234567.891, "$#,##0", false, "$1,234,568"},
        {123, "#,##0", false, "123"},
        {1234, "#,##0", false, "1,234"},
        {-1234, "#,##0", false, "-1,234"},
        {12, "0,000,000", false, "0,000,012"},  // grouping through required zeros
        {1234567, "#,##0 kg", false, "1,234,567 kg"},
        {1234567, "#,##0 kg", true, "1234567"},
        {5551234, "###-####", false, "555-1234"},
        {1234, "Total: 0", false, "Total: 1234"},
        {-1234, "Total: 0", false, "-Total: 1234"},  // the minus leads the text
        {42, "*", false, "42"},
        {42, "abc", false, "abc42"},  // no positions: the digits follow the literals
        {1e20, "0", false, "100000000000000000000"},
        {1e20, "#,##0", false, "100,000,000,000,000,000,000"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, FractionPart) {
    const Case cases[] = {
        {0.5, "#.##", false, ".5"},
        {0.5, "0.00", false, "0.50"},
        {1.5, "0.000", false, "1.500"},
        {1.25, "0.0#", false, "1.25"},
        {1.2, "0.0#", false, "1.2"},
        {1, "0.##", false, "1"},  // nothing after the point: no point
        {1, "0.", false, "1"},
        {1.25, "0.*", false, "1.25"},
        {0.1, "0.*", false, "0.1"},
        {1234.5, "$#,##0.00 USD", false, "$1,234.50 USD"},
        {1234.5, "$#,##0.00 USD", true, "1234.50"},
        {5, "0.## USD", false, "5. USD"},  // a fraction literal keeps the point
        {5, "0.## USD", true, "5."},
        {0.25, "0.0 0", false, "2.5 -1"},  // after a literal, "0" opens the exponent part
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, ExponentLayout) {
    const Case cases[] = {
        {12345, "0.00E+00", false, "1.23E+04"},
        {0.00012, "0.0E00", false, "1.2E-04"},
        {12345, "0.00E00", false, "1.23E04"},
        {0.00012, "0.00E+00", false, "1.20E-04"},
        {-12345, "0.00E+00", false, "-1.23E+04"},
        {0, "0.00E+00", false, "0.00E+00"},
        {1, "0.00E+00", false, "1.00E+00"},
        {9.996, "0.00E+00", false, "1.00E+01"},  // rounding carries into the exponent
        {12345, "00.0E+00", false, "12.3E+03"},
        {12345, "##0.0E+0", false, "123.5E+2"},
        {12345, "*0.0E+0", false, "1.2E+4"},  // "*" leaves one digit before the point
        {1.5e300, "0.0E+000", false, "1.5E+300"},
        {2.5e-300, "0.0E+000", false, "2.5E-300"},
        {12345, "0.*E+00", false, "1.2345E+04"},
        {1.5e10, "0.0E+#", false, "1.5E+10"},
        {1.5, "0.0E+#", false, "1.5E+0"},
        // Without a fraction part the letter is the exponent's first
        // literal, and the sign follows it.
        {12345, "0E00", false, "1E04"},
        {0.00012, "0E00", false, "1E-04"},
        {0.00012, "0E+00", false, "1E-04"},
        {12345, "0E+00", false, "1E+04"},
        {12345, "0.0E+00 m", false, "1.2E+04 m"},
        // The edit form has no exponent, and keeps every digit.
        {12345, "0.00E+00", true, "12345.00"},
        {0.00012, "0.0E00", true, "0.00012"},
        {-0.00012, "0.0E00", true, "-0.00012"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, FallbackLayout) {
    const Case cases[] = {
        {1.5e25, "#,##0", false, "1.5000e25"},
        {-1.5e25, "0;(0)", false, "-1.5000e25"},
        {1.23456e25, "0.00", false, "1.2346e25"},
        {1.00001e21, "0", false, "1.0000e21"},
        {9.99996e25, "0", false, "1.0000e26"},
        {1e-20, "0.00", false, "1.0000e-20"},
        {9e-16, "0.0000000000000000", false, "9.0000e-16"},
        {1e-15, "0.000000000000000", false, "0.000000000000001"},
        {1.5e25, nullptr, true, "1.5000e25"},
        {1e300, "0.00", true, "1.0000e300"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, DefaultPicture) {
    const Case cases[] = {
        {12.34, nullptr, false, "12.34"},
        {12.34, "", false, "12.34"},
        {5, nullptr, false, "5"},
        {0, nullptr, false, "0"},
        {-2.5, nullptr, false, "-2.5"},
        {0.1 + 0.2, nullptr, false, "0.30000000000000004"},
        {1.0 / 3, nullptr, false, "0.3333333333333333"},
        {123456789012.25, nullptr, true, "123456789012.25"},
        {9007199254740993.0, nullptr, false, "9007199254740992"},
        {18014398509481988.0, nullptr, false, "18014398509481988"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, RoundsHalfAwayFromZeroOnTheExactValue) {
    const Case cases[] = {
        {0.125, "0.00", false, "0.13"},  // exactly half: away from zero
        {-0.125, "0.00", false, "-0.13"},
        {2.5, "0", false, "3"},
        {-2.5, "0", false, "-3"},
        {0.5, "0", false, "1"},
        {0.5, "#", false, "1"},
        {0.375, "0.00", false, "0.38"},
        {1.005, "0.00", false, "1.00"},            // 1.00499999999999989...
        {2.675, "0.00", false, "2.67"},            // 2.67499999999999982...
        {1.015, "0.00", false, "1.01"},            // 1.01499999999999990...
        {0.045, "0.00", false, "0.04"},            // 0.04499999999999999833...
        {999.995, "#,##0.00", false, "1,000.00"},  // 999.99500000000000454... is above half
        {0.995, "0.00", false, "0.99"},            // 0.99499999999999999555...
        {99.5, "0", false, "100"},
        {-0.001, "0.00", false, "-0.00"},  // the sign of the value, not of the text
        {1234.5678, "0.0000000000000000000000", false, "1234.5678000000000338332029"},
        {0.1, "0.000000000000000000000000000000", false, "0.100000000000000005551115123126"},
    };
    ExpectFormats(cases);
}

TEST_F(NumberFormat, NonFiniteValuesShowTheField) {
    char out[8];
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(DOUBLETOSTRING(v, "0.00", out, sizeof(out), FALSE), 0);
        EXPECT_STREQ(out, "#######");
    }
}

TEST_F(NumberFormat, SeparatorsComeFromTheSettings) {
    UseSeparators(',', '.');
    const Case dotted[] = {
        {1234567.891, "#,##0.00", false, "1.234.567,89"},
        {1.5e25, "0", false, "1,5000e25"},
        {12345, "0.00E+00", false, "1,23E+04"},
    };
    ExpectFormats(dotted);
    UseSeparators('.', ' ');
    const Case spaced[] = {{1234567.891, "#,##0.00", false, "1 234 567.89"}};
    ExpectFormats(spaced);
}

// The text is exactly `length` characters: a buffer of length + 1 holds it, one
// byte less shows the "#" field, and nothing is written past the buffer.
TEST_F(NumberFormat, BufferOfExactlyTheNeededSizeAndOneLess) {
    struct SizeCase {
        double value;
        const char* picture;
        bool edit;
        const char* text;
    };
    const SizeCase cases[] = {
        {1234567.891, "#,##0.00", false, "1,234,567.89"},
        {-1234567.891, "#,##0.00;(#,##0.00)", false, "(1,234,567.89)"},
        {12345, "0.00E+00", false, "1.23E+04"},
        {1.5e25, "0", false, "1.5000e25"},  // the fallback layout too
        {-1.5e-25, "0", false, "-1.5000e-25"},
        {42, "0", false, "42"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const int length = static_cast<int>(std::strlen(c.text));
        char buffer[64];
        std::memset(buffer, '@', sizeof(buffer));
        EXPECT_EQ(DOUBLETOSTRING(c.value, c.picture, buffer, length + 1, c.edit), length);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[length + 1], '@');

        std::memset(buffer, '@', sizeof(buffer));
        EXPECT_EQ(DOUBLETOSTRING(c.value, c.picture, buffer, length, c.edit), 0);
        EXPECT_EQ(std::string(buffer), std::string(static_cast<size_t>(length - 1), '#'));
        EXPECT_EQ(buffer[length], '@');
    }
    // The case from the field's documentation: 12 characters into 10 bytes.
    char ten[10];
    EXPECT_EQ(DOUBLETOSTRING(1234567.891, "#,##0.00", ten, sizeof(ten), FALSE), 0);
    EXPECT_STREQ(ten, "#########");
}

TEST_F(NumberFormat, RefusesMissingOrTinyBuffers) {
    char out[4] = "abc";
    EXPECT_EQ(DOUBLETOSTRING(1, "0", nullptr, 10, FALSE), 0);
    EXPECT_EQ(DOUBLETOSTRING(1, "0", out, 1, FALSE), 0);
    EXPECT_EQ(DOUBLETOSTRING(1, "0", out, 0, FALSE), 0);
    EXPECT_EQ(DOUBLETOSTRING(1, "0", out, -5, FALSE), 0);
    EXPECT_STREQ(out, "abc");
}

// ---- Rounding property -----------------------------------------------------
// The exact decimal value of a double, as a digit string and the number of
// digits before the point, from std::to_chars at a precision that prints
// every binary digit (1074 places reach the smallest subnormal).
std::string ExactFixed(double magnitude) {
    static char text[1500];
    auto r = std::to_chars(text, text + sizeof(text), magnitude, std::chars_format::fixed, 1074);
    return std::string(text, r.ptr);
}

// Rounds the exact text of |value| to `places` fraction digits, half away
// from zero, with string arithmetic only.
std::string RoundedReference(double value, int places) {
    std::string exact = ExactFixed(std::fabs(value));
    size_t point = exact.find('.');
    std::string integer = exact.substr(0, point);
    std::string fraction = exact.substr(point + 1);
    std::string kept = integer + fraction.substr(0, static_cast<size_t>(places));
    bool up = fraction[static_cast<size_t>(places)] >= '5';
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i--)] = '0';
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    std::string text = kept.substr(0, kept.size() - static_cast<size_t>(places));
    if (places > 0) {
        text.push_back('.');
        text.append(kept, kept.size() - static_cast<size_t>(places));
    }
    std::string result(value < 0 ? 1 : 0, '-');
    result.append(text);
    return result;
}

TEST_F(NumberFormat, AgreesWithAnExactDecimalRounding) {
    const char* pictures[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> wide(-1e15, 1e15);
    std::uniform_int_distribution<int64_t> integers(-(int64_t{1} << 50), int64_t{1} << 50);
    std::uniform_int_distribution<int> shifts(1, 8);
    std::uniform_int_distribution<int> magnitudes(-6, 15);
    int failures = 0;
    for (int i = 0; i < 40000 && failures < 10; ++i) {
        double value;
        switch (i % 3) {
            case 0:
                value = wide(random);
                break;
            case 1:  // halves, quarters, eighths ...: exact ties at some places
                value = std::ldexp(static_cast<double>(integers(random) >> 20), -shifts(random));
                break;
            default:  // every magnitude from 1e-6 to 1e15
                value = wide(random) / 1e15 * std::pow(10.0, magnitudes(random));
                break;
        }
        int places = static_cast<int>(i % 5);
        char out[64];
        int length = DOUBLETOSTRING(value, pictures[places], out, sizeof(out), FALSE);
        std::string expected = RoundedReference(value, places);
        if (std::string(out) != expected || length != static_cast<int>(expected.size())) {
            ++failures;
            ADD_FAILURE() << "value " << ExactFixed(value).substr(0, 40) << " picture "
                          << pictures[places] << ": got \"" << out << "\", expected \"" << expected
                          << "\"";
        }
    }
}

// Every double shown with every significant digit reads back as itself.
TEST_F(NumberFormat, EverySignificantDigitReadsBackExactly) {
    std::mt19937_64 random(7);
    // 1e-15 up to 1e20: the magnitudes the picture layout shows.
    std::uniform_int_distribution<int> exponents(-15, 19);
    std::uniform_real_distribution<double> mantissas(1.0, 9.999);
    for (int i = 0; i < 20000; ++i) {
        double value = mantissas(random) * std::pow(10.0, exponents(random));
        if (i % 2) {
            value = -value;
        }
        char out[64];
        ASSERT_GT(DOUBLETOSTRING(value, nullptr, out, sizeof(out), FALSE), 0);
        ASSERT_EQ(STRINGTODOUBLE(out), value) << out;
        ASSERT_GT(DOUBLETOSTRING(value, nullptr, out, sizeof(out), TRUE), 0);
        ASSERT_EQ(STRINGTODOUBLE(out), value) << out;
    }
    // Seventeen significant digits in exponent layout hold any double.
    std::uniform_int_distribution<uint64_t> bits(0, 0x7FEFFFFFFFFFFFFFull);
    for (int i = 0; i < 20000; ++i) {
        double value;
        uint64_t b = bits(random);
        std::memcpy(&value, &b, sizeof(value));
        char out[64];
        ASSERT_GT(DOUBLETOSTRING(value, "0.0000000000000000E+000", out, sizeof(out), FALSE), 0);
        ASSERT_EQ(STRINGTODOUBLE(out), value) << out;
    }
}

}  // namespace
