// The number picture engine shared by numbers and money: the picture parser
// (one section of a picture into a NumberPicture), the decimal digit record
// the converters produce, and the picture layout that turns digits into
// text.
//
// Picture language, in short (the public comment in kvlb16/number.h has the
// full rules): a positive section, optionally ";" and a negative section; a
// leading "[...]" colour group is skipped; the integer part with "#" "0" "*"
// digit positions, "," for grouping and literals; the fraction part from
// "."; an exponent part after the first placeholder, "+" or "," that follows
// a fraction literal, or from a d/D/e/E that ends the integer part.
#pragma once

#include <cstdint>

#include "win16/windef.h"

namespace kvlb16 {

// A digit limit lifted by "*".
inline constexpr int kUnlimited = -1;

// The flags of a NumberPicture.
inline constexpr uint8_t kPicGrouping = 0x01;      // "," in the integer part
inline constexpr uint8_t kPicMinus = 0x02;         // a "-" is shown left of the number
inline constexpr uint8_t kPicExponent = 0x04;      // the exponent part is not empty
inline constexpr uint8_t kPicExponentSign = 0x08;  // "+": the exponent's sign always shows
inline constexpr uint8_t kPicNegativeExp = 0x10;   // the exponent being shown is negative
// Set by the parser for the common shape that the layout writes in one pass:
// literals only ahead of the integer part's first position, no fraction
// literal, no exponent part ("$#,##0.00", "0.000", "#,##0").
inline constexpr uint8_t kPicPlain = 0x20;

// One parsed section. Counts are ints rather than the bytes they once were,
// so a long picture cannot wrap a count into a wrong layout.
struct NumberPicture {
    const char* section;  // first character of the integer part (past a colour group)
    int section_length;   // characters of the integer, fraction and exponent parts
    int int_length;       // characters of the integer part
    int int_positions;    // "#", "0", "*" (edit form: only the first "0" counts)
    int int_required;     // "0" (edit form: at most the first one)
    int int_exp_digits;   // "#" and "0", for the exponent layout; kUnlimited after "*"
    int int_literals;     // characters other than placeholders and ","
    int int_lead;         // characters ahead of the integer part's first position
    int frac_length;      // characters of the fraction part, the "." included; 0: none
    int frac_positions;   // "#", "0", "*"
    int frac_required;    // "0"
    int frac_limit;       // "#" and "0": the fraction digits shown; kUnlimited after "*"
    int frac_literals;    // literals plus one for the "."; 0 without a fraction part
    int exp_length;       // characters of the exponent part; 0: no exponent
    int exp_positions;    // "#", "0", "*"
    int exp_required;     // "0"
    int exp_limit;        // "#" and "0"; kUnlimited after "*"
    int exp_literals;     // characters other than placeholders and "+"
    uint8_t flags;        // kPic* bits
};

// Chooses the section for a value of the given sign and parses it. NULL or
// an empty picture means "*0.*". A negative value gets kPicMinus when the
// picture has no negative section, and always in edit form.
void ParseNumberPicture(LPCSTR picture, bool negative, bool edit_form, NumberPicture* out);

// The number of integer digits the exponent layout puts before the point.
int ExponentLayoutDigits(const NumberPicture& pic);

// Every digit a double can need: 767 significant digits at most, and an
// integer part of at most 309.
inline constexpr int kMaxDigits = 800;

// A non-negative decimal number: value = 0.d1 d2 d3 ... x 10^point.
struct DecimalDigits {
    int count;                // digits held; 0 for zero
    int point;                // decimal point position; 0 or negative below 0.1
    char digits[kMaxDigits];  // '0'..'9', the first one nonzero, no trailing zeros
};

// Drops trailing zeros (and reduces a number without a nonzero digit to
// zero).
void TrimDigits(DecimalDigits* d);

// Rounds half up on the digit at index `keep` (the first one dropped), so
// that `keep` digits remain at most; a carry out of the first digit adds a
// leading 1. keep <= -1 rounds to zero; the digits must be exact for the
// result to be rounded half away from zero.
void RoundDigits(DecimalDigits* d, int keep);

// Lays `digits` out under `pic` into out[0..size). The exponent part is
// used when the picture's kPicExponent flag is set: `digits.point` is then
// the count of digits before the point and `exponent` the power of ten to
// show. Returns the length of the text, or fills out with size - 1 "#" and
// returns 0 when the text does not fit. size must be at least 2.
int LayoutNumber(const NumberPicture& pic, const DecimalDigits& digits, int exponent,
                 bool edit_form, LPSTR out, int size);

// Fills out with size - 1 "#" and a terminator: the text of a number that
// does not fit. Returns 0.
int OverflowField(LPSTR out, int size);

}  // namespace kvlb16
