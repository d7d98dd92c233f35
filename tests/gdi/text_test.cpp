// Fonts and text: the stock font sizes the library's layouts depend on,
// the font mapper, extents, DrawText's flags, tab stops, GrayString, and
// one golden image of rendered text.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_test_support.h"

using kvtest::Canvas;

namespace {

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(SystemFont, MeasuresAsOnAVgaScreen) {
    HDC screen = GetDC(nullptr);
    SIZE sz{};
    ASSERT_TRUE(GetTextExtentPoint(screen, kLetters, 52, &sz));
    EXPECT_EQ(sz.cx / 52, 8) << "base unit x";
    EXPECT_EQ(sz.cy, 16) << "base unit y";
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(screen, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "the bit means variable pitch";
    ReleaseDC(nullptr, screen);
}

TEST(StockFonts, HaveTheirDocumentedCells) {
    const struct {
        int stock;
        int height;
        int fixed_width;  // 0: proportional
    } cases[] = {{SYSTEM_FONT, 16, 0},     {DEVICE_DEFAULT_FONT, 16, 0}, {ANSI_VAR_FONT, 13, 0},
                 {ANSI_FIXED_FONT, 13, 7}, {SYSTEM_FIXED_FONT, 15, 8},   {OEM_FIXED_FONT, 15, 8}};
    Canvas c(1, 1);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stock);
        SelectObject(c.dc(), GetStockObject(k.stock));
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc(), &tm);
        EXPECT_EQ(tm.tmHeight, k.height);
        if (k.fixed_width) {
            EXPECT_EQ(tm.tmAveCharWidth, k.fixed_width);
            EXPECT_EQ(tm.tmMaxCharWidth, k.fixed_width);
            EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
        }
        // What GetObject reports recreates the same font.
        LOGFONT lf{};
        ASSERT_EQ(GetObject(GetStockObject(k.stock), sizeof lf, &lf), int(sizeof lf));
        HFONT copy = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(c.dc(), reinterpret_cast<HGDIOBJ>(copy));
        TEXTMETRIC tm2{};
        GetTextMetrics(c.dc(), &tm2);
        EXPECT_EQ(tm2.tmHeight, tm.tmHeight);
        EXPECT_EQ(tm2.tmAscent, tm.tmAscent);
        EXPECT_EQ(tm2.tmAveCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(tm2.tmMaxCharWidth, tm.tmMaxCharWidth);
        EXPECT_EQ(tm2.tmCharSet, tm.tmCharSet);
        SelectObject(c.dc(), old);
        DeleteObject(copy);
    }
    EXPECT_EQ(GetTextFace(c.dc(), 0, nullptr), int(std::strlen("DejaVu Sans Mono")));
}

TEST(FontMapper, FacesWeightsAndHeights) {
    Canvas c(1, 1);
    auto face_of = [&](HFONT f) {
        HFONT old = SelectObject(c.dc(), f);
        char name[LF_FACESIZE];
        GetTextFace(c.dc(), sizeof name, name);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc(), &tm);
        SelectObject(c.dc(), old);
        DeleteObject(f);
        return std::make_pair(std::string(name), tm);
    };
    const struct {
        const char* face;
        int pitch;
        const char* mapped;
    } faces[] = {{"MS Sans Serif", 0, "DejaVu Sans"}, {"helv", 0, "DejaVu Sans"},
                 {"Arial", 0, "DejaVu Sans"},         {"Courier", 0, "DejaVu Sans Mono"},
                 {"Terminal", 0, "DejaVu Sans Mono"}, {"Arial", FIXED_PITCH, "DejaVu Sans Mono"},
                 {"Tms Rmn", 0, "DejaVu Serif"},      {"Times New Roman", 0, "DejaVu Serif"},
                 {"No Such Face", 0, "DejaVu Sans"},  {"", FF_ROMAN, "DejaVu Serif"}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        EXPECT_EQ(
            face_of(CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, DWORD(f.pitch), f.face)).first,
            f.mapped);
    }
    const auto bold =
        face_of(CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    const auto thin =
        face_of(CreateFont(-12, 0, 0, 0, FW_THIN, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    const auto normal =
        face_of(CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    EXPECT_EQ(thin.tmWeight, FW_NORMAL) << "100 to 400 share the regular face";
    EXPECT_GT(bold.tmAveCharWidth, normal.tmAveCharWidth - 1);
    // Negative heights ask for the em, positive ones for the cell.
    const auto em = face_of(CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    EXPECT_EQ(em.tmHeight - em.tmInternalLeading, 20);
    const auto cell = face_of(CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    EXPECT_EQ(cell.tmHeight, 20);
    const auto wide = face_of(CreateFont(-12, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")).second;
    EXPECT_NEAR(wide.tmAveCharWidth, 12, 1) << "lfWidth scales horizontally";
    const auto italic =
        face_of(CreateFont(-12, 0, 0, 0, 0, TRUE, TRUE, 0, 0, 0, 0, 0, 0, "Arial")).second;
    EXPECT_TRUE(italic.tmItalic);
    EXPECT_TRUE(italic.tmUnderlined);
}

TEST(TextExtent, IsTheSumOfTheCharacterWidths) {
    Canvas c(1, 1);
    const char* s = "Hello, World: 1234 \xE9\xE8\x80";
    int widths[256];
    ASSERT_TRUE(GetCharWidth(c.dc(), 0, 255, widths));
    int sum = 0;
    for (const char* p = s; *p; ++p)
        sum += widths[static_cast<unsigned char>(*p)];
    SIZE sz;
    GetTextExtentPoint(c.dc(), s, int(std::strlen(s)), &sz);
    EXPECT_EQ(sz.cx, sum);
    SetTextCharacterExtra(c.dc(), 2);
    GetTextExtentPoint(c.dc(), s, int(std::strlen(s)), &sz);
    EXPECT_EQ(sz.cx, sum + 2 * int(std::strlen(s)));
    EXPECT_EQ(GetTextExtent(c.dc(), "", 0), DWORD(MAKELONG(0, 16)));
    EXPECT_FALSE(GetCharWidth(c.dc(), 10, 300, widths));
}

TEST(TextOut, DrawsInTheTextColourOverAnOpaqueCell) {
    Canvas c(40, 20, 32, RGB(0, 255, 0));
    SetTextColor(c.dc(), RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    ASSERT_TRUE(TextOut(c.dc(), 2, 1, "Hi", 2));
    SIZE sz;
    GetTextExtentPoint(c.dc(), "Hi", 2, &sz);
    int red = 0, blue = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const COLORREF p = c.At(x, y);
            const bool in_cell = x >= 2 && x < 2 + sz.cx && y >= 1 && y < 1 + sz.cy;
            if (!in_cell) {
                ASSERT_EQ(p, RGB(0, 255, 0)) << x << ", " << y;
            }
            red += p == RGB(255, 0, 0);
            blue += p == RGB(0, 0, 255);
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, red);
    // Transparent: only the glyph pixels change.
    c.Fill(RGB(0, 255, 0));
    SetBkMode(c.dc(), TRANSPARENT);
    TextOut(c.dc(), 2, 1, "Hi", 2);
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            changed += c.At(x, y) != RGB(0, 255, 0);
    EXPECT_EQ(changed, red);
}

TEST(TextOut, AlignmentAndCurrentPosition) {
    Canvas c(1, 1);
    SIZE sz;
    GetTextExtentPoint(c.dc(), "abc", 3, &sz);
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveTo(c.dc(), 10, 0);
    TextOut(c.dc(), 0, 0, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc())), 10 + sz.cx);
    SetTextAlign(c.dc(), TA_RIGHT | TA_UPDATECP);
    TextOut(c.dc(), 0, 0, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc())), 10);
}

TEST(ExtTextOut, OpaqueRectangleAndClipping) {
    Canvas c(30, 20, 32, RGB(0, 255, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{5, 5, 12, 12};
    ExtTextOut(c.dc(), 5, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 5 && x < 12 && y >= 5 && y < 12;
            if (!inside) {
                ASSERT_EQ(c.At(x, y), RGB(0, 255, 0)) << "clipped at " << x << ", " << y;
            } else {
                ASSERT_NE(c.At(x, y), RGB(0, 255, 0));
            }
        }
}

int DrawTextRect(HDC dc, const char* text, UINT flags, RECT* r) {
    return DrawText(dc, text, -1, r, flags);
}

TEST(DrawText, CalcRectMeasuresLinesAndWrapsWords) {
    Canvas c(1, 1);
    SIZE one, two;
    GetTextExtentPoint(c.dc(), "one", 3, &one);
    GetTextExtentPoint(c.dc(), "two three", 9, &two);
    RECT r{10, 20, 10, 20};
    EXPECT_EQ(DrawTextRect(c.dc(), "one\ntwo three", DT_CALCRECT, &r), 32);
    EXPECT_EQ(r.right, 10 + two.cx);
    EXPECT_EQ(r.bottom, 20 + 32);
    r = RECT{0, 0, 0, 0};
    EXPECT_EQ(DrawTextRect(c.dc(), "one\r\ntwo three\n", DT_CALCRECT, &r), 32)
        << "CR LF; a final LF adds no line";
    r = RECT{0, 0, 0, 0};
    EXPECT_EQ(DrawTextRect(c.dc(), "one\ntwo", DT_CALCRECT | DT_SINGLELINE, &r), 16);
    r = RECT{0, 0, 0, 0};
    EXPECT_EQ(DrawTextRect(c.dc(), "", DT_CALCRECT, &r), 16) << "an empty text is one line high";
    EXPECT_EQ(r.right, 0);

    SIZE word;
    GetTextExtentPoint(c.dc(), "three", 5, &word);
    r = RECT{0, 0, int16_t(two.cx - 1), 0};  // "two three" no longer fits
    EXPECT_EQ(DrawTextRect(c.dc(), "two three", DT_CALCRECT | DT_WORDBREAK, &r), 32);
    EXPECT_EQ(r.right, word.cx) << "the widest wrapped line, trailing space dropped";
    r = RECT{0, 0, 5, 0};
    EXPECT_EQ(DrawTextRect(c.dc(), "unbreakable", DT_CALCRECT | DT_WORDBREAK, &r), 16)
        << "a long word stays whole";
}

TEST(DrawText, PrefixesTabsAndTabStops) {
    Canvas c(1, 1);
    SIZE plain, amp;
    GetTextExtentPoint(c.dc(), "Save", 4, &plain);
    GetTextExtentPoint(c.dc(), "&Save", 5, &amp);
    RECT r{0, 0, 0, 0};
    DrawTextRect(c.dc(), "&Save", DT_CALCRECT, &r);
    EXPECT_EQ(r.right, plain.cx) << "the prefix takes no room";
    r = RECT{0, 0, 0, 0};
    DrawTextRect(c.dc(), "&Save", DT_CALCRECT | DT_NOPREFIX, &r);
    EXPECT_EQ(r.right, amp.cx);
    SIZE one_amp;
    GetTextExtentPoint(c.dc(), "A&B", 3, &one_amp);
    r = RECT{0, 0, 0, 0};
    DrawTextRect(c.dc(), "A&&B", DT_CALCRECT, &r);
    EXPECT_EQ(r.right, one_amp.cx) << "&& shows one &";

    TEXTMETRIC tm;
    GetTextMetrics(c.dc(), &tm);
    r = RECT{0, 0, 0, 0};
    DrawTextRect(c.dc(), "a\tb", DT_CALCRECT | DT_EXPANDTABS, &r);
    int wb;
    GetCharWidth(c.dc(), 'b', 'b', &wb);
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + wb) << "stops every 8 average widths";
    // DT_TABSTOP: the high byte is the count (so it cannot be combined with
    // DT_CALCRECT); measure where the ink of "b" ends instead.
    auto ink_end = [&](UINT count) {
        Canvas w(200, 20);
        RECT rr{0, 0, 200, 20};
        DrawText(w.dc(), "a\tb", -1, &rr, DT_EXPANDTABS | DT_TABSTOP | (count << 8));
        int last = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                if (w.At(x, y) != RGB(255, 255, 255))
                    last = std::max(last, x);
        return last;
    };
    EXPECT_EQ(ink_end(5) - ink_end(2), 3 * tm.tmAveCharWidth)
        << "DT_TABSTOP: the high byte sets the count";
    // DT_TABSTOP's high byte is not read as flags: 0x400 here is a count, not DT_CALCRECT.
    Canvas wide(200, 20);
    r = RECT{0, 0, 200, 20};
    EXPECT_EQ(DrawText(wide.dc(), "x\ty", -1, &r, DT_EXPANDTABS | DT_TABSTOP | DT_CALCRECT), 16);
    EXPECT_EQ(r.right, 200) << "drawn, not measured";
}

TEST(DrawText, AlignsAndCentresVerticallyOnlyOnSingleLines) {
    Canvas c(60, 40);
    auto ink_box = [&](RECT* out) {
        *out = RECT{32767, 32767, -1, -1};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (c.At(x, y) != RGB(255, 255, 255)) {
                    out->left = std::min<int16_t>(out->left, int16_t(x));
                    out->top = std::min<int16_t>(out->top, int16_t(y));
                    out->right = std::max<int16_t>(out->right, int16_t(x + 1));
                    out->bottom = std::max<int16_t>(out->bottom, int16_t(y + 1));
                }
    };
    SetBkColor(c.dc(), RGB(0, 0, 255));  // the opaque cell shows where the line went
    RECT r{0, 0, 60, 40};
    SIZE sz;
    GetTextExtentPoint(c.dc(), "ab", 2, &sz);
    const struct {
        UINT flags;
        int left, top;
    } cases[] = {
        {DT_SINGLELINE | DT_VCENTER, 0, (40 - 16) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 60 - sz.cx, 40 - 16},
        {DT_SINGLELINE | DT_CENTER, (60 - sz.cx) / 2, 0},
        {DT_VCENTER, 0, 0},  // ignored without DT_SINGLELINE
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.flags);
        c.Fill(RGB(255, 255, 255));
        EXPECT_EQ(DrawText(c.dc(), "ab", 2, &r, k.flags), 16);
        RECT ink;
        ink_box(&ink);
        EXPECT_EQ(ink.left, k.left);
        EXPECT_EQ(ink.top, k.top);
        EXPECT_EQ(ink.right - ink.left, sz.cx);
    }
    // Without DT_NOCLIP the text stays inside the rectangle.
    c.Fill(RGB(255, 255, 255));
    RECT small{0, 0, 5, 5};
    DrawText(c.dc(), "WWW", 3, &small, DT_SINGLELINE);
    RECT ink;
    ink_box(&ink);
    EXPECT_LE(ink.right, 5);
    EXPECT_LE(ink.bottom, 5);
    c.Fill(RGB(255, 255, 255));
    DrawText(c.dc(), "WWW", 3, &small, DT_SINGLELINE | DT_NOCLIP);
    ink_box(&ink);
    EXPECT_GT(ink.right, 5);
}

TEST(TabbedText, StopsFromTheOriginAndOneStopRepeats) {
    Canvas c(1, 1);
    int wa, wb;
    GetCharWidth(c.dc(), 'a', 'a', &wa);
    GetCharWidth(c.dc(), 'b', 'b', &wb);
    const int every40[] = {40};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb\tb", 5, 1, every40)), 80 + wb);
    const int stops[] = {30, 50};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb\tb", 5, 2, stops)), 50 + wb);
    int space;
    GetCharWidth(c.dc(), ' ', ' ', &space);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\tb\tb\tb", 7, 2, stops)), 50 + wb + space + wb)
        << "past the last stop a tab is a space";
    TEXTMETRIC tm;
    GetTextMetrics(c.dc(), &tm);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc(), "a\t", 2, 0, nullptr)), 8 * tm.tmAveCharWidth);
    EXPECT_EQ(HIWORD(GetTabbedTextExtent(c.dc(), "a", 1, 0, nullptr)), 16);
    // TabbedTextOut counts stops from the tab origin, not from x.
    Canvas wide(120, 16);
    const LONG ext = TabbedTextOut(wide.dc(), 10, 0, "a\tb", 3, 1, every40, 0);
    EXPECT_EQ(LOWORD(ext), 40 + wb - 10);
}

BOOL CALLBACK DrawBlock(HDC dc, LPARAM, int) {
    RECT r{0, 0, 4, 2};
    return FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(GrayString, ThinsWhatTheOutputDrewAndPaintsItWithTheBrush) {
    Canvas c(8, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    ASSERT_TRUE(GrayString(c.dc(), red, DrawBlock, 0, 0, 1, 1, 6, 3));
    using Rows = std::vector<std::string>;
    EXPECT_EQ(kvtest::Picture(c.surface(), kvtest::BasicLegend()),
              (Rows{"........", ".r.r....", "..r.r...", "........"}));
    DeleteObject(red);
    // The plain form draws lpData with TextOut.
    Canvas t(40, 20);
    EXPECT_TRUE(
        GrayString(t.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>("Hi"), 0, 0, 0, 0, 0));
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            black += t.At(x, y) == RGB(0, 0, 0);
    EXPECT_GT(black, 5);
}

TEST(TextGolden, SampleLinesRenderExactly) {
    Canvas c(160, 48);
    RECT r{2, 0, 158, 48};
    SetBkMode(c.dc(), TRANSPARENT);
    DrawText(c.dc(), "&File  Edit\nCourier:", -1, &r, DT_LEFT);
    HGDIOBJ old = SelectObject(c.dc(), GetStockObject(ANSI_FIXED_FONT));
    TextOut(c.dc(), 70, 16, "0123", 4);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FIXED_FONT));
    SetTextColor(c.dc(), RGB(255, 0, 0));
    TextOut(c.dc(), 2, 32, "Fixedsys \xC4\xD6\xDC", 12);
    SelectObject(c.dc(), old);
    EXPECT_TRUE(kvtest::MatchesGolden(c.surface(), "text_sample"));
}

}  // namespace
