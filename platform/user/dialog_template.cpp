// Reading a Windows 3.x dialog template.
//
// The layout, all integers little-endian:
//   style (4), item count (1), x, y, cx, cy (2 each, dialog units),
//   menu name, class name, caption (zero-terminated strings),
//   with DS_SETFONT: point size (2) and face name (string);
// then each item:
//   x, y, cx, cy (2 each), id (2), style (4),
//   class: one byte 0x80..0x85 for BUTTON, EDIT, STATIC, LISTBOX,
//          SCROLLBAR, COMBOBOX, else a zero-terminated name,
//   text (string), creation data length (1) and that many bytes.
// A menu name or an item text may instead be 0xFF followed by a 16-bit
// ordinal; it is read as the string "#n", which FindResource and LoadIcon
// take for the id. A class byte with the top bit set outside 0x80..0x85 is
// the first byte of a class name like any other.
//
// Every read is bounded by the size given; a template that ends before its
// last field is refused whole.
#include <iterator>
#include <string>

#include "dialog_internal.h"

namespace win16 {
namespace {

constexpr const char* kPredefinedClasses[] = {"BUTTON",  "EDIT",      "STATIC",
                                              "LISTBOX", "SCROLLBAR", "COMBOBOX"};
static_assert(std::size(kPredefinedClasses) == 6);
constexpr uint8_t kFirstPredefined = 0x80;
constexpr uint8_t kOrdinalMark = 0xFF;

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}

    bool U8(uint8_t* v) {
        if (at_ >= n_)
            return false;
        *v = p_[at_++];
        return true;
    }
    bool U16(uint16_t* v) {
        uint8_t lo, hi;
        if (!U8(&lo) || !U8(&hi))
            return false;
        *v = static_cast<uint16_t>(lo | (hi << 8));
        return true;
    }
    bool I16(int16_t* v) {
        uint16_t u;
        if (!U16(&u))
            return false;
        *v = static_cast<int16_t>(u);
        return true;
    }
    bool U32(uint32_t* v) {
        uint16_t lo, hi;
        if (!U16(&lo) || !U16(&hi))
            return false;
        *v = lo | (static_cast<uint32_t>(hi) << 16);
        return true;
    }
    // A zero-terminated string, the terminator consumed.
    bool Str(std::string* s) {
        s->clear();
        for (;;) {
            uint8_t c;
            if (!U8(&c))
                return false;
            if (c == 0)
                return true;
            s->push_back(static_cast<char>(c));
        }
    }
    // A string or the ordinal form (0xFF, 16-bit id) as "#id".
    bool NameOrOrdinal(std::string* s) {
        if (at_ < n_ && p_[at_] == kOrdinalMark) {
            ++at_;
            uint16_t id;
            if (!U16(&id))
                return false;
            s->assign(1, '#');
            s->append(std::to_string(id));
            return true;
        }
        return Str(s);
    }
    bool Bytes(size_t k, std::vector<BYTE>* out) {
        if (n_ - at_ < k)
            return false;
        out->assign(p_ + at_, p_ + at_ + k);
        at_ += k;
        return true;
    }
    bool Peek(uint8_t* v) const {
        if (at_ >= n_)
            return false;
        *v = p_[at_];
        return true;
    }
    void Skip() { ++at_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
};

bool ReadItem(Reader& r, TemplateItem* it) {
    if (!r.I16(&it->x) || !r.I16(&it->y) || !r.I16(&it->cx) || !r.I16(&it->cy) || !r.U16(&it->id))
        return false;
    uint32_t style;
    if (!r.U32(&style))
        return false;
    it->style = style;
    uint8_t first;
    if (!r.Peek(&first))
        return false;
    if (first >= kFirstPredefined && first < kFirstPredefined + std::size(kPredefinedClasses)) {
        r.Skip();
        it->class_name = kPredefinedClasses[first - kFirstPredefined];
    } else if (!r.Str(&it->class_name)) {
        return false;
    }
    if (!r.NameOrOrdinal(&it->text))
        return false;
    uint8_t data_len;
    if (!r.U8(&data_len))
        return false;
    return r.Bytes(data_len, &it->data);
}

}  // namespace

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
    if (!data || !out)
        return false;
    Reader r(data, size);
    DialogTemplate t;
    uint32_t style;
    uint8_t count;
    if (!r.U32(&style) || !r.U8(&count) || !r.I16(&t.x) || !r.I16(&t.y) || !r.I16(&t.cx) ||
        !r.I16(&t.cy))
        return false;
    t.style = style;
    if (!r.NameOrOrdinal(&t.menu) || !r.Str(&t.class_name) || !r.Str(&t.caption))
        return false;
    if (t.style & DS_SETFONT) {
        if (!r.U16(&t.point_size) || !r.Str(&t.face))
            return false;
    }
    t.items.resize(count);
    for (TemplateItem& it : t.items) {
        if (!ReadItem(r, &it))
            return false;
    }
    *out = std::move(t);
    return true;
}

}  // namespace win16
