// Colours in format strings.
//
// A format may carry a colour in square brackets in its first section
// (before the first ";") and another in its second: "[Red]#,##0;[Blue]-#,##0".
// The controls take the groups out once, when they receive their format,
// and give the two colours their own meaning (ordinary and negative values,
// a background, a button's transparent colour).
//
// A colour is either up to three decimal numbers for red, green and blue,
// separated by anything that is not a digit ("255,128,0"; missing ones are
// 0, each taken modulo 256), or a name, recognised by its first letter and
// the length of its run of letters only ("Dark" is as good as any
// four-letter d word; "Rose" is no colour):
//   3 letters: r Red
//   4 letters: b Blue, c Cyan, d dark cyan (0, 128, 128), g Gray
//   5 letters: b Black, d DkRed, g Green, l LGray, o Olive, w White
//   6 letters: d DkBlue, p Purple, y Yellow
//   7 letters: d DkGreen, m Magenta
#pragma once

#include "win16/windef.h"

// GETFORMATCOLORS 306: takes every colour group out of `format` (changed in
// place, never longer than before). A recognised group in the first section
// sets *first; bit 0 of the result says whether the last group there was
// recognised. With `second` not NULL, a recognised group in the second
// section sets *second and sets bit 1. Groups in later sections, and in the
// second section when `second` is NULL, are removed unread. A "\" before ";"
// or "[" is dropped and the character then counts as it would without it.
// A group is read from its first 127 characters at most; the rest of it is
// still removed. A "[" with no "]" after it removes the rest of the format.
// 0, and nothing changes, for a NULL format or a NULL first.
int GETFORMATCOLORS(COLORREF FAR* first, COLORREF FAR* second, LPSTR format);

// STRINGTOCOLOR 86: reads one colour (a leading "[" is skipped). 1 with the
// colour written to *color; 0, and *color untouched, for a text that is no
// colour or a NULL argument.
BOOL STRINGTOCOLOR(LPCSTR text, COLORREF FAR* color);
