// Lines, shapes and the USER-side fills, every pixel checked on tiny
// bitmaps through text pictures.
#include <gtest/gtest.h>

#include "gdi_test_support.h"
#include "win16/user.h"

using kvtest::BasicLegend;
using kvtest::Canvas;
using kvtest::Picture;
using Rows = std::vector<std::string>;

namespace {

TEST(Rectangle, PenOutlinesAndBrushFillsTheInside) {
    Canvas c(6, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH old = SelectObject(c.dc(), red);
    Rectangle(c.dc(), 0, 0, 5, 4);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"#####.", "#rrr#.", "#rrr#.", "#####.", "......"}));
    SelectObject(c.dc(), old);
    DeleteObject(red);
}

TEST(Rectangle, NullPenLeavesLastRowAndColumnUnfilled) {
    Canvas c(6, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH old = SelectObject(c.dc(), red);
    HGDIOBJ old_pen = SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 0, 0, 5, 4);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"rrrr..", "rrrr..", "rrrr..", "......", "......"}));
    // The library's "one pixel larger" fill with no pen covers exactly the rectangle.
    c.Fill(RGB(255, 255, 255));
    Rectangle(c.dc(), 1, 1, 4 + 1, 3 + 1);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"......", ".rrr..", ".rrr..", "......", "......"}));
    SelectObject(c.dc(), old_pen);
    SelectObject(c.dc(), old);
    DeleteObject(red);
}

TEST(Rectangle, NullBrushDrawsOnlyTheOutlineAndWidePensCentre) {
    Canvas c(7, 7);
    SelectObject(c.dc(), reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    HPEN old = SelectObject(c.dc(), wide);
    Rectangle(c.dc(), 1, 1, 7, 7);  // outline lines at 1 and 6, three pixels wide, centred
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"bbbbbbb", "bbbbbbb", "bbbbbbb", "bbb..bb", "bbb..bb", "bbbbbbb", "bbbbbbb"}));
    SelectObject(c.dc(), old);
    DeleteObject(wide);
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    Rows expected;
};

TEST(LineTo, LeavesOutTheEndPointInEveryOctant) {
    const LineCase cases[] = {
        {"east", 1, 2, 5, 2, {"......", "......", ".####.", "......", "......", "......"}},
        {"west", 5, 2, 1, 2, {"......", "......", "..####", "......", "......", "......"}},
        {"south", 2, 0, 2, 4, {"..#...", "..#...", "..#...", "..#...", "......", "......"}},
        {"north", 2, 4, 2, 0, {"......", "..#...", "..#...", "..#...", "..#...", "......"}},
        {"south-east 45", 0, 0, 4, 4, {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
        {"north-west 45", 4, 4, 0, 0, {"......", ".#....", "..#...", "...#..", "....#.", "......"}},
        {"north-east 45", 0, 4, 4, 0, {"......", "...#..", "..#...", ".#....", "#.....", "......"}},
        {"south-west 45", 4, 0, 0, 4, {"....#.", "...#..", "..#...", ".#....", "......", "......"}},
        // Shallow and steep: halves round towards the start point.
        {"x-major", 0, 0, 4, 1, {"###...", "...#..", "......", "......", "......", "......"}},
        {"x-major reversed",
         4,
         1,
         0,
         0,
         {".#....", "..###.", "......", "......", "......", "......"}},
        {"y-major", 0, 0, 1, 4, {"#.....", "#.....", "#.....", ".#....", "......", "......"}},
        {"zero length", 3, 3, 3, 3, {"......", "......", "......", "......", "......", "......"}},
    };
    for (const LineCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        Canvas c(6, 6);
        MoveTo(c.dc(), lc.x0, lc.y0);
        LineTo(c.dc(), lc.x1, lc.y1);
        EXPECT_EQ(Picture(c.surface(), BasicLegend()), lc.expected);
        EXPECT_EQ(GetCurrentPosition(c.dc()), DWORD(MAKELONG(lc.x1, lc.y1)));
    }
}

TEST(LineTo, ClosedXorFigurePaintsEachCornerOnce) {
    // The bevel ring recipe: four LineTo calls, the last one adding the
    // corner pixel the first left out. Under R2_XORPEN a doubly painted
    // pixel would come back white.
    Canvas c(5, 5);
    SetROP2(c.dc(), R2_XORPEN);
    HPEN white = reinterpret_cast<HPEN>(GetStockObject(WHITE_PEN));
    SelectObject(c.dc(), white);
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 4, 0);
    LineTo(c.dc(), 4, 4);
    LineTo(c.dc(), 0, 4);
    LineTo(c.dc(), 0, 0);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"#####", "#...#", "#...#", "#...#", "#####"}));
    // Drawing it again restores white.
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 4, 0);
    LineTo(c.dc(), 4, 4);
    LineTo(c.dc(), 0, 4);
    LineTo(c.dc(), 0, 0);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{".....", ".....", ".....", ".....", "....."}));
}

TEST(LineTo, Rop2ModesCombinePenAndDestination) {
    // Pen red (0xFF0000 as RGB) over a destination of RGB(0, 255, 255).
    struct Case {
        int rop2;
        COLORREF expected;
    } cases[] = {
        {R2_BLACK, RGB(0, 0, 0)},          {R2_NOTMERGEPEN, RGB(0, 0, 0)},
        {R2_MASKNOTPEN, RGB(0, 255, 255)}, {R2_NOTCOPYPEN, RGB(0, 255, 255)},
        {R2_MASKPENNOT, RGB(255, 0, 0)},   {R2_NOT, RGB(255, 0, 0)},
        {R2_XORPEN, RGB(255, 255, 255)},   {R2_NOTMASKPEN, RGB(255, 255, 255)},
        {R2_MASKPEN, RGB(0, 0, 0)},        {R2_NOTXORPEN, RGB(0, 0, 0)},
        {R2_NOP, RGB(0, 255, 255)},        {R2_MERGENOTPEN, RGB(0, 255, 255)},
        {R2_COPYPEN, RGB(255, 0, 0)},      {R2_MERGEPENNOT, RGB(255, 0, 0)},
        {R2_MERGEPEN, RGB(255, 255, 255)}, {R2_WHITE, RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rop2);
        Canvas c(3, 1, 32, RGB(0, 255, 255));
        HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HPEN old = SelectObject(c.dc(), red);
        EXPECT_EQ(SetROP2(c.dc(), k.rop2), R2_COPYPEN);
        MoveTo(c.dc(), 0, 0);
        LineTo(c.dc(), 3, 0);
        EXPECT_EQ(c.At(1, 0), k.expected);
        SelectObject(c.dc(), old);
        DeleteObject(red);
    }
}

TEST(LineTo, DottedPenDrawsGapsOnlyWhenOpaque) {
    Canvas c(8, 2);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HPEN old = SelectObject(c.dc(), dot);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 8, 0);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveTo(c.dc(), 0, 1);
    LineTo(c.dc(), 8, 1);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"rrrbbbrr", "rrr...rr"}));
    SelectObject(c.dc(), old);
    DeleteObject(dot);
}

TEST(Fills, FillFrameInvertAndFocusRect) {
    Canvas c(6, 5);
    HBRUSH black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT r{1, 1, 5, 4};
    FrameRect(c.dc(), &r, black);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"......", ".####.", ".#..#.", ".####.", "......"}));
    InvertRect(c.dc(), &r);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"......", "......", "..##..", "......", "......"}));
    c.Fill(RGB(255, 255, 255));
    RECT all{0, 0, 6, 5};
    DrawFocusRect(c.dc(), &all);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."}));
    DrawFocusRect(c.dc(), &all);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"......", "......", "......", "......", "......"}));
    FillRect(c.dc(), &r, black);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()),
              (Rows{"......", ".####.", ".####.", ".####.", "......"}));
}

TEST(Fills, SystemColourBrushNeedsASourceAndUsesIt) {
    Canvas c(2, 1);
    RECT r{0, 0, 2, 1};
    const HBRUSH window_plus_one = reinterpret_cast<HBRUSH>(uintptr_t(5 + 1));
    win16::GdiSetSysColorSource(nullptr);
    EXPECT_EQ(FillRect(c.dc(), &r, window_plus_one), 0) << "no USER colours registered";
    win16::GdiSetSysColorSource(
        [](int index) -> COLORREF { return index == 5 ? RGB(0, 0, 255) : 0; });
    EXPECT_EQ(FillRect(c.dc(), &r, window_plus_one), 1);
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
    win16::GdiSetSysColorSource(nullptr);
}

TEST(Fills, HatchAndPatternBrushesFollowBackgroundRules) {
    Canvas c(8, 8, 32, RGB(0, 255, 0));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{0, 0, 8, 8};
    FillRect(c.dc(), &r, hatch);
    EXPECT_EQ(c.At(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255)) << "opaque: gaps in the background colour";
    c.Fill(RGB(0, 255, 0));
    SetBkMode(c.dc(), TRANSPARENT);
    FillRect(c.dc(), &r, hatch);
    EXPECT_EQ(c.At(4, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0)) << "transparent: gaps untouched";
    DeleteObject(hatch);

    // A monochrome pattern: 0 bits in the text colour, 1 bits in the background.
    const uint8_t bits[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                              0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pat = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH pb = CreatePatternBrush(pat);
    DeleteObject(pat);  // the brush keeps its own copy
    SetTextColor(c.dc(), RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    FillRect(c.dc(), &r, pb);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255)) << "1 bit: background";
    EXPECT_EQ(c.At(1, 0), RGB(255, 0, 0)) << "0 bit: text colour";
    EXPECT_EQ(c.At(0, 1), RGB(255, 0, 0));
    DeleteObject(pb);
}

TEST(Clipping, ExcludeAndIntersectAffectLaterDrawing) {
    Canvas c(6, 3);
    HBRUSH black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 0, 4, 3), COMPLEXREGION);
    RECT all{0, 0, 6, 3};
    FillRect(c.dc(), &all, black);
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"##..##", "##..##", "##..##"}));
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_TRUE(EqualRect(&box, &all));
    EXPECT_EQ(IntersectClipRect(c.dc(), 0, 1, 6, 2), COMPLEXREGION);
    c.Fill(RGB(255, 255, 255));  // FillRect is clipped too
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"##..##", "......", "##..##"}));
    EXPECT_FALSE(PtVisible(c.dc(), 2, 1));
    EXPECT_TRUE(PtVisible(c.dc(), 1, 1));
    EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
    c.Fill(RGB(255, 255, 255));
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"......", "......", "......"}));
}

TEST(Mapping, OriginsMoveDrawingAndConvertPoints) {
    Canvas c(4, 4);
    EXPECT_EQ(SetWindowOrg(c.dc(), 10, 20), DWORD(0));
    EXPECT_EQ(SetViewportOrg(c.dc(), 1, 1), DWORD(0));
    SetPixel(c.dc(), 11, 21, RGB(0, 0, 0));  // device (2, 2)
    EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
    POINT p{11, 21};
    LPtoDP(c.dc(), &p, 1);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 2);
    DPtoLP(c.dc(), &p, 1);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(GetWindowOrg(c.dc()), DWORD(MAKELONG(10, 20)));
    RECT box;
    GetClipBox(c.dc(), &box);
    EXPECT_EQ(box.left, 9);  // the bitmap's device area in logical units
    EXPECT_EQ(box.right, 13);
    EXPECT_EQ(SetMapMode(c.dc(), MM_ANISOTROPIC), 0) << "only MM_TEXT exists";
    EXPECT_EQ(GetMapMode(c.dc()), MM_TEXT);
}

TEST(Shapes, EllipseIsSymmetricAndFollowsTheRectangleRule) {
    Canvas c(9, 7);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH old = SelectObject(c.dc(), red);
    Ellipse(c.dc(), 0, 0, 9, 7);
    const Rows pic = Picture(c.surface(), BasicLegend());
    for (size_t y = 0; y < pic.size(); ++y) {
        EXPECT_EQ(pic[y], std::string(pic[y].rbegin(), pic[y].rend())) << "row " << y << " mirrors";
        EXPECT_EQ(pic[y], pic[pic.size() - 1 - y]) << "rows mirror top to bottom";
    }
    EXPECT_EQ(pic[3], "#rrrrrrr#");
    EXPECT_EQ(pic[0].front(), '.');
    SelectObject(c.dc(), old);
    DeleteObject(red);
}

TEST(Pixels, SetPixelReportsTheColourSetAndRespectsTheClip) {
    Canvas mono(4, 1, 1);
    EXPECT_EQ(SetPixel(mono.dc(), 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255))
        << "light grey is white in mono";
    EXPECT_EQ(SetPixel(mono.dc(), 1, 0, RGB(100, 100, 100)), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mono.dc(), 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(SetPixel(mono.dc(), 9, 0, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(mono.dc(), -1, 0), CLR_INVALID);
}

}  // namespace

namespace {

TEST(DrawIcon, AndMaskThenXorImage) {
    // 4 x 1: mask 0 + red (red), mask 0 + black (black), mask 1 + black
    // (transparent), mask 1 + white (inverted screen).
    const uint8_t and_mask[2] = {0x30, 0x00};
    const uint8_t xor_image[12] = {0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255};
    HICON icon = CreateIcon(nullptr, 4, 1, 1, 24, and_mask, xor_image);
    ASSERT_NE(icon, nullptr);
    Canvas c(5, 1, 32, RGB(0, 255, 0));
    EXPECT_TRUE(DrawIcon(c.dc(), 1, 0, icon));
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(c.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(3, 0), RGB(0, 255, 0)) << "transparent";
    EXPECT_EQ(c.At(4, 0), RGB(255, 0, 255)) << "inverted";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(c.dc(), 0, 0, icon)) << "a destroyed icon";
}

}  // namespace
