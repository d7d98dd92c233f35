// Objects and DCs: stock objects, selection and deletion rules, GetObject,
// stale handles, live-object counts, DC defaults, SaveDC/RestoreDC and
// GetDeviceCaps.
#include <gtest/gtest.h>

#include "gdi_test_support.h"
#include "win16/detail/display.h"
#include "win16/detail/handles.h"

using kvtest::LiveGdiObjects;

namespace {

TEST(StockObjects, SurviveDeleteObjectAndHaveTheirColours) {
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                  WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                  SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
        SCOPED_TRACE(i);
        HGDIOBJ h = GetStockObject(i);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(DeleteObject(h));
        EXPECT_TRUE(IsGDIObject(h));
        EXPECT_EQ(GetStockObject(i), h);
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGBRUSH lb;
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    LOGPEN lp;
    ASSERT_EQ(GetObject(GetStockObject(NULL_PEN), sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_NULL));
}

TEST(DcDefaults, MatchWindows) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(0));
    HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ font = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(brush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(font, GetStockObject(SYSTEM_FONT));
    // A new memory DC holds a 1 x 1 monochrome bitmap, so a bitmap
    // "compatible" with it is monochrome.
    HBITMAP bm = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP info;
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidthBytes, 2);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(Selection, ReturnsThePreviousObjectAndBlocksDeletion) {
    const size_t before = LiveGdiObjects();
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        HPEN old = SelectObject(dc, pen);
        EXPECT_EQ(old, reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN)));
        EXPECT_FALSE(DeleteObject(pen)) << "selected objects cannot be deleted";
        EXPECT_EQ(SelectObject(dc, old), pen);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_FALSE(DeleteObject(pen)) << "stale";
        EXPECT_FALSE(IsGDIObject(pen));
        EXPECT_EQ(SelectObject(dc, pen), nullptr) << "a stale handle cannot be selected";
        DeleteDC(dc);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(Selection, ABitmapGoesIntoOneMemoryDcOnly) {
    const size_t before = LiveGdiObjects();
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(screen, bm), nullptr) << "not into a screen DC";
    HBITMAP old = SelectObject(a, bm);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(SelectObject(b, bm), nullptr) << "already in another DC";
    EXPECT_FALSE(DeleteObject(bm));
    SelectObject(a, old);
    EXPECT_NE(SelectObject(b, bm), nullptr) << "free again";
    DeleteDC(b);  // deleting the DC lets go of its bitmap
    EXPECT_TRUE(DeleteObject(bm));
    DeleteDC(a);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GetObject, DescribesPensBrushesFontsBitmapsAndPalettes) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(10, 20, 30));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(1, 1, 1));
    LOGBRUSH lb{};
    GetObject(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, HS_DIAGCROSS);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    LOGFONT lf{};
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Helv");
    HBITMAP bm = CreateBitmap(13, 5, 1, 32, nullptr);
    BITMAP b{};
    EXPECT_EQ(GetObject(bm, sizeof b, &b), int(sizeof b));
    EXPECT_EQ(b.bmWidth, 13);
    EXPECT_EQ(b.bmHeight, 5);
    EXPECT_EQ(b.bmWidthBytes, 52);
    EXPECT_EQ(b.bmPlanes, 1);
    EXPECT_EQ(b.bmBitsPixel, 32);
    EXPECT_EQ(GetObject(bm, 4, &b), 4) << "a short buffer takes what fits";
    EXPECT_EQ(GetObject(bm, 0, nullptr), int(sizeof(BITMAP)));
    for (HGDIOBJ h : {reinterpret_cast<HGDIOBJ>(pen), reinterpret_cast<HGDIOBJ>(hatch),
                      reinterpret_cast<HGDIOBJ>(font), reinterpret_cast<HGDIOBJ>(bm)})
        EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetObject(bm, sizeof b, &b), 0) << "stale";
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr)
        << "8-bit device bitmaps are not supported";
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
}

TEST(Palettes, KeepEntriesAndResolveIndexes) {
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp{{0x300, 2, {{10, 20, 30, 0}}}, {{200, 100, 50, 0}}};
    HPALETTE pal = CreatePalette(&lp.head);
    ASSERT_NE(pal, nullptr);
    WORD count = 0;
    EXPECT_EQ(GetObject(pal, sizeof count, &count), int(sizeof count));
    EXPECT_EQ(count, 2);
    kvtest::Canvas c(2, 1);
    HPALETTE old = SelectPalette(c.dc(), pal, FALSE);
    EXPECT_EQ(old, reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_EQ(RealizePalette(c.dc()), 0u);
    SetPixel(c.dc(), 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(c.At(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(12, 20, 30)), 0u);
    EXPECT_FALSE(DeleteObject(pal));
    SelectPalette(c.dc(), old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
    lp.head.palVersion = 0x200;
    EXPECT_EQ(CreatePalette(&lp.head), nullptr);
}

TEST(SaveDc, RestoresAttributesObjectsAndClip) {
    const size_t before = LiveGdiObjects();
    kvtest::Canvas c(4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetTextColor(c.dc(), RGB(1, 1, 1));
    const int level1 = SaveDC(c.dc());
    EXPECT_EQ(level1, 1);
    SelectObject(c.dc(), red);
    SetTextColor(c.dc(), RGB(2, 2, 2));
    SetWindowOrg(c.dc(), 5, 5);
    IntersectClipRect(c.dc(), 5, 5, 6, 6);
    MoveTo(c.dc(), 7, 8);
    EXPECT_EQ(SaveDC(c.dc()), 2);
    SetTextColor(c.dc(), RGB(3, 3, 3));
    SetBkMode(c.dc(), TRANSPARENT);
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(2, 2, 2));
    EXPECT_EQ(GetBkMode(c.dc()), OPAQUE);
    EXPECT_EQ(GetCurrentPosition(c.dc()), DWORD(MAKELONG(7, 8)));
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 6);
    EXPECT_FALSE(RestoreDC(c.dc(), 2)) << "level 2 is gone";
    EXPECT_EQ(SaveDC(c.dc()), 2);
    EXPECT_TRUE(RestoreDC(c.dc(), level1)) << "restoring level 1 drops level 2 too";
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 1, 1));
    EXPECT_EQ(GetWindowOrg(c.dc()), DWORD(0));
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_FALSE(RestoreDC(c.dc(), -1)) << "nothing saved any more";
    EXPECT_TRUE(DeleteObject(red)) << "no saved state holds the pen any more";
    EXPECT_EQ(LiveGdiObjects(), before + 2) << "only the canvas's DC and bitmap remain";
}

TEST(SaveDc, ASavedStateKeepsItsObjectsAlive) {
    kvtest::Canvas c(2, 2);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH old = SelectObject(c.dc(), blue);
    SaveDC(c.dc());
    SelectObject(c.dc(), old);
    EXPECT_FALSE(DeleteObject(blue)) << "the saved state still selects it";
    RestoreDC(c.dc(), -1);
    EXPECT_EQ(SelectObject(c.dc(), old), blue);
    EXPECT_TRUE(DeleteObject(blue));
}

TEST(DeviceCaps, DescribeATrueColourDisplay) {
    HDC screen = GetDC(nullptr);
    EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_BITBLT);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), win16::DisplayWidth());
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), win16::DisplayHeight());
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    kvtest::Canvas mono(1, 1, 1);
    EXPECT_EQ(GetDeviceCaps(mono.dc(), BITSPIXEL), 32) << "memory DCs answer for the display";
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    ReleaseDC(nullptr, screen);
    HDC display = CreateDC("display", nullptr, nullptr, nullptr);
    EXPECT_NE(display, nullptr);
    DeleteDC(display);
    EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), nullptr);
}

TEST(LiveObjects, CountUnchangedAfterCreateSelectDeleteSequences) {
    const size_t before = LiveGdiObjects();
    for (int round = 0; round < 50; ++round) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateBitmap(4, 4, 1, round % 2 ? 1 : 32, nullptr);
        HBITMAP old_bm = SelectObject(dc, bm);
        HPEN pen = CreatePen(PS_SOLID, round % 3 + 1, RGB(round, 0, 0));
        HBRUSH brush =
            round % 2 ? CreateHatchBrush(HS_CROSS, 0) : CreateSolidBrush(RGB(0, round, 0));
        HFONT font = CreateFont(-10 - round % 5, 0, 0, 0, FW_NORMAL, round % 2, 0, 0, 0, 0, 0, 0, 0,
                                "Arial");
        HRGN rgn = CreateRectRgn(0, 0, 2, 2);
        HPEN op = SelectObject(dc, pen);
        HBRUSH ob = SelectObject(dc, brush);
        HFONT of = SelectObject(dc, font);
        SelectClipRgn(dc, rgn);
        SaveDC(dc);
        Rectangle(dc, 0, 0, 4, 4);
        TextOut(dc, 0, 0, "x", 1);
        RestoreDC(dc, -1);
        SelectObject(dc, op);
        SelectObject(dc, ob);
        SelectObject(dc, of);
        SelectObject(dc, old_bm);
        for (HGDIOBJ h : {reinterpret_cast<HGDIOBJ>(pen), reinterpret_cast<HGDIOBJ>(brush),
                          reinterpret_cast<HGDIOBJ>(font), reinterpret_cast<HGDIOBJ>(rgn),
                          reinterpret_cast<HGDIOBJ>(bm)})
            ASSERT_TRUE(DeleteObject(h));
        ASSERT_TRUE(DeleteDC(dc));
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
