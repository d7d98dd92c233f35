// Keystroke editing of typed text.
//
// A control that edits a typed value keeps it as its edit text (the edit
// form of FORMATDATA: for numbers plain digits, an optional leading "-" and
// the decimal separator; for dates and times the effective picture; for
// masks the mask display) and hands every typed character and every delete
// request to the editor of the value's class. The editor decides whether the
// key is acceptable, changes the text in place and says how far the caret
// moves and how much text to redraw.
//
// Results of a character editor:
//   refused (TRUE) or accepted (FALSE); a refused key changes nothing and
//     the control beeps;
//   caret advance: places the caret moves right (0 when refused);
//   redraw extent: characters from the caret that changed (0 when refused;
//     KV_REDRAW_ALL means the whole text).
// Results of a delete editor, the delete codes KV_DEL_*.
//
// Conventions of every editor:
//   - The caret is a 0-based index into the text; the caret stands before
//     that character. A caret beyond the text is taken as the end of the
//     text; a negative caret refuses the key (delete code 0). The advance
//     is counted from the position the editor used and never takes the
//     caret past the end of the changed text.
//   - The exports assume the room the controls give: the text, its
//     terminator and one character more, since no key lengthens a well-formed
//     text by more than one character (booleans: the boolean picture's length
//     plus one). A key whose result would not fit is refused and the text is
//     left as it was. The controls pass their real buffer size to the
//     library-internal variants (types/edit_text.h).
//   - A NULL text refuses every key. advance and extent may be NULL.
//   - The decimal separator is the one of INTLINFO at the time of the call.
#pragma once

#include "win16/windef.h"

// "Redraw the whole text", as a redraw extent.
#define KV_REDRAW_ALL 1000

// Delete codes of the delete editors (DELETECHAR turns them into its result).
#define KV_DEL_REFUSED 0  // nothing changed; DELETECHAR beeps
#define KV_DEL_REMOVE 1   // remove the character at the caret (the rest moves left)
#define KV_DEL_PASS 2     // the editor changed the text itself; the caret passes the character
#define KV_DEL_DONE 3     // the editor changed the text itself; nothing more

// ---- Exports (name, ordinal) ------------------------------------------------
// HANDLECHAR 190: the character editor of the class (low byte of `cls`; the
// type is not used): a, d, k, t dates and times; b booleans (advance 0,
// extent KV_REDRAW_ALL); c, n numbers; h the text's first character becomes
// the key (advance 0, extent 1); i scientific numbers; m masks; z the ATM
// editor. Class s and any other letter refuse without touching the text:
// the control edits plain text itself.
BOOL HANDLECHAR(WORD cls, WORD type, LPSTR text, LPCSTR picture, int caret, char typed,
                int FAR* advance, int FAR* extent);
// DELETECHAR 162: deletes at the caret with the delete editor of the class:
// dates and times through HANDLEDATETIMECHAR with a space; c, n, i, m, z
// their delete editors; h makes the first character a space; s removes the
// character at the caret; any other class changes nothing. A refused delete
// beeps (MessageBeep(0)). Returns 1 when the caret should pass the
// character (KV_DEL_PASS), else 0.
int DELETECHAR(WORD cls, WORD type, LPSTR text, LPCSTR picture, int caret);

// HANDLENUMBERCHAR 310: digits, "-", the decimal separator and space (a
// delete) for an edit-form number. Digits overwrite digits and are added at
// the end within the picture's integer and fraction digit counts ("*": no
// limit); the decimal separator jumps into the fraction part, clearing the
// integer digits right of the caret.
BOOL HANDLENUMBERCHAR(LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                      int FAR* extent);
// DELETENUMBERCHAR 10: a delete code. The separator is kept (KV_DEL_PASS);
// a digit the picture requires becomes "0" (KV_DEL_PASS); others are
// removed (KV_DEL_REMOVE); at the end KV_DEL_REFUSED.
int DELETENUMBERCHAR(LPSTR text, LPCSTR picture, int caret);
// HANDLESCIENTIFICCHAR 311: digits, space, the decimal separator, one
// exponent letter (d, D, e, E) and the signs of the number and of the
// exponent. The picture is not used.
BOOL HANDLESCIENTIFICCHAR(LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                          int FAR* extent);
// DELETESCIENTIFICCHAR 314: KV_DEL_PASS on an exponent letter followed by
// its sign (the letter stays), else KV_DEL_REMOVE. The picture is not used.
int DELETESCIENTIFICCHAR(LPSTR text, LPCSTR picture, int caret);
// HANDLEATMCHAR 155: the cash-machine editor. Digits enter at the caret and
// the decimal separator stays in place, so digits typed at the end shift
// left across it ("0.00", then 1, 2, 3: "0.01", "0.12", "1.23"). "-" adds a
// leading minus, "+" removes it, "." changes nothing.
BOOL HANDLEATMCHAR(LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                   int FAR* extent);
// DELETEATMCHAR 304: removes the digit at the caret and lays the digits out
// again with the picture's fraction digits after the separator and a
// leading "0" when the integer part would be empty ("1.23" at 3: "0.12").
int DELETEATMCHAR(LPSTR text, LPCSTR picture, int caret);

// HANDLEDATETIMECHAR 159: digits overwrite the digits of the fields,
// separators jump to the next field, a digit typed on a separator goes into
// the next field, one-letter fields (d, m, h) grow to two digits and shrink
// back with space, and the morning/afternoon mark takes "a" or "p". The
// text follows the effective picture of `picture` for the two flags.
BOOL HANDLEDATETIMECHAR(LPSTR text, LPCSTR picture, BOOL has_date, BOOL has_time, int caret,
                        char typed, int FAR* advance, int FAR* extent);
// HANDLEMASKCHAR 13: writes the key into the next placeholder of the mask
// that takes it, jumping over literals; a literal typed at its place passes
// it. The text keeps its length.
BOOL HANDLEMASKCHAR(LPSTR text, LPCSTR mask, int caret, char typed, int FAR* advance,
                    int FAR* extent);
// DELETEMASKCHAR 137: a placeholder at the caret shows its filler again
// (KV_DEL_PASS); a literal is passed (KV_DEL_PASS); past the mask
// KV_DEL_REFUSED.
int DELETEMASKCHAR(LPSTR text, LPCSTR mask, int caret);
// HANDLEBOOLCHAR 298: the first letter of the true or false text (any case)
// sets the value, space toggles it, any other key changes nothing; the text
// becomes BOOLTOSTRING of the value. Refused only for a NULL text.
BOOL HANDLEBOOLCHAR(LPSTR text, LPCSTR picture, char typed);

// SETOVERWRITEMODE 4: sets the library-wide overwrite mode (shared by every
// control of every task; 0 at start, insert mode) and returns the previous
// mode. The mode is kept as 0 or 1.
BOOL SETOVERWRITEMODE(BOOL on);
// GETOVERWRITEMODE 132: the overwrite mode.
BOOL GETOVERWRITEMODE();
