// The working copy the keystroke editors change, and the room the exported
// editors assume.
#include "edit_text.h"

#include <cstring>

namespace kvlb16 {

namespace {

constexpr char kDefaultBoolPicture[] = "TRUE;FALSE";

// strlen + extra as a room, saturated so a huge text cannot wrap the int.
int RoomFor(size_t length, size_t extra) {
    const size_t most = static_cast<size_t>(INT32_MAX);
    return length >= most - extra ? INT32_MAX : static_cast<int>(length + extra);
}

}  // namespace

bool EditText::Load(LPCSTR text, int room) {
    if (text == nullptr || room < 1) {
        return false;
    }
    const size_t length = strnlen(text, static_cast<size_t>(room));
    if (length == static_cast<size_t>(room)) {
        return false;  // not terminated inside the caller's buffer
    }
    text_.assign(text, length);
    return true;
}

bool EditText::Store(LPSTR text, int room) const {
    if (text_.size() + 1 > static_cast<size_t>(room)) {
        return false;
    }
    std::memcpy(text, text_.c_str(), text_.size() + 1);
    return true;
}

int EditText::Find(char c) const {
    const size_t i = text_.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

void EditText::Set(int i, char c) {
    if (i >= 0 && i < length()) {
        text_[static_cast<size_t>(i)] = c;
    }
}

void EditText::Insert(int i, char c) {
    if (i >= 0 && i <= length()) {
        text_.insert(static_cast<size_t>(i), 1, c);
    }
}

void EditText::Remove(int i) {
    if (i >= 0 && i < length()) {
        text_.erase(static_cast<size_t>(i), 1);
    }
}

int DocumentedRoom(LPCSTR text) {
    return text == nullptr ? 0 : RoomFor(std::strlen(text), 2);
}

int DocumentedBoolRoom(LPCSTR text, LPCSTR picture) {
    if (text == nullptr) {
        return 0;
    }
    const char* pic = picture == nullptr || picture[0] == '\0' ? kDefaultBoolPicture : picture;
    const int for_picture = RoomFor(std::strlen(pic), 1);
    const int for_text = RoomFor(std::strlen(text), 1);
    return for_picture > for_text ? for_picture : for_text;
}

}  // namespace kvlb16
