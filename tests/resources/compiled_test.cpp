// Resources compiled at build time from fixtures/dialogs.rc into this
// program's module: dialog templates read back field by field, the string
// table, the converted images and inline data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/dialog_ids.h"
#include "win16/detail/module.h"
#include "win16/detail/resource.h"
#include "win16/kernel.h"

namespace {

// A Windows 3.x dialog template, read as the dialog manager reads it.
struct TemplateItem {
    // The coordinates are signed because a template may hold negative ones. The word 0xFFFF reads
    // back as -1, which the ALLCONTROLS test expects as the height of its last control.
    int16_t x, y, cx, cy;
    uint16_t id;
    uint32_t style;
    uint8_t class_byte;  // 0x80-0x85, or 0 when class_name holds the class
    std::string class_name;
    std::string text;
    std::vector<uint8_t> data;
};
// point_size stays 0 and face stays empty unless the style carries the 0x40 bit, so a test can
// tell a template without font fields from one that has them.
struct Template {
    uint32_t style;
    int16_t x, y, cx, cy;
    std::string menu, class_name, caption;
    uint16_t point_size = 0;
    std::string face;
    std::vector<TemplateItem> items;
    size_t size_read = 0;  // bytes the fields took
};

// A little-endian cursor over a block it does not own. Failure is sticky: once a read runs past
// the end, ok() is false for good, later reads give 0 and the position stops moving. ReadTemplate
// can therefore read every field unchecked and ask ok() once at the end.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    uint8_t U8() { return Need(1) ? p_[at_++] : 0; }
    uint16_t U16() {
        // The low byte is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated. Two U8() calls in one expression could swap the
        // bytes. U32 does the same with its words.
        uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    std::string Str() {
        std::string s;
        while (Need(1) && p_[at_] != 0)
            s += static_cast<char>(p_[at_++]);
        // Steps over the terminating zero. If the loop stopped because the data ran out, this
        // reads nothing and ok() stays false, so a string without a terminator counts as an early
        // end.
        U8();
        return s;
    }
    size_t At() const { return at_; }
    bool ok() const { return ok_; }

private:
    // The subtraction cannot wrap, because at_ moves only after a successful Need(1) and so never
    // passes n_. The result is ok_ and not just this comparison, which is what makes an earlier
    // failure stick.
    bool Need(size_t k) {
        if (n_ - at_ < k)
            ok_ = false;
        return ok_;
    }
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Walks the fields in stored order: fixed header, three strings, optional font, then the items
// packed one after another with no padding skipped between them. Nothing marks where a field
// starts, so one field read at the wrong width shifts all that follow.
Template ReadTemplate(const uint8_t* p, size_t n) {
    Reader r(p, n);
    Template t;
    t.style = r.U32();
    uint8_t count = r.U8();
    t.x = static_cast<int16_t>(r.U16());
    t.y = static_cast<int16_t>(r.U16());
    t.cx = static_cast<int16_t>(r.U16());
    t.cy = static_cast<int16_t>(r.U16());
    t.menu = r.Str();
    t.class_name = r.Str();
    t.caption = r.Str();
    // The font fields are present only when this bit is set. Reading them regardless would take
    // the first item's coordinates for a point size and a face name.
    if (t.style & 0x40) {  // DS_SETFONT
        t.point_size = r.U16();
        t.face = r.Str();
    }
    for (int i = 0; i < count; ++i) {
        TemplateItem it{};
        it.x = static_cast<int16_t>(r.U16());
        it.y = static_cast<int16_t>(r.U16());
        it.cx = static_cast<int16_t>(r.U16());
        it.cy = static_cast<int16_t>(r.U16());
        it.id = r.U16();
        it.style = r.U32();
        uint8_t first = r.U8();
        // One byte decides how the class is stored. A value from 0x80 to 0x85 is the whole class
        // and no string follows it. Any other nonzero value is already the first character of a
        // class name.
        if (first >= 0x80 && first <= 0x85) {
            it.class_byte = first;
        } else {
            // A zero here is an empty class name whose terminator has just been consumed. Calling
            // Str() in that case would swallow the item's text as its class.
            if (first) {
                // The first character was taken by the class test, so it is put back in front of
                // the rest: for "HButt", first is 'H' and Str() returns "Butt".
                it.class_name.assign(1, static_cast<char>(first));
                it.class_name += r.Str();
            }
        }
        it.text = r.Str();
        // The length byte does not count itself: a value of 0 means the next item starts right
        // after it.
        int8_t data_len = static_cast<int8_t>(r.U8());
        for (int k = 0; k < data_len; ++k)
            it.data.push_back(r.U8());
        t.items.push_back(it);
    }
    EXPECT_TRUE(r.ok()) << "the template ends early";
    t.size_read = r.At();
    return t;
}

// Uses EXPECT and an explicit return, since ASSERT macros need a function that returns void. A
// missing resource gives an empty template, so the caller's own checks fail too, but no null
// handle is loaded.
Template LoadTemplate(LPCSTR name) {
    HINSTANCE program = win16::ModuleProgram();
    HRSRC r = FindResource(program, name, RT_DIALOG);
    EXPECT_NE(r, nullptr);
    if (!r)
        return {};
    HGLOBAL h = LoadResource(program, r);
    auto* p = static_cast<const uint8_t*>(LockResource(h));
    // The template holds its own copies of all strings and bytes, so it stays valid after the
    // resource is unlocked and freed below.
    Template t = ReadTemplate(p, SizeofResource(program, r));
    // ReadTemplate ignores anything after the last item, so only this comparison catches surplus
    // bytes. Together with its ok() check it pins the size exactly.
    EXPECT_EQ(t.size_read, SizeofResource(program, r)) << "no bytes after the last item";
    UnlockResource(h);
    FreeResource(h);
    return t;
}

constexpr uint32_t kChildVisible = 0x50000000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kBorder = 0x00800000;

TEST(CompiledDialogs, EditBarTemplateRoundTrips) {
    Template t = LoadTemplate(MAKEINTRESOURCE(IDD_EDITBAR));
    EXPECT_EQ(t.style, 0x50000000u | 0x40u) << "STYLE as written plus DS_SETFONT from FONT";
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.cx, 272);
    EXPECT_EQ(t.cy, 13);
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.class_name, "");
    EXPECT_EQ(t.caption, "");
    EXPECT_EQ(t.point_size, 8);
    EXPECT_EQ(t.face, "MS Sans Serif");

    struct Expected {
        int16_t x, y, cx, cy;
        uint16_t id;
        uint32_t style;
        uint8_t class_byte;
        const char* class_name;
        const char* text;
    };
    // The HButt and HEdit_SS rows and the frame lack the 0x10000000 bit that kChildVisible
    // includes, so they check that the style is stored as given and not made visible. Class byte 0
    // goes with a class name, and a nonzero byte with an empty one.
    const Expected expected[] = {
        {3, 3, 47, 8, IDC_LABEL, kChildVisible | kGroup | 0x0000, 0x82, "", ""},
        {49, 3, 18, 8, IDC_VALUE, kChildVisible | kGroup | 0x0002, 0x82, "", ""},
        {69, 1, 10, 11, 1, 0x40000000 | kTabStop, 0, "HButt", "444;;OK"},
        {78, 1, 10, 11, 2, 0x40000000, 0, "HButt", "444;;CANCEL"},
        {88, 1, 105, 11, IDC_FRAME, 0x40000000 | 0x0007, 0x82, "", ""},
        {195, 0, 50, 12, IDC_EDIT, 0x48000000, 0, "HEdit_SS", "%ssRead Only"},
    };
    // This must be an ASSERT, because the loop indexes t.items up to the expected count and would
    // read past the end of a shorter vector.
    ASSERT_EQ(t.items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        const TemplateItem& it = t.items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(it.x, e.x);
        EXPECT_EQ(it.y, e.y);
        EXPECT_EQ(it.cx, e.cx);
        EXPECT_EQ(it.cy, e.cy);
        EXPECT_EQ(it.id, e.id);
        EXPECT_EQ(it.style, e.style) << std::hex << it.style;
        EXPECT_EQ(it.class_byte, e.class_byte);
        EXPECT_EQ(it.class_name, e.class_name);
        EXPECT_EQ(it.text, e.text);
        EXPECT_TRUE(it.data.empty());
    }
}

TEST(CompiledDialogs, EveryControlStatementAndDialogOption) {
    Template t = LoadTemplate("ALLCONTROLS");
    // The parts combine to 0x80C80080. Bit 0x40 is not among them, which is why the point size
    // below must be 0.
    EXPECT_EQ(t.style, 0x80000000u | 0x00080000u | 0x80u | 0x00C00000u)
        << "DS_MODALFRAME | WS_POPUP | WS_SYSMENU, and WS_CAPTION from CAPTION";
    // Stored as the word 0xFFFB, which the int16_t cast in ReadTemplate turns into -5.
    EXPECT_EQ(t.x, -5);
    EXPECT_EQ(t.caption, "All \"controls\"");
    EXPECT_EQ(t.menu, "MAINMENU");
    EXPECT_EQ(t.class_name, "MyDialogClass");
    EXPECT_EQ(t.point_size, 0) << "no DS_SETFONT, no font fields";

    struct Expected {
        uint16_t id;
        uint32_t style;
        uint8_t class_byte;
        const char* text;
    };
    // Rows are in the order of the items in the template, since the loop pairs them by index. The
    // icon rows keep their image reference in the text field, either as a name or as '#' and a
    // number. The id 0xFFFF in the last row is -1 stored as a word.
    const Expected expected[] = {
        {10, kChildVisible | kGroup | 0x1, 0x82, "Centre"},         // CTEXT
        {11, kChildVisible | kTabStop | 0x0, 0x80, "&Push"},        // PUSHBUTTON
        {12, kChildVisible | kTabStop | kGroup | 0x1, 0x80, "OK"},  // DEFPUSHBUTTON | WS_GROUP
        {13, kChildVisible | 0x7, 0x80, "Group"},                   // GROUPBOX
        {14, kChildVisible | kTabStop | 0x2, 0x80, "Check"},        // CHECKBOX
        {15, kChildVisible | kTabStop | 0x3, 0x80, "Auto"},         // AUTOCHECKBOX
        {16, kChildVisible | kTabStop | 0x4, 0x80, "Radio"},        // RADIOBUTTON
        {17, kChildVisible | 0x9, 0x80, "AutoRadio"},               // NOT WS_TABSTOP
        {18, kChildVisible | kTabStop | 0x80, 0x81, ""},            // EDITTEXT, NOT WS_BORDER
        {19, kChildVisible | kBorder | 0x1 | 0x2, 0x83, ""},        // LISTBOX | LBS_SORT
        {20, kChildVisible | kTabStop | 0x1 | 0x3, 0x85, ""},       // CBS_SIMPLE | CBS_DROPDOWNLIST
        {21, kChildVisible | 0x1, 0x84, ""},                        // SCROLLBAR SBS_VERT
        {22, kChildVisible | 0x3, 0x82, "#3000"},                   // ICON by number
        {23, kChildVisible | 0x3 | 0x80, 0x82, "GridIcon"},         // ICON by name
        {24, kChildVisible | 0x1, 0x84, "Scroll"},                  // CONTROL, bare class name
        {0xFFFF, kChildVisible | 0x4 | kBorder, 0x81, "Edit"},      // CONTROL "EDIT"
    };
    ASSERT_EQ(t.items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        EXPECT_EQ(t.items[i].id, expected[i].id);
        EXPECT_EQ(t.items[i].style, expected[i].style) << std::hex << t.items[i].style;
        EXPECT_EQ(t.items[i].class_byte, expected[i].class_byte);
        EXPECT_EQ(t.items[i].text, expected[i].text);
    }
    const TemplateItem& last = t.items.back();
    EXPECT_EQ(last.x, 9) << "(1+2)*3";
    EXPECT_EQ(last.y, 7) << "a macro from an #elif branch of the header";
    EXPECT_EQ(last.cx, 16);
    EXPECT_EQ(last.cy, -1);
    // Index 12 is the item with id 22, as ids run upwards from 10.
    EXPECT_EQ(t.items[12].cx, 0) << "ICON without a size";
}

TEST(CompiledDialogs, SmallestTemplateHasTheDefaultStyle) {
    Template t = LoadTemplate(MAKEINTRESOURCE(2));
    EXPECT_EQ(t.style, 0x80880000u) << "WS_POPUP | WS_BORDER | WS_SYSMENU";
    EXPECT_TRUE(t.items.empty());
    // Four bytes of style, one of item count, eight for the four coordinates and one terminator
    // for each of the empty menu, class and caption: 16 in all, with no font fields.
    EXPECT_EQ(t.size_read, 4u + 1 + 8 + 3);
}

TEST(CompiledResources, NamesFoundWithoutCase) {
    HINSTANCE program = win16::ModuleProgram();
    for (const char* name : {"allcontrols", "AllControls", "ALLCONTROLS"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(FindResource(program, name, RT_DIALOG), nullptr);
    }
    EXPECT_NE(FindResource(program, "demogrid", MAKEINTRESOURCE(300)), nullptr);
    // A type written as the string "#400" must find the same resources as the number 400, which
    // the inline data test uses for this sound.
    EXPECT_NE(FindResource(program, "Beep", "#400"), nullptr);
    EXPECT_NE(FindResource(program, "hc1", RT_BITMAP), nullptr);
    // A prefix of an existing name must not match: only case is ignored, not length.
    EXPECT_EQ(FindResource(program, "AllControl", RT_DIALOG), nullptr);
}

TEST(CompiledResources, StringTablesMergeIntoBlocks) {
    HINSTANCE program = win16::ModuleProgram();
    struct Case {
        UINT id;
        const char* text;
    };
    // String resources are stored in blocks of 16 consecutive ids, so 1248 to 1263 share one
    // block. Ids 1250, 1255, 1257 and 1262 must come out of it together, while 1251 and 1256 are
    // holes in it: they give length 0 and an empty buffer.
    const Case cases[] = {
        {1250, "HR1:HR2:HR3:HR2"},
        {1255, "HBPush"},
        {1257, "HBRadio"},
        {1262, "333w;"},
        {0, "zero"},
        {100, "A \"quoted\" word\tand a tab"},
        {1256, ""},
        {1251, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        char buf[64];
        EXPECT_EQ(LoadString(program, c.id, buf, sizeof buf),
                  static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buf, c.text);
    }
}

TEST(CompiledResources, InlineDataAndFiles) {
    HINSTANCE program = win16::ModuleProgram();
    // Copies the bytes out so they can be compared as vectors. The pointer and size start as null
    // and zero, so a failed lookup that sets neither yields an empty vector.
    auto bytes = [&](LPCSTR name, LPCSTR type) {
        const uint8_t* p = nullptr;
        size_t n = 0;
        EXPECT_TRUE(win16::ResourceBytes(program, name, type, &p, &n));
        return std::vector<uint8_t>(p, p + n);
    };
    // Numbers are stored low byte first: the long 0x11223344 becomes 44 33 22 11, and -1 becomes
    // FF FF.
    EXPECT_EQ(bytes("SETTINGS", RT_RCDATA),
              (std::vector<uint8_t>{'A', 'B', 0x43, 0x44, 0x44, 0x33, 0x22, 0x11, 0xFF, 0xFF}))
        << "strings without terminator, words, an L long, -1 as a word";
    std::vector<uint8_t> blob = bytes("PACKED", RT_RCDATA);
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "plain bytes\n");
    EXPECT_EQ(bytes("DEMOGRID", MAKEINTRESOURCE(300)),
              (std::vector<uint8_t>{0x47, 0x48, 'g', 'r', 'i', 'd'}));
    EXPECT_EQ(bytes("BEEP", MAKEINTRESOURCE(400)).size(), 48u);
}

TEST(CompiledImages, BitmapIsAPackedDib) {
    const uint8_t* p;
    size_t n;
    ASSERT_TRUE(win16::ResourceBytes(win16::ModuleProgram(), "HC1", RT_BITMAP, &p, &n));
    win16::DibView dib;
    ASSERT_TRUE(win16::DibParse(p, n, &dib));
    EXPECT_EQ(dib.width, 13);
    EXPECT_EQ(dib.height, 13);
    EXPECT_EQ(dib.bit_count, 4);
    EXPECT_EQ(dib.color_count, 16u);
    // Rows are padded to 32 bits: 13 pixels of 4 bits are 52 bits, rounded up to 64, or 8 bytes.
    EXPECT_EQ(dib.stride, 8u);
    EXPECT_EQ(static_cast<size_t>(dib.bits - p), 40u + 16 * 4) << "bits follow the table";
    EXPECT_EQ(dib.bits_size, 8u * 13);
    // Palette order is declaration order: K W G g.
    const uint32_t rgb[] = {0x000000, 0xFFFFFF, 0x808080, 0x00FF00};
    for (int i = 0; i < 4; ++i) {
        // A table entry takes four bytes in the order blue, green, red, unused, so they are
        // swapped back here to compare as 0xRRGGBB.
        const uint8_t* q = dib.colors + 4 * i;
        EXPECT_EQ(static_cast<uint32_t>(q[2] << 16 | q[1] << 8 | q[0]), rgb[i]) << i;
    }
    // Bottom-up rows: row 0 is "ggggggggggggg", the top row "GGGGGGGGGGGGg".
    EXPECT_EQ(dib.bits[0], 0x33);
    // Row 12 of 13 is the last one stored and so the top of the picture.
    const uint8_t* top = dib.bits + 12 * dib.stride;
    EXPECT_EQ(top[0], 0x22);
    EXPECT_EQ(top[6], 0x30) << "the 13th pixel is the green, then row padding";
    // The fifth row from the top is at 13 - 1 - 4 = 8 from the bottom. With K, W and G as 0, 1 and
    // 2, its first pixels "GWKW" pack into 0x21 and 0x01, the left pixel in the high half.
    const uint8_t* check_row = dib.bits + (13 - 1 - 4) * dib.stride;  // "GWKWWWWWKKWWg"
    EXPECT_EQ(check_row[0], 0x21);
    EXPECT_EQ(check_row[1], 0x01);
}

TEST(CompiledImages, IconGroupPicksTheNearestSize) {
    HINSTANCE program = win16::ModuleProgram();
    win16::IconImage big, small, nearest;
    ASSERT_TRUE(win16::ResourceLoadIconImage(program, "gridicon", false, 8, 8, &big));
    EXPECT_EQ(big.width, 8);
    EXPECT_EQ(big.height, 8);
    EXPECT_EQ(big.bit_count, 4);
    ASSERT_TRUE(win16::ResourceLoadIconImage(program, "GRIDICON", false, 4, 4, &small));
    EXPECT_EQ(small.width, 4);
    EXPECT_EQ(small.bit_count, 8);
    // Each size in the group is an image of its own, so choosing another size must lead to another
    // id.
    EXPECT_NE(small.image_id, big.image_id);
    // No image is 32 pixels wide, so the larger of the two must be chosen instead of the call
    // failing.
    ASSERT_TRUE(win16::ResourceLoadIconImage(program, "GRIDICON", false, 32, 32, &nearest));
    EXPECT_EQ(nearest.width, 8);

    // Transparent pixels: AND bit set, XOR black. Row 0 of the 8x8 image is
    // the bottom row "________"; row 6 is "_BBBBBB_".
    EXPECT_EQ(big.and_bits[0], 0xFF);
    // One bit per pixel, leftmost highest: only the two outer pixels are transparent, giving
    // 10000001.
    EXPECT_EQ(big.and_bits[6 * big.and_stride], 0x81);
    EXPECT_EQ(big.xor_bits[6 * big.xor_stride], 0x20) << "'_' is the black entry (2), 'B' index 0";
    EXPECT_EQ(big.color_count, 16u);
    EXPECT_EQ(big.colors[2 * 4] | big.colors[2 * 4 + 1] | big.colors[2 * 4 + 2], 0)
        << "black joined the table for the transparent pixels";
    EXPECT_EQ(big.colors[0], 0x80) << "B is the first colour: 000080 stored as B, G, R";
    EXPECT_FALSE(win16::ResourceLoadIconImage(program, "GRIDICON", true, 8, 8, &big))
        << "an icon is not a cursor";
}

TEST(CompiledImages, CursorKeepsItsHotSpotAndMasks) {
    win16::IconImage c;
    ASSERT_TRUE(win16::ResourceLoadIconImage(win16::ModuleProgram(), MAKEINTRESOURCE(4301), true,
                                             32, 32, &c));
    EXPECT_EQ(c.width, 7);
    EXPECT_EQ(c.height, 5);
    EXPECT_EQ(c.bit_count, 1);
    EXPECT_EQ(c.hotspot_x, 3);
    EXPECT_EQ(c.hotspot_y, 2);
    // Middle row (row 2 either way up) "XXX~XXX": only the '~' is masked and
    // its XOR bit is white, so the screen inverts there.
    EXPECT_EQ(c.and_bits[2 * c.and_stride], 0x10);
    // The fourth pixel from the left is bit 0x80 >> 3 = 0x10, the same in both masks.
    EXPECT_EQ(c.xor_bits[2 * c.xor_stride], 0x10);
    // Top row "__X.X__" is stored last.
    EXPECT_EQ(c.and_bits[4 * c.and_stride], 0xC6);
    // The centre pixel is white here as well, but its AND bit is clear in 0xC6, so it is drawn
    // white and does not invert the screen. The seven pixels 1100011 leave the lowest bit of 0xC6
    // as padding.
    EXPECT_EQ(c.xor_bits[4 * c.xor_stride], 0x10);
}

}  // namespace
