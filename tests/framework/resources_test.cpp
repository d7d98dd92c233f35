// The library's resources, loaded through the platform from the module:
// every bitmap at its size and as a 16-colour DIB, the transparent green
// where the controls expect it, the cursors and the icon, the button
// defaults of the string table and the grid's edit bar template.
//
// One test also draws every image, four times enlarged, onto the screen
// and writes the sheet to library_images.png in the test's directory of the
// build tree, for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework_fixture.h"
#include "win16/detail/display.h"
#include "win16/detail/resource.h"
#include "win16/gdi.h"

namespace {

using kvtest::FrameworkTest;

class LibraryResources : public FrameworkTest {};

constexpr COLORREF kGreen = RGB(0, 255, 0);

struct BitmapCase {
    LPCSTR name;       // resource name or MAKEINTRESOURCE id
    const char* what;  // for messages
    int width, height;
    bool green;  // has pixels of the transparent green
};
const BitmapCase kBitmaps[] = {
    {"HR1", "HR1", 13, 13, true},
    {"HR2", "HR2", 13, 13, true},
    {"HR3", "HR3", 13, 13, true},
    {"HR4", "HR4", 13, 13, true},
    {"HC1", "HC1", 13, 13, false},
    {"HC2", "HC2", 13, 13, false},
    {"HC3", "HC3", 13, 13, false},
    {"HC4", "HC4", 13, 13, false},
    {"HC5", "HC5", 13, 13, false},
    {"HC6", "HC6", 13, 13, false},
    {"RB1", "RB1", 13, 13, true},
    {"RB2", "RB2", 13, 13, true},
    {"RB3", "RB3", 13, 13, true},
    {"RB4", "RB4", 13, 13, true},
    {"CB1", "CB1", 13, 13, false},
    {"CB2", "CB2", 13, 13, false},
    {"CB3", "CB3", 13, 13, false},
    {"CB4", "CB4", 13, 13, false},
    {"CB5", "CB5", 13, 13, false},
    {"CB6", "CB6", 13, 13, false},
    {"OK1", "OK1", 28, 27, true},
    {"OK2", "OK2", 28, 27, true},
    {"CAN1", "CAN1", 24, 27, true},
    {"CAN2", "CAN2", 24, 27, true},
    {"HLP1", "HLP1", 19, 31, true},
    {"HLP2", "HLP2", 19, 31, true},
    {"OK", "OK", 10, 10, true},
    {"CANCEL", "CANCEL", 10, 10, true},
    {"CLR", "CLR", 12, 12, true},
    {"GPUSH", "GPUSH", 21, 12, true},
    {MAKEINTRESOURCE(2002), "2002", 7, 9, true},
    {MAKEINTRESOURCE(2003), "2003", 9, 12, true},
    {MAKEINTRESOURCE(2004), "2004", 7, 9, true},
    {MAKEINTRESOURCE(2005), "2005", 9, 12, true},
    {MAKEINTRESOURCE(7110), "7110", 5, 3, true},
    {MAKEINTRESOURCE(7111), "7111", 7, 4, true},
    {MAKEINTRESOURCE(7112), "7112", 5, 3, true},
    {MAKEINTRESOURCE(7113), "7113", 7, 4, true},
    {MAKEINTRESOURCE(7210), "7210", 5, 3, true},
    {MAKEINTRESOURCE(7211), "7211", 7, 4, true},
    {MAKEINTRESOURCE(7212), "7212", 5, 3, true},
    {MAKEINTRESOURCE(7213), "7213", 7, 4, true},
};
static_assert(std::size(kBitmaps) == 42);

const WORD kCursors[] = {4301, 4302, 4303, 4304, 4401, 4402, 4403, 4404};

TEST_F(LibraryResources, BitmapsHaveTheirSizes) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.what);
        const uint8_t* data = nullptr;
        size_t size = 0;
        ASSERT_TRUE(win16::ResourceBytes(Library(), c.name, RT_BITMAP, &data, &size));
        win16::DibView dib{};
        ASSERT_TRUE(win16::DibParse(data, size, &dib));
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.bit_count, 4) << "a 16-colour DIB";
        EXPECT_EQ(dib.compression, 0u);

        HBITMAP bm = LoadBitmap(Library(), c.name);
        ASSERT_NE(bm, nullptr);
        BITMAP info{};
        ASSERT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        HBITMAP old = SelectObject(mem, bm);
        bool green = false;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                green |= GetPixel(mem, x, y) == kGreen;
        EXPECT_EQ(green, c.green);
        SelectObject(mem, old);
        DeleteObject(bm);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// The drop arrows and the spin arrows: black in the normal forms, only the
// two greys in the disabled ones (a dither, no black left).
TEST_F(LibraryResources, DisabledArrowsAreGreyDithers) {
    HDC mem = CreateCompatibleDC(nullptr);
    for (WORD base : {WORD{2002}, WORD{2003}, WORD{7110}, WORD{7111}, WORD{7210}, WORD{7211}}) {
        SCOPED_TRACE(base);
        HBITMAP normal = LoadBitmap(Library(), MAKEINTRESOURCE(base));
        HBITMAP grey = LoadBitmap(Library(), MAKEINTRESOURCE(base + 2));
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(grey, nullptr);
        BITMAP info{};
        GetObject(normal, sizeof info, &info);
        std::vector<COLORREF> shape;
        HBITMAP old = SelectObject(mem, normal);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
                shape.push_back(GetPixel(mem, x, y));
        SelectObject(mem, grey);
        int dark = 0, light = 0;
        for (int y = 0, i = 0; y < info.bmHeight; ++y) {
            for (int x = 0; x < info.bmWidth; ++x, ++i) {
                COLORREF g = GetPixel(mem, x, y);
                if (shape[i] == kGreen) {
                    EXPECT_EQ(g, kGreen) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(shape[i], RGB(0, 0, 0)) << x << "," << y;
                dark += g == RGB(128, 128, 128);
                light += g == RGB(192, 192, 192);
            }
        }
        EXPECT_GT(dark, 0);
        EXPECT_GT(light, 0);
        EXPECT_EQ(dark + light, static_cast<int>(std::count(shape.begin(), shape.end(), 0)));
        SelectObject(mem, old);
        DeleteObject(normal);
        DeleteObject(grey);
    }
    DeleteDC(mem);
}

TEST_F(LibraryResources, CursorsAndIcon) {
    for (WORD id : kCursors) {
        SCOPED_TRACE(id);
        EXPECT_NE(LoadCursor(Library(), MAKEINTRESOURCE(id)), nullptr);
        win16::IconImage image{};
        ASSERT_TRUE(
            win16::ResourceLoadIconImage(Library(), MAKEINTRESOURCE(id), true, 32, 32, &image));
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
        EXPECT_EQ(image.bit_count, 1);
        EXPECT_GE(image.hotspot_x, 0);
        EXPECT_LT(image.hotspot_x, 32);
        EXPECT_LT(image.hotspot_y, 32);
    }
    EXPECT_NE(LoadIcon(Library(), MAKEINTRESOURCE(3000)), nullptr);
    win16::IconImage icon{};
    ASSERT_TRUE(
        win16::ResourceLoadIconImage(Library(), MAKEINTRESOURCE(3000), false, 32, 32, &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
    EXPECT_EQ(icon.bit_count, 4);
}

TEST_F(LibraryResources, ButtonDefaultStrings) {
    struct Case {
        UINT id;
        const char* text;  // null: no such string
    };
    const Case kCases[] = {
        {1250, "HR1:HR2:HR3:HR2"},
        {1251, "HC1:HC2:HC3:HC4"},
        {1252, "HC1:HC2:HC3:HC4:HC5:HC6"},
        {1253, "333;"},
        {1254, "441;"},
        {1255, "HBPush"},
        {1256, nullptr},
        {1257, "HBRadio"},
        {1258, "HBCheck"},
        {1259, "HB3State"},
        {1260, nullptr},
        {1261, nullptr},
        {1262, "333w;"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        char text[64] = {};
        int n = LoadString(Library(), c.id, text, sizeof text);
        if (!c.text) {
            EXPECT_EQ(n, 0);
            continue;
        }
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

// ---- The edit bar template ----------------------------------------------------------------
class TemplateReader {
public:
    TemplateReader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    uint8_t U8() { return at_ < n_ ? p_[at_++] : (ok_ = false, 0); }
    uint16_t U16() {
        uint16_t lo = U8();
        return static_cast<uint16_t>(lo | U8() << 8);
    }
    uint32_t U32() {
        uint32_t lo = U16();
        return lo | static_cast<uint32_t>(U16()) << 16;
    }
    std::string Str() {
        std::string s;
        while (char c = static_cast<char>(U8()))
            s += c;
        return s;
    }
    bool ok() const { return ok_ && at_ == n_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
    bool ok_ = true;
};

TEST_F(LibraryResources, GridEditBarTemplate) {
    HRSRC r = FindResource(Library(), MAKEINTRESOURCE(4103), RT_DIALOG);
    ASSERT_NE(r, nullptr);
    HGLOBAL h = LoadResource(Library(), r);
    const auto* p = static_cast<const uint8_t*>(LockResource(h));
    ASSERT_NE(p, nullptr);
    TemplateReader t(p, SizeofResource(Library(), r));
    const uint32_t style = t.U32();
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    const int count = t.U8();
    const int16_t frame[4] = {static_cast<int16_t>(t.U16()), static_cast<int16_t>(t.U16()),
                              static_cast<int16_t>(t.U16()), static_cast<int16_t>(t.U16())};
    EXPECT_EQ(frame[2], 272);
    EXPECT_EQ(frame[3], 13);
    EXPECT_EQ(t.Str(), "") << "menu";
    EXPECT_EQ(t.Str(), "") << "class";
    EXPECT_EQ(t.Str(), "") << "caption";
    constexpr DWORD kSetFont = 0x40;  // the template carries a point size and a face
    ASSERT_TRUE(style & kSetFont) << "the toolbar takes the template's font";
    EXPECT_EQ(t.U16(), 8);
    EXPECT_EQ(t.Str(), "MS Sans Serif");

    // The STATIC kinds of the items (the low bits of their style).
    constexpr DWORD kLeft = 0x0, kRight = 0x2, kBlackFrame = 0x7;
    struct Item {
        int16_t x, y, cx, cy;
        WORD id;
        std::string cls;  // class name, or "#80".."#85" for the predefined ones
        DWORD low;        // the low word of the style
        DWORD on, off;    // window style bits that must be set, and clear
        std::string text;
    };
    const Item kItems[] = {
        {3, 3, 47, 8, 4185, "#82", kLeft, WS_VISIBLE, 0, ""},
        {49, 3, 18, 8, 4187, "#82", kRight, WS_VISIBLE, 0, ""},
        {69, 1, 10, 11, 1, "HButt", 0, 0, WS_VISIBLE, "444;;OK"},
        {78, 1, 10, 11, 2, "HButt", 0, 0, WS_VISIBLE, "444;;CANCEL"},
        {88, 1, 105, 11, 4186, "#82", kBlackFrame, 0, WS_VISIBLE, ""},
        {195, 0, 50, 12, 4158, "HEdit_SS", 0, WS_DISABLED, WS_VISIBLE, "%ssRead Only"},
    };
    ASSERT_EQ(count, static_cast<int>(std::size(kItems)));
    for (const Item& want : kItems) {
        SCOPED_TRACE(want.id);
        EXPECT_EQ(static_cast<int16_t>(t.U16()), want.x);
        EXPECT_EQ(static_cast<int16_t>(t.U16()), want.y);
        EXPECT_EQ(static_cast<int16_t>(t.U16()), want.cx);
        EXPECT_EQ(static_cast<int16_t>(t.U16()), want.cy);
        EXPECT_EQ(t.U16(), want.id);
        const uint32_t item_style = t.U32();
        EXPECT_EQ(item_style & WS_CHILD, WS_CHILD);
        EXPECT_EQ(item_style & 0xFFFF, want.low);
        EXPECT_EQ(item_style & want.on, want.on);
        EXPECT_EQ(item_style & want.off, 0u);
        uint8_t first = t.U8();
        std::string cls;
        if (first >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "#%02X", first);
            cls = buf;
        } else if (first) {
            cls = std::string(1, static_cast<char>(first)) + t.Str();
        }
        EXPECT_EQ(cls, want.cls);
        EXPECT_EQ(t.Str(), want.text);
        EXPECT_EQ(t.U8(), 0) << "no creation data";
    }
    EXPECT_TRUE(t.ok()) << "the template ends after its items";
    FreeResource(h);
}

// ---- The contact sheet ----------------------------------------------------------------------
// Each image three times enlarged on a button-face background, bitmaps with
// their green shown, cursors and the icon drawn by DrawIcon onto the face.
TEST_F(LibraryResources, ContactSheet) {
    constexpr int kScale = 3;
    constexpr int kCell = 32 * kScale + 8;
    constexpr int kPerRow = 9;
    constexpr COLORREF kFace = RGB(192, 192, 192);
    HDC screen = GetDC(nullptr);
    HBRUSH face = CreateSolidBrush(kFace);
    const RECT sheet{0, 0, kPerRow * kCell, 6 * kCell};
    FillRect(screen, &sheet, face);
    HDC mem = CreateCompatibleDC(screen);
    int cell = 0;
    auto draw = [&](HDC from, int width, int height) {
        int x = (cell % kPerRow) * kCell + 4;
        int y = (cell / kPerRow) * kCell + 4;
        ++cell;
        StretchBlt(screen, x, y, width * kScale, height * kScale, from, 0, 0, width, height,
                   SRCCOPY);
        // Something other than the background was drawn.
        bool drawn = false;
        for (int py = 0; py < height && !drawn; ++py)
            for (int px = 0; px < width && !drawn; ++px)
                drawn = GetPixel(screen, x + px * kScale, y + py * kScale) != kFace;
        return drawn;
    };
    for (const BitmapCase& c : kBitmaps) {
        HBITMAP bm = LoadBitmap(Library(), c.name);
        ASSERT_NE(bm, nullptr) << c.what;
        HBITMAP old = SelectObject(mem, bm);
        EXPECT_TRUE(draw(mem, c.width, c.height)) << c.what;
        SelectObject(mem, old);
        DeleteObject(bm);
    }
    cell = (cell + kPerRow - 1) / kPerRow * kPerRow;  // cursors and icon on a row of their own
    HBITMAP canvas = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP old = SelectObject(mem, canvas);
    const RECT square{0, 0, 32, 32};
    auto draw_icon = [&](HICON icon) {
        FillRect(mem, &square, face);
        EXPECT_TRUE(DrawIcon(mem, 0, 0, icon));
        return draw(mem, 32, 32);
    };
    for (WORD id : kCursors)
        EXPECT_TRUE(draw_icon(LoadCursor(Library(), MAKEINTRESOURCE(id)))) << id;
    EXPECT_TRUE(draw_icon(LoadIcon(Library(), MAKEINTRESOURCE(3000))));
    SelectObject(mem, old);
    DeleteObject(canvas);
    DeleteDC(mem);
    DeleteObject(face);
    ReleaseDC(nullptr, screen);
    win16::Box area{0, 0, sheet.right, sheet.bottom};
    EXPECT_TRUE(win16::DisplaySnapshot("library_images.png", &area));
}

}  // namespace
