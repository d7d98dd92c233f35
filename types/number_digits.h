// Decimal digits of a double for the number layouts. Every routine here is
// exact: the digits are those of the double's binary value, rounded half
// away from zero where a routine rounds, never through printf.
#pragma once

#include "number_picture.h"

namespace kvlb16 {

// Every digit of `magnitude` (finite, not negative).
void ExactDigits(double magnitude, DecimalDigits* out);

// `magnitude` rounded half away from zero to `fraction` (>= 0) fraction
// digits.
void FixedDigits(double magnitude, int fraction, DecimalDigits* out);

// `magnitude` rounded half away from zero to `significant` (>= 1)
// significant digits.
void SignificantDigits(double magnitude, int significant, DecimalDigits* out);

// The fewest digits that read back as the same double; whole numbers of
// 2^53 and above keep every digit of their integer part instead.
void ShortestDigits(double magnitude, DecimalDigits* out);

}  // namespace kvlb16
