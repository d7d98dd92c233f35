// The library's string helpers: texts kept in the library heap, two far
// string primitives, the field parser that every list-valued window text
// and property goes through, and the two debugging exports.
#pragma once

#include "win16/windef.h"

// ---- Texts in the library heap (name, ordinal) ----------------------------------
// All three make task-owned copies; NULL for a NULL text, a text longer than
// the heap's largest block, or no memory.
//
// HSTRDUP 187: a copy of `text`.
LPSTR HSTRDUP(LPCSTR text);
// HSTRCDUP 157: a text as long as `text` made only of `fill`.
LPSTR HSTRCDUP(LPCSTR text, char fill);
// HSTRDUP2 188: replaces the text in `*slot` (freed with HMFREE unless NULL)
// by a copy of `text` and returns the copy. `text` may point into the old
// text.
LPSTR HSTRDUP2(LPSTR FAR* slot, LPCSTR text);

// ---- Far string primitives (name, ordinal) ----------------------------------
// _FSTRNZCPY 106: copies `source` into `destination` of `size` bytes
// (terminator included). size 0 writes nothing; size > 0 copies at most
// size - 1 characters and a terminator; size < 0 copies the whole source.
// Returns the number of characters copied.
int _FSTRNZCPY(LPSTR destination, LPCSTR source, int size);
// _FSTRCINS 156: inserts `count` copies of `c` at `position`, moving the tail
// (terminator included) right. The caller guarantees room and
// 0 <= position <= length. Returns `text`.
LPSTR _FSTRCINS(LPSTR text, char c, int count, int position);

// ---- Field parser ------------------------------------------------------------
// Both return the one shared parse buffer (256 bytes), valid until the next
// call of either; results longer than 255 characters are cut there.
//
// STRINGPARSE 85: copies `source` up to the `stop` character or its end.
// A character equal to `special` is stored as `replacement` (nothing when
// replacement is 0); one equal to `escape` is dropped and the character
// after it stored as it is; `stop` ends the field. A 0 for stop, escape or
// special switches that test off. `next` (may be NULL) receives the
// position just past the stop character, or of the terminator when the
// source ran out.
LPSTR STRINGPARSE(LPCSTR source, char stop, char escape, char special, char replacement,
                  LPCSTR FAR* next);
// UNSTRINGPARSE 175: the inverse for one field: `replacement` becomes
// `special`, and `special` and `escape` get an `escape` in front.
LPSTR UNSTRINGPARSE(LPCSTR source, char escape, char special, char replacement);

// The library's own separators for list-valued window texts and item lists.
#define KV_FIELD_STOP ';'
#define KV_FIELD_ESCAPE '\\'
#define KV_FIELD_LINEBREAK '^'

// ---- Debugging (name, ordinal) ------------------------------------------------------
// _WRITEDEBUG 269: formats as wvsprintf does and passes the text (at most
// 255 characters, no line end added) to OutputDebugString.
void _WRITEDEBUG(LPCSTR format, ...);
// ASSERTFAILEDLINE 221: ends the calling application at once with
// "ABNORMAL PROGRAM TERMINATION". The arguments (ten bytes on the 16-bit
// stack) say what failed where; they are not examined.
[[noreturn]] void ASSERTFAILEDLINE(LPCSTR expression, LPCSTR file, WORD line);
