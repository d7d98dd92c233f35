// The keystroke editors of masked text (class m) and booleans (class b).
//
// A masked edit text is the mask display (MASKTOSTRING of the raw text): one
// character per display position of the mask, so the caret is a display
// position. The editor only ever overwrites: the text keeps its length, and
// a position the text does not reach (a text shorter than its mask) takes
// nothing.
//
// A boolean's edit text is one of the two texts of its picture.
#include <cstring>

#include "edit_text.h"
#include "kvlb16/boolmask.h"
#include "mask_internal.h"

namespace kvlb16 {

namespace {

constexpr char kDefaultBoolPicture[] = "TRUE;FALSE";

// Moves `mask` to the display position `position`; false when the mask has
// fewer positions.
bool SeekMaskPosition(const char** mask, int position) {
    MaskCell cell;
    for (int i = 0; i < position; ++i) {
        if (!NextMaskCell(mask, &cell)) {
            return false;
        }
    }
    return true;
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace

KeyResult MaskKey(EditText& text, LPCSTR mask, int caret, char typed) {
    const char* m = mask != nullptr ? mask : "";
    if (!SeekMaskPosition(&m, caret)) {
        return kRefused;
    }
    MaskCell cell;
    for (int position = caret; position < text.length() && NextMaskCell(&m, &cell); ++position) {
        const int scanned = position - caret + 1;
        if (cell.placeholder) {
            if (!cell.accepts(typed)) {
                return kRefused;
            }
            text.Set(position, typed);
            return Accepted(scanned, scanned);
        }
        if (typed == cell.ch) {
            return Accepted(scanned, scanned);  // the caret passes the literal
        }
    }
    return kRefused;
}

int MaskDelete(EditText& text, LPCSTR mask, int caret) {
    const char* m = mask != nullptr ? mask : "";
    MaskCell cell;
    if (caret >= text.length() || !SeekMaskPosition(&m, caret) || !NextMaskCell(&m, &cell)) {
        return KV_DEL_REFUSED;
    }
    if (cell.placeholder) {
        text.Set(caret, cell.filler);
    }
    return KV_DEL_PASS;
}

KeyResult BoolKey(EditText& text, LPCSTR picture, char typed) {
    const char* pic = picture != nullptr && picture[0] != '\0' ? picture : kDefaultBoolPicture;
    const char* semicolon = std::strchr(pic, ';');
    // The first letters of the two texts; 0 for an empty text, and no false
    // text without ";" (the picture then shows the same for both values).
    const char true_letter = pic[0] != ';' ? FoldAscii(pic[0]) : '\0';
    const char false_letter = semicolon != nullptr ? FoldAscii(semicolon[1]) : '\0';
    const char key = FoldAscii(typed);
    BOOL value;
    if (key != '\0' && key == true_letter) {
        value = TRUE;
    } else if (key != '\0' && key == false_letter) {
        value = FALSE;
    } else if (typed == ' ') {
        value = !STRINGTOBOOL(picture, text.str().c_str());
    } else {
        return Accepted(0, 1);  // any other key: nothing changes
    }
    std::string shown(std::strlen(pic) + 1, '\0');
    BOOLTOSTRING(value, picture, shown.data(), static_cast<int>(shown.size()));
    text.Assign(shown.c_str());
    return Accepted(0, 1);
}

BOOL HandleMaskChar(LPSTR text, int room, LPCSTR mask, int caret, char typed, int* advance,
                    int* extent) {
    return RunKey(text, room, caret, advance, extent,
                  [&](EditText& t, int at) { return MaskKey(t, mask, at, typed); });
}

int DeleteMaskChar(LPSTR text, int room, LPCSTR mask, int caret) {
    return RunDelete(text, room, caret,
                     [&](EditText& t, int at) { return MaskDelete(t, mask, at); });
}

BOOL HandleBoolChar(LPSTR text, int room, LPCSTR picture, char typed) {
    // The caret is not used: the whole text is replaced.
    return RunKey(text, room, 0, nullptr, nullptr,
                  [&](EditText& t, int) { return BoolKey(t, picture, typed); });
}

}  // namespace kvlb16

using namespace kvlb16;

BOOL HANDLEMASKCHAR(LPSTR text, LPCSTR mask, int caret, char typed, int FAR* advance,
                    int FAR* extent) {
    return HandleMaskChar(text, DocumentedRoom(text), mask, caret, typed, advance, extent);
}

int DELETEMASKCHAR(LPSTR text, LPCSTR mask, int caret) {
    return DeleteMaskChar(text, DocumentedRoom(text), mask, caret);
}

BOOL HANDLEBOOLCHAR(LPSTR text, LPCSTR picture, char typed) {
    return HandleBoolChar(text, DocumentedBoolRoom(text, picture), picture, typed);
}
