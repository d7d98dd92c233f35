// HANDLECHAR and DELETECHAR: the keystroke editor of each data class, one
// row per class letter; and the library-wide overwrite mode.
#include <iterator>

#include "edit_text.h"
#include "win16/user.h"

namespace kvlb16 {

namespace {

// ---- The rows' editors --------------------------------------------------------
// A character editor and a delete editor per class, on the working copy.
using CharEditor = KeyResult (*)(EditText& text, LPCSTR picture, int caret, char typed);
using DeleteEditor = int (*)(EditText& text, LPCSTR picture, int caret);

// Dates and times: the delete is the editor with a space, its outcome
// turned into a delete code.
template <bool kDate, bool kTime>
KeyResult DateTimeChar(EditText& text, LPCSTR picture, int caret, char typed) {
    return DateTimeKey(text, picture, kDate, kTime, caret, typed);
}
template <bool kDate, bool kTime>
int DateTimeDelete(EditText& text, LPCSTR picture, int caret) {
    const KeyResult r = DateTimeKey(text, picture, kDate, kTime, caret, ' ');
    if (r.refused) {
        return KV_DEL_REFUSED;
    }
    return r.advance == 0 ? KV_DEL_DONE : KV_DEL_PASS;
}

KeyResult BoolChar(EditText& text, LPCSTR picture, int, char typed) {
    const KeyResult r = BoolKey(text, picture, typed);
    return r.refused ? r : Accepted(0, KV_REDRAW_ALL);
}

// One character: the text's first character is the value.
KeyResult CharChar(EditText& text, LPCSTR, int, char typed) {
    if (text.length() == 0) {
        text.Insert(0, typed);
    } else {
        text.Set(0, typed);
    }
    return Accepted(0, 1);
}
int CharDelete(EditText& text, LPCSTR, int) {
    if (text.length() == 0) {
        text.Insert(0, ' ');
    } else {
        text.Set(0, ' ');
    }
    return KV_DEL_DONE;
}

KeyResult NumberChar(EditText& text, LPCSTR picture, int caret, char typed) {
    return NumberKey(text, picture, caret, typed);
}
KeyResult ScientificChar(EditText& text, LPCSTR, int caret, char typed) {
    return ScientificKey(text, caret, typed);
}
int ScientificDeleteRow(EditText& text, LPCSTR, int caret) {
    return ScientificDelete(text, caret);
}
KeyResult AtmChar(EditText& text, LPCSTR picture, int caret, char typed) {
    return AtmKey(text, picture, caret, typed);
}
KeyResult MaskChar(EditText& text, LPCSTR picture, int caret, char typed) {
    return MaskKey(text, picture, caret, typed);
}

// Plain text is edited by the control itself.
KeyResult RefuseChar(EditText&, LPCSTR, int, char) {
    return kRefused;
}
int RemoveDelete(EditText&, LPCSTR, int) {
    return KV_DEL_REMOVE;
}
int NothingDelete(EditText&, LPCSTR, int) {
    return KV_DEL_DONE;
}

struct ClassEditors {
    char letter;          // the data class
    CharEditor key;       // HANDLECHAR's editor
    DeleteEditor remove;  // DELETECHAR's editor
};

constexpr ClassEditors kClassEditors[] = {
    {'a', DateTimeChar<true, true>, DateTimeDelete<true, true>},
    {'b', BoolChar, NothingDelete},
    {'c', NumberChar, NumberDelete},
    {'d', DateTimeChar<true, false>, DateTimeDelete<true, false>},
    {'h', CharChar, CharDelete},
    {'i', ScientificChar, ScientificDeleteRow},
    {'k', DateTimeChar<true, true>, DateTimeDelete<true, true>},
    {'m', MaskChar, MaskDelete},
    {'n', NumberChar, NumberDelete},
    {'s', RefuseChar, RemoveDelete},
    {'t', DateTimeChar<false, true>, DateTimeDelete<false, true>},
    {'z', AtmChar, AtmDelete},
};
static_assert(std::size(kClassEditors) == 12, "one row per data class");

// Letters that are no class: nothing is edited, a delete changes nothing.
constexpr ClassEditors kNoClass = {'\0', RefuseChar, NothingDelete};

const ClassEditors& EditorsOf(WORD cls) {
    const char letter = static_cast<char>(cls & 0xFF);
    for (const ClassEditors& row : kClassEditors) {
        if (row.letter == letter) {
            return row;
        }
    }
    return kNoClass;
}

// The class h text is replaced wherever the caret is, and a boolean's text
// as a whole, so their rows take any caret; the other editors need one.
bool IgnoresCaret(WORD cls) {
    const char letter = static_cast<char>(cls & 0xFF);
    return letter == 'b' || letter == 'h';
}

// The room an export assumes for the class.
int ExportRoom(WORD cls, LPCSTR text, LPCSTR picture) {
    return static_cast<char>(cls & 0xFF) == 'b' ? DocumentedBoolRoom(text, picture)
                                                : DocumentedRoom(text);
}

BOOL g_overwrite = FALSE;  // library-wide; 0 is insert mode

}  // namespace

BOOL HandleChar(WORD cls, LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                int* extent) {
    const ClassEditors& row = EditorsOf(cls);
    if (IgnoresCaret(cls)) {
        caret = 0;
    }
    return RunKey(text, room, caret, advance, extent,
                  [&](EditText& t, int at) { return row.key(t, picture, at, typed); });
}

int DeleteChar(WORD cls, LPSTR text, int room, LPCSTR picture, int caret) {
    const ClassEditors& row = EditorsOf(cls);
    if (IgnoresCaret(cls)) {
        caret = 0;
    }
    bool room_to_pass = false;
    const int code = RunDelete(text, room, caret, [&](EditText& t, int at) {
        int c = row.remove(t, picture, at);
        if (c == KV_DEL_REMOVE) {
            t.Remove(at);  // when there is a character there
        }
        // A text laid out again can end before the character it passed.
        room_to_pass = at < t.length();
        return c;
    });
    if (code == KV_DEL_REFUSED) {
        MessageBeep(0);
    }
    return code == KV_DEL_PASS && room_to_pass ? 1 : 0;
}

}  // namespace kvlb16

using namespace kvlb16;

BOOL HANDLECHAR(WORD cls, WORD, LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                int FAR* extent) {
    return HandleChar(cls, text, ExportRoom(cls, text, picture), picture, caret, typed, advance,
                      extent);
}

int DELETECHAR(WORD cls, WORD, LPSTR text, LPCSTR picture, int caret) {
    return DeleteChar(cls, text, ExportRoom(cls, text, picture), picture, caret);
}

BOOL SETOVERWRITEMODE(BOOL on) {
    const BOOL previous = g_overwrite;
    g_overwrite = on ? TRUE : FALSE;
    return previous;
}

BOOL GETOVERWRITEMODE() {
    return g_overwrite;
}
