// The keystroke editors on arbitrary bytes: HANDLECHAR and DELETECHAR with
// any class, picture, text, caret and key, both the exports (in a buffer of
// exactly the room they assume) and the variants that take the caller's
// room (a buffer of exactly that room). Buffers are allocated at their exact
// size, so a write or a read past them is caught.
//
// Input: the class byte, the extra room (0..7) and the decimal separator
// choice, the picture length, the text length, the picture, the text, then
// pairs of (caret, key) applied one after the other; key 0x7f is a delete.
// Checks after every key: the text is terminated inside the room, a refused
// key leaves it unchanged, and a caret inside the text stays inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edit_text.h"
#include "kvlb16/intl.h"
#include "win16/detail/user_system.h"

namespace {

constexpr char kClasses[] = "abcdhikmnstz";

[[noreturn]] void Fail() {
    std::abort();
}

// One key on a buffer of exactly `room` bytes holding `text`. Returns the
// text after the key.
std::string OneKey(char cls, const std::string& text, int room, const char* picture, int caret,
                   char key, bool exported) {
    std::vector<char> buffer(static_cast<size_t>(room));
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    int advance = 0;
    bool refused;
    if (key == '\x7f') {
        const size_t beeps = win16::BeepLog().size();
        advance = exported ? DELETECHAR(cls, 0, buffer.data(), picture, caret)
                           : kvlb16::DeleteChar(cls, buffer.data(), room, picture, caret);
        refused = win16::BeepLog().size() != beeps;
        if (advance != 0 && advance != 1) {
            Fail();
        }
    } else {
        int extent = 0;
        refused =
            (exported ? HANDLECHAR(cls, 0, buffer.data(), picture, caret, key, &advance, &extent)
                      : kvlb16::HandleChar(cls, buffer.data(), room, picture, caret, key, &advance,
                                           &extent)) != FALSE;
        if (refused && (advance != 0 || extent != 0)) {
            Fail();
        }
    }
    win16::BeepLogClear();
    const size_t length = strnlen(buffer.data(), buffer.size());
    if (length == buffer.size()) {
        Fail();  // no terminator inside the room
    }
    std::string after(buffer.data(), length);
    if (refused && after != text) {
        Fail();
    }
    // Booleans and characters take the caret as 0 whatever it was. A
    // character key's advance keeps the caret inside the new text; a delete
    // cannot move the caret back, so only its pass must land inside (a
    // broken text laid out again may end before an unmoved caret).
    const int at = (cls == 'b' || cls == 'h') ? 0 : caret;
    if (!refused && at >= 0 && at <= static_cast<int>(text.size())) {
        const int moved = at + advance;
        const bool outside = key == '\x7f' ? advance == 1 && moved > static_cast<int>(after.size())
                                           : moved < 0 || moved > static_cast<int>(after.size());
        if (outside) {
            Fail();
        }
    }
    return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const uint8_t class_byte = data[0];
    const char cls = class_byte < 0xC0 ? kClasses[class_byte % 12] : static_cast<char>(class_byte);
    const int extra = data[1] & 7;
    KVGETINTLINFO()->chDecimalSep = (data[1] & 8) != 0 ? ',' : '.';
    size_t at = 4;
    const size_t picture_length = std::min<size_t>(data[2], size - at);
    const std::string picture(reinterpret_cast<const char*>(data + at), picture_length);
    at += picture_length;
    const size_t text_length = std::min<size_t>(data[3], size - at);
    std::string text(reinterpret_cast<const char*>(data + at), text_length);
    at += text_length;
    text = text.c_str();  // up to a NUL
    // A NULL picture now and then.
    const char* pic = picture.empty() ? nullptr : picture.c_str();

    std::string exported_text = text;
    for (; at + 1 < size; at += 2) {
        const int caret = static_cast<int8_t>(data[at]);
        const char key = static_cast<char>(data[at + 1]);
        // The caller's room: the text and extra bytes.
        text = OneKey(cls, text, static_cast<int>(text.size()) + 1 + extra, pic, caret, key, false);
        // The exports in exactly the room they assume.
        const int room = cls == 'b' ? kvlb16::DocumentedBoolRoom(exported_text.c_str(), pic)
                                    : kvlb16::DocumentedRoom(exported_text.c_str());
        exported_text = OneKey(cls, exported_text, room, pic, caret, key, true);
    }
    return 0;
}
