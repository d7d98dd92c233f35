// Booleans and masked text.
//
// A boolean (class b) is stored in an integer of any integer type and shown
// as one of two texts chosen by its picture "true text;false text" (NULL or
// empty: "TRUE;FALSE"; a picture without ";" is shown for both values).
//
// Masked text (class m) is stored as the bare characters the user typed,
// the raw text, and shown merged into a mask of placeholders and literals:
//   @ an ASCII letter (filler " ")      # a digit (filler "_")
//   ! punctuation (filler "-")          & a letter or digit (filler " ")
//   * any printable ASCII character, the space included (filler " ")
//   \ makes the next mask character a literal
//   [ ... ] skipped (a colour group)    anything else: a literal
// The filler is shown for a placeholder once the raw text has run out.
#pragma once

#include "kvlb16/types.h"

// ISBOOLTRUE 297: 1 when the integer stored as `type` (W, l: 32-bit; b, h:
// 8-bit; i, s, u, w: 16-bit) is nonzero; 0 for any other type or NULL data.
BOOL ISBOOLTRUE(WORD type, LPCVOID data);
// SETBOOL 170: stores 1 or 0 in the type's width. 1 when stored; 0, nothing
// written, for any other type or NULL data.
BOOL SETBOOL(WORD type, LPVOID data, BOOL value);
// BOOLTOSTRING 222: the picture's true text for a nonzero value, its false
// text for zero, cut to size - 1 characters. Returns the characters written;
// 0 when out is NULL or size is not positive.
int BOOLTOSTRING(LONG value, LPCSTR picture, LPSTR out, int size);
// STRINGTOBOOL 12: 1 when `text` and the true text agree over the shorter
// of the two (so every prefix of the true text, the empty text included,
// and every text that starts with it is true; the comparison is
// case-sensitive), or when the picture has no ";". 0 for NULL text.
BOOL STRINGTOBOOL(LPCSTR picture, LPCSTR text);
// MASKTOSTRING 272: with `strip` 0, merges the raw text `source` into the
// mask; with `strip` 1, takes a display text apart into its raw text, the
// fillers of the placeholders it does not reach included. Writes at most
// size - 1 characters and the terminator and returns the count written.
// Taking apart stops at the first character that does not fit its
// placeholder and then returns the count written plus one. 0 for NULL
// source or out or a size that is not positive; a NULL or empty mask copies
// the source.
int MASKTOSTRING(LPCSTR source, LPCSTR mask, LPSTR out, int size, BOOL strip);
