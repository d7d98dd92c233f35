// Decimal digits of a double (see number_digits.h).
//
// Most pictures show at most 18 fraction digits of a value below 1e20; for
// those FixedDigits works in 128-bit integers: with value = m * 2^e,
// value * 10^f = m * 10^f * 2^e is exact in 128 bits, and the shift that
// applies 2^e rounds on its remainder, so the result is the exactly rounded
// one. Everything else goes through the exact expansion that std::to_chars
// gives at a precision large enough to print every binary digit, and is
// rounded on those exact digits.
#include "number_digits.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace kvlb16 {

namespace {

using uint128 = unsigned __int128;

constexpr uint64_t kPow10[] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};
static_assert(std::size(kPow10) == 20);

// The largest fraction the 128-bit path takes: m < 2^53 and 10^18 < 2^60 keep
// m * 10^f below 2^113, and a value up to 1e20 (< 2^67) times 10^18 below
// 2^127.
constexpr int kFastFractionDigits = 18;
constexpr double kFastLimit = 1e20;

// A finite positive double as m * 2^e with m < 2^53.
struct BinaryValue {
    uint64_t mantissa;
    int exponent;
};

BinaryValue Decompose(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return {fraction, -1074};  // subnormal
    }
    return {fraction | (uint64_t{1} << 52), biased - 1075};
}

// Writes the decimal digits of q (q > 0) into out->digits; returns their count.
int WriteInteger(uint128 q, char* digits) {
    if ((q >> 64) == 0) {
        return static_cast<int>(std::to_chars(digits, digits + 20, static_cast<uint64_t>(q)).ptr -
                                digits);
    }
    // q < 2^127, so q / 10^19 < 2^64.
    uint64_t high = static_cast<uint64_t>(q / kPow10[19]);
    uint64_t low = static_cast<uint64_t>(q % kPow10[19]);
    int n = static_cast<int>(std::to_chars(digits, digits + 20, high).ptr - digits);
    char tail[20];
    int t = static_cast<int>(std::to_chars(tail, tail + 20, low).ptr - tail);
    std::memset(digits + n, '0', static_cast<size_t>(19 - t));
    std::memcpy(digits + n + 19 - t, tail, static_cast<size_t>(t));
    return n + 19;
}

void SetZero(DecimalDigits* out) {
    out->count = 0;
    out->point = 0;
}

// Reads the digits of a fixed or scientific text from std::to_chars
// ("123.456", "0.00012", "1.25e-07") into `out`.
void ReadCharsDigits(const char* text, const char* end, DecimalDigits* out) {
    int count = 0;
    int int_digits = 0;  // digits before the point, leading zeros included
    bool seen_point = false;
    bool leading = true;
    int leading_zeros = 0;  // zeros before the first nonzero digit
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        char c = *p;
        if (c == '.') {
            seen_point = true;
            continue;
        }
        if (!seen_point) {
            ++int_digits;
        }
        if (leading && c == '0') {
            ++leading_zeros;
            continue;
        }
        leading = false;
        if (count < kMaxDigits) {
            out->digits[count++] = c;
        }
    }
    int exponent = 0;
    if (p < end && *p == 'e') {
        ++p;
        bool negative = *p == '-';
        if (*p == '-' || *p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
        if (negative) {
            exponent = -exponent;
        }
    }
    out->count = count;
    out->point = int_digits - leading_zeros + exponent;
    TrimDigits(out);
}

}  // namespace

void ExactDigits(double magnitude, DecimalDigits* out) {
    if (magnitude == 0.0) {
        SetZero(out);
        return;
    }
    BinaryValue b = Decompose(magnitude);
    int lowest_bit = b.exponent + std::countr_zero(b.mantissa);
    int precision = lowest_bit < 0 ? -lowest_bit : 0;
    // 309 integer digits, the point and 1074 fraction digits at most.
    char text[1400];
    auto result =
        std::to_chars(text, text + sizeof(text), magnitude, std::chars_format::fixed, precision);
    ReadCharsDigits(text, result.ptr, out);
}

void FixedDigits(double magnitude, int fraction, DecimalDigits* out) {
    if (magnitude == 0.0) {
        SetZero(out);
        return;
    }
    if (fraction > kFastFractionDigits || magnitude > kFastLimit) {
        ExactDigits(magnitude, out);
        RoundDigits(out, out->point + fraction);
        return;
    }
    BinaryValue b = Decompose(magnitude);
    uint128 q;
    if (b.exponent >= 0) {
        q = (uint128{b.mantissa} << b.exponent) * kPow10[fraction];
    } else {
        int shift = -b.exponent;
        uint128 scaled = uint128{b.mantissa} * kPow10[fraction];
        if (shift >= 128) {
            q = 0;  // below half a unit of the last place: scaled < 2^113
        } else {
            q = scaled >> shift;
            uint128 rest = scaled - (q << shift);
            // Half up on the magnitude is half away from zero on the value.
            if (rest >= (uint128{1} << (shift - 1))) {
                ++q;
            }
        }
    }
    if (q == 0) {
        SetZero(out);
        return;
    }
    out->count = WriteInteger(q, out->digits);
    out->point = out->count - fraction;
    TrimDigits(out);
}

void SignificantDigits(double magnitude, int significant, DecimalDigits* out) {
    ExactDigits(magnitude, out);
    RoundDigits(out, significant);
}

void ShortestDigits(double magnitude, DecimalDigits* out) {
    if (magnitude == 0.0) {
        SetZero(out);
        return;
    }
    if (magnitude >= 9007199254740992.0) {  // 2^53: every such double is whole
        ExactDigits(magnitude, out);
        return;
    }
    char text[32];
    auto result =
        std::to_chars(text, text + sizeof(text), magnitude, std::chars_format::scientific);
    ReadCharsDigits(text, result.ptr, out);
}

}  // namespace kvlb16
