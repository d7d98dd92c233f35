// Money: exact amounts in a signed 64-bit count of ten-thousandths of the
// currency unit (the MONEY record of kvlb16/types.h, high half first), read
// from text and shown under the number pictures of kvlb16/number.h. No
// amount ever passes through a double.
#pragma once

#include "kvlb16/types.h"

// ---- Exports (name, ordinal) ------------------------------------------------
// MONEYTOSTRING 185: the amount under `picture` (NULL or "" is "*0.*"), with
// the section for its sign and the fraction shown to the picture's fraction
// digits (at most four; "*" means four), rounded half away from zero.
// `negative` (may be NULL) receives 1 for a negative amount. Returns the
// text's length; 0 for NULL value or out, size < 2, and a text that did not
// fit (out then holds size - 1 "#").
int MONEYTOSTRING(LPCMONEY value, LPCSTR picture, LPSTR out, int size, int FAR* negative,
                  BOOL edit_form);
// STRINGTOMONEY 288: reads an amount: digits, the INTLINFO decimal separator
// before the fraction, and a "-" anywhere for a negative amount; every other
// character is ignored ("$1,234.5 CR-" is -1234.5). Fraction digits past
// the fourth are dropped without rounding; at most 15 integer digits are
// read. An amount beyond the representable range is stored as the largest
// (or, negative, the smallest) amount. NULL or "" stores 0; NULL value
// does nothing.
void STRINGTOMONEY(LPMONEY value, LPCSTR text);
// INVERTMONEY 163: negates in place an 8-byte two's-complement integer held
// least significant byte first (the working form, not the stored MONEY
// layout: swap a stored value's halves around the call).
void INVERTMONEY(LPVOID value);
