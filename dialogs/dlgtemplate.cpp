// The bounded walk over a dialog template (layout in dlgtemplate.h).
#include "dlgtemplate.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace kvlb16 {
namespace {

// The class bytes 0x80..0x85, in their order.
constexpr const char* kPredefinedClasses[] = {"BUTTON",  "EDIT",      "STATIC",
                                              "LISTBOX", "SCROLLBAR", "COMBOBOX"};
static_assert(std::size(kPredefinedClasses) == 6);
constexpr BYTE kFirstPredefinedClass = 0x80;
constexpr BYTE kOrdinalMark = 0xFF;  // a menu name or text given as a 16-bit ordinal
constexpr DWORD kSetFont = 0x0040;   // DS_SETFONT

}  // namespace

DialogTemplateWalk::DialogTemplateWalk(const void* bytes, size_t size)
    : bytes_(static_cast<const BYTE*>(bytes)), size_(bytes ? size : 0) {}

bool DialogTemplateWalk::U8(BYTE* v) {
    if (at_ >= size_)
        return false;
    *v = bytes_[at_++];
    return true;
}

bool DialogTemplateWalk::U16(WORD* v) {
    if (size_ - at_ < 2)
        return false;
    *v = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
}

bool DialogTemplateWalk::U32(DWORD* v) {
    WORD lo, hi;
    if (size_ - at_ < 4)
        return false;
    U16(&lo);
    U16(&hi);
    *v = lo | (static_cast<DWORD>(hi) << 16);
    return true;
}

bool DialogTemplateWalk::String(LPCSTR* s) {
    if (at_ >= size_)
        return false;
    const void* end = std::memchr(bytes_ + at_, 0, size_ - at_);
    if (!end)
        return false;
    *s = reinterpret_cast<LPCSTR>(bytes_ + at_);
    at_ = static_cast<size_t>(static_cast<const BYTE*>(end) - bytes_) + 1;
    return true;
}

bool DialogTemplateWalk::StringOrOrdinal(LPCSTR* s) {
    if (at_ < size_ && bytes_[at_] == kOrdinalMark) {
        WORD ordinal;
        ++at_;
        if (!U16(&ordinal))
            return false;
        std::snprintf(ordinal_text_, sizeof ordinal_text_, "#%u", static_cast<unsigned>(ordinal));
        *s = ordinal_text_;
        return true;
    }
    return String(s);
}

bool DialogTemplateWalk::ReadHeader(DialogTemplateHeader* header) {
    DialogTemplateHeader h{};
    LPCSTR menu, class_name;
    at_ = 0;
    remaining_ = 0;
    if (!U32(&h.style) || !U8(&h.count) || !U16(&h.x) || !U16(&h.y) || !U16(&h.cx) || !U16(&h.cy))
        return false;
    // Neither the menu nor the class is used: controls placed inside a
    // window have no menu of their own and the window is the caller's.
    if (!StringOrOrdinal(&menu) || !String(&class_name) || !String(&h.caption))
        return false;
    if (h.style & kSetFont) {
        WORD point_size;
        if (!U16(&point_size) || !String(&h.face))
            return false;
        h.has_font = true;
        h.point_size = static_cast<int16_t>(point_size);
    }
    remaining_ = h.count;
    *header = h;
    return true;
}

bool DialogTemplateWalk::NextItem(DialogTemplateItem* item) {
    if (remaining_ <= 0)
        return false;
    DialogTemplateItem it{};
    BYTE class_byte, data_size;
    bool fits = U16(&it.x) && U16(&it.y) && U16(&it.cx) && U16(&it.cy) && U16(&it.id) &&
                U32(&it.style) && at_ < size_;
    if (fits) {
        class_byte = bytes_[at_];
        if (class_byte >= kFirstPredefinedClass &&
            class_byte < kFirstPredefinedClass + std::size(kPredefinedClasses)) {
            it.class_name = kPredefinedClasses[class_byte - kFirstPredefinedClass];
            ++at_;
        } else {
            fits = String(&it.class_name);
        }
    }
    fits = fits && StringOrOrdinal(&it.text) && U8(&data_size);
    // The length is a signed byte in the format; a negative one would send
    // the walk backwards, so it ends the walk like a length past the end.
    fits = fits && static_cast<int8_t>(data_size) >= 0 && size_ - at_ >= data_size;
    if (!fits) {
        remaining_ = 0;
        return false;
    }
    if (data_size) {
        it.data = bytes_ + at_;
        it.data_size = data_size;
        at_ += data_size;
    }
    --remaining_;
    *item = it;
    return true;
}

}  // namespace kvlb16
