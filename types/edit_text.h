// Library-internal pieces of the keystroke editors: the working copy an
// editor changes, the result of one key, and the variants of every editor
// that take the caller's buffer size (the controls know it; the exports in
// kvlb16/editing.h assume the documented room).
//
// Every editor works on an EditText, a copy of the caller's text. Only an
// accepted key whose result fits the caller's room is written back, so a
// key refused halfway (the number editor first drops a "-" at the caret) or
// a result that would not fit leaves the caller's text exactly as it was.
#pragma once

#include <string>

#include "kvlb16/editing.h"

namespace kvlb16 {

// ASCII character classes of the editors.
constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Printable, neither letter nor digit nor space.
constexpr bool IsAsciiPunct(char c) {
    return c > ' ' && c <= '~' && !IsAsciiLetter(c) && !IsAsciiDigit(c);
}

// The text being edited.
class EditText {
public:
    // Takes a copy of `text`, which must be terminated within `room` bytes.
    // False (nothing to edit) for NULL, a room below 1 or no terminator.
    bool Load(LPCSTR text, int room);
    // Writes the text back with its terminator; false, nothing written, when
    // it needs more than `room` bytes.
    bool Store(LPSTR text, int room) const;

    int length() const { return static_cast<int>(text_.size()); }
    // The character at `i`; 0 at or beyond the end and before the start, so
    // an editor never reads outside the text.
    char at(int i) const { return i >= 0 && i < length() ? text_[static_cast<size_t>(i)] : '\0'; }
    // The first index of `c`, or -1.
    int Find(char c) const;
    bool Contains(char c) const { return Find(c) >= 0; }

    // Changes; indices outside the text are ignored (Insert: 0..length).
    void Set(int i, char c);
    void Insert(int i, char c);
    void Remove(int i);
    void Assign(const char* text) { text_ = text; }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// The outcome of one key in a character editor.
struct KeyResult {
    bool refused;  // true: the text is not written back, advance and extent are 0
    int advance;   // places the caret moves right
    int extent;    // characters from the caret that changed; KV_REDRAW_ALL: the whole text
};
inline constexpr KeyResult kRefused = {true, 0, 0};
inline constexpr KeyResult Accepted(int advance, int extent) {
    return {false, advance, extent};
}

// ---- The editors on a working copy ------------------------------------------
// `caret` is within 0..text.length() here. Character editors return their
// KeyResult; delete editors their delete code and make their own changes
// (KV_DEL_REMOVE is left to the caller).
KeyResult NumberKey(EditText& text, LPCSTR picture, int caret, char typed);
int NumberDelete(EditText& text, LPCSTR picture, int caret);
KeyResult ScientificKey(EditText& text, int caret, char typed);
int ScientificDelete(const EditText& text, int caret);
KeyResult AtmKey(EditText& text, LPCSTR picture, int caret, char typed);
int AtmDelete(EditText& text, LPCSTR picture, int caret);
KeyResult DateTimeKey(EditText& text, LPCSTR picture, bool has_date, bool has_time, int caret,
                      char typed);
KeyResult MaskKey(EditText& text, LPCSTR mask, int caret, char typed);
int MaskDelete(EditText& text, LPCSTR mask, int caret);
KeyResult BoolKey(EditText& text, LPCSTR picture, char typed);

// Runs a character editor on `text` (room bytes) and writes the outputs:
// the caret clamped to the text (negative: refused), the text written back
// only when accepted and fitting, the advance kept inside the new text.
template <typename Editor>
BOOL RunKey(LPSTR text, int room, int caret, int* advance, int* extent, Editor editor);
// Runs a delete editor the same way; returns the delete code (0 when the
// result does not fit).
template <typename Editor>
int RunDelete(LPSTR text, int room, int caret, Editor editor);

// ---- Variants with the caller's buffer size ---------------------------------
// The same arguments and results as the exports, with `room` the size of
// the text buffer in bytes, terminator included.
BOOL HandleChar(WORD cls, LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                int* extent);
int DeleteChar(WORD cls, LPSTR text, int room, LPCSTR picture, int caret);
BOOL HandleNumberChar(LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                      int* extent);
int DeleteNumberChar(LPSTR text, int room, LPCSTR picture, int caret);
BOOL HandleScientificChar(LPSTR text, int room, int caret, char typed, int* advance, int* extent);
int DeleteScientificChar(LPSTR text, int room, int caret);
BOOL HandleAtmChar(LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                   int* extent);
int DeleteAtmChar(LPSTR text, int room, LPCSTR picture, int caret);
BOOL HandleDateTimeChar(LPSTR text, int room, LPCSTR picture, bool has_date, bool has_time,
                        int caret, char typed, int* advance, int* extent);
BOOL HandleMaskChar(LPSTR text, int room, LPCSTR mask, int caret, char typed, int* advance,
                    int* extent);
int DeleteMaskChar(LPSTR text, int room, LPCSTR mask, int caret);
BOOL HandleBoolChar(LPSTR text, int room, LPCSTR picture, char typed);

// The room the exports assume: the text, its terminator and one character.
int DocumentedRoom(LPCSTR text);
// The room HANDLEBOOLCHAR assumes: the boolean picture's length plus one
// (and never less than the text already holds).
int DocumentedBoolRoom(LPCSTR text, LPCSTR picture);

// ---- Template definitions ---------------------------------------------------

template <typename Editor>
BOOL RunKey(LPSTR text, int room, int caret, int* advance, int* extent, Editor editor) {
    KeyResult r = kRefused;
    EditText work;
    if (caret >= 0 && work.Load(text, room)) {
        const int at = caret < work.length() ? caret : work.length();
        r = editor(work, at);
        if (!r.refused && !work.Store(text, room)) {
            r = kRefused;
        }
        if (!r.refused) {
            // The caret stays inside the changed text whatever the editor
            // computed (a key can shorten the text under a caret at its end).
            const int most = work.length() - at;
            if (r.advance > most) {
                r.advance = most;
            }
            if (r.advance < -at) {
                r.advance = -at;
            }
        }
    }
    if (advance != nullptr) {
        *advance = r.advance;
    }
    if (extent != nullptr) {
        *extent = r.extent;
    }
    return r.refused ? TRUE : FALSE;
}

template <typename Editor>
int RunDelete(LPSTR text, int room, int caret, Editor editor) {
    EditText work;
    if (caret < 0 || !work.Load(text, room)) {
        return KV_DEL_REFUSED;
    }
    const int at = caret < work.length() ? caret : work.length();
    int code = editor(work, at);
    if (code != KV_DEL_REFUSED && !work.Store(text, room)) {
        code = KV_DEL_REFUSED;
    }
    return code;
}

}  // namespace kvlb16
