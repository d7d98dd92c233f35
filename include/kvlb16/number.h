// Numbers: conversions between the stored integer and real types, a double,
// and text under a number picture.
//
// Picture language
// ----------------
// A picture is a positive section, optionally followed by ";" and a
// negative section. A negative value is shown with the negative section and
// no minus of its own; without a ";" the positive section is used and a "-"
// goes in front. NULL or "" means "*0.*" (every significant digit). A
// section that opens with "[...]" has that colour group skipped.
//
//   integer part   "#" a digit where the number has one, "0" a digit or a
//                  padding zero, "*" a digit position; "," anywhere turns on
//                  grouping with the INTLINFO thousands separator; anything
//                  else is a literal ("$#,##0" shows 1234568 as $1,234,568).
//   fraction part  from "." (shown as the INTLINFO decimal separator):
//                  "#", "0" as above, "*" every significant digit; the point
//                  is left out when nothing follows it. After the first
//                  literal only literals belong to it.
//   exponent part  whatever follows a fraction literal and starts with a
//                  placeholder, "+" or "," ("0.00E+00": the E is a fraction
//                  literal, "+00" the exponent), or a d/D/e/E that ends the
//                  integer part ("0E00"). "+" shows the exponent's sign even
//                  when positive. The integer part then holds exactly as many
//                  digits as it has "#" and "0".
//
// Values above 1e20 or below 1e-15 in magnitude under a picture without an
// exponent part are shown as "1.5000e25": five significant digits and the
// exponent. A text that does not fit its buffer is shown as a field of "#"
// and reported as 0. Rounding is half away from zero on the value's exact
// binary value; no digits are lost below 17 significant digits.
//
// The edit form (the text a user edits) has no literals and no grouping, a
// leading "-" for every negative value, no padding zeros in the integer
// part, and no exponent: an exponent picture shows every significant digit
// there, so editing never loses digits the display hid.
#pragma once

#include "win16/windef.h"

// ---- Exports (name, ordinal) ------------------------------------------------
// NUMTODOUBLE 103: the stored value of `type` (b, h, i, s, u, w, l, W, f, d)
// as a double; 0.0 for NULL data or another type.
double NUMTODOUBLE(LPCVOID data, WORD type);
// DOUBLETONUM 104: stores `value` as `type`. Integer types take the value
// truncated toward zero, low bits only (300 as b is 44); a value above
// 4,294,967,295, below -2,147,483,647 or not a number stores 0. f rounds to
// single precision, d stores the value as it is. 0, nothing stored, for NULL
// data or a type outside the list.
BOOL DOUBLETONUM(LPVOID data, WORD type, double value);
// STRINGTODOUBLE 262: reads the digits, the INTLINFO decimal separator, "-"
// and an exponent letter (d, D, e, E) out of `text`, ignoring every other
// character ("$1,234.50-" is 1234.5, "(12)" is 12), up to the first kept
// character that does not fit a number ("1-2" is 1). Unreadable text and
// NULL are 0.0; a magnitude beyond the double range is an infinity.
double STRINGTODOUBLE(LPCSTR text);
// DOUBLETOSTRING 223: `value` under `picture` into out (at most size bytes
// with the terminator). Returns the text's length; 0 for NULL out, size < 2,
// and a text that did not fit or a value that is not finite (out then holds
// size - 1 "#").
int DOUBLETOSTRING(double value, LPCSTR picture, LPSTR out, int size, BOOL edit_form);
// DOUBLETODATA 280: stores a minimum, maximum or step kept as one double:
// classes c and n through DOUBLETONUM; classes a, d and t take the double as
// a day number with the day's fraction (days since 1899-12-30). 0, nothing
// stored, for NULL pointers, other classes, a type DOUBLETONUM refuses and a
// date the type cannot hold.
BOOL DOUBLETODATA(const double FAR* value, LPVOID data, WORD cls, WORD type);
// DATATODOUBLE 281: the inverse of DOUBLETODATA; a time (class t) gives the
// day's fraction alone. 0, nothing written, for NULL pointers, classes
// other than a, c, d, n, t, a type the class does not store, and a stored
// date or time that cannot be read.
BOOL DATATODOUBLE(double FAR* value, LPCVOID data, WORD cls, WORD type);
