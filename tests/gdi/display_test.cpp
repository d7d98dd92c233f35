// The headless screen: its size, screen DCs for windows (origin and
// visible region), pixel moves, saved areas and PNG snapshots.
#include <gtest/gtest.h>

#include <cstdio>

#include "gdi_test_support.h"
#include "win16/detail/display.h"

namespace {

TEST(Screen, DefaultsToXgaInThirtyTwoBitsAndStartsWhite) {
    const win16::Surface& s = win16::DisplaySurface();
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_EQ(s.depth, 32);
    EXPECT_PIXEL(s, 500, 500, RGB(255, 255, 255));
    EXPECT_FALSE(win16::DisplaySetSize(0, 10));
    ASSERT_TRUE(win16::DisplaySetSize(320, 200));
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 320);
    RECT box;
    GetClipBox(screen, &box);
    EXPECT_EQ(box.right, 320);
    EXPECT_EQ(box.bottom, 200);
    ReleaseDC(nullptr, screen);
}

TEST(WindowDc, OriginMovesDrawingAndTheVisibleRegionClipsIt) {
    ASSERT_TRUE(win16::DisplaySetSize(64, 48));
    // A "window" whose client area starts at (10, 8), visible only in its
    // left half plus one updated strip, as the painting layer computes it.
    win16::Region visible(win16::Box{10, 8, 20, 28});
    HDC dc = win16::GdiCreateScreenDC(10, 8, &visible);
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const win16::Surface& s = win16::DisplaySurface();
    EXPECT_PIXEL(s, 10, 8, RGB(0, 0, 0));
    EXPECT_PIXEL(s, 19, 27, RGB(0, 0, 0));
    EXPECT_PIXEL(s, 20, 8, RGB(255, 255, 255)) << "outside the visible region";
    EXPECT_PIXEL(s, 9, 8, RGB(255, 255, 255));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0) << "client coordinates";
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(GetDCOrg(dc), DWORD(MAKELONG(10, 8)));
    // The DC's own clip applies inside the visible region.
    ExcludeClipRect(dc, 0, 0, 5, 20);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    // Moving the window keeps the attributes.
    SetTextColor(dc, RGB(1, 2, 3));
    win16::Region moved(win16::Box{30, 8, 40, 28});
    EXPECT_TRUE(win16::GdiSetScreenDCGeometry(dc, 30, 8, &moved));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_TRUE(win16::GdiResetDC(dc));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0) << "the clip region went with the reset";
    kvtest::Canvas mem(2, 2);
    EXPECT_FALSE(win16::GdiSetScreenDCGeometry(mem.dc(), 0, 0, nullptr))
        << "memory DCs have no screen geometry";
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(uintptr_t(7))), nullptr) << "no window DC provider yet";
}

TEST(Scroll, MovesPixelsInsideTheClipOnly) {
    ASSERT_TRUE(win16::DisplaySetSize(8, 8));
    win16::Surface& s = win16::DisplaySurface();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            s.Row(y)[x] = win16::Pixel(y * 8 + x);
    win16::Region clip(win16::Box{0, 0, 8, 6});
    win16::DisplayScroll(win16::Box{0, 2, 8, 8}, 0, -2, &clip);  // up by two, as ScrollWindow does
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(s.Row(y)[x], win16::Pixel((y + 2) * 8 + x)) << x << ", " << y;
    EXPECT_EQ(s.Row(6)[0], win16::Pixel(6 * 8)) << "outside the clip: unchanged";
    win16::DisplayScroll(win16::Box{0, 0, 8, 8}, 3, 0, nullptr);
    EXPECT_EQ(s.Row(0)[3], win16::Pixel(2 * 8 + 0));
    EXPECT_EQ(s.Row(0)[2], win16::Pixel(2 * 8 + 2)) << "the uncovered strip keeps its old pixels";
}

TEST(SaveBits, RestoreWhatAPopupCovered) {
    ASSERT_TRUE(win16::DisplaySetSize(16, 16));
    HDC screen = GetDC(nullptr);
    SetPixel(screen, 5, 5, RGB(255, 0, 0));
    const uint32_t id = win16::DisplaySaveBits(win16::Box{4, 4, 10, 10});
    ASSERT_NE(id, 0u);
    RECT r{0, 0, 16, 16};
    FillRect(screen, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(win16::DisplayRestoreBits(id, nullptr));
    EXPECT_EQ(GetPixel(screen, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(screen, 3, 3), RGB(0, 0, 0));
    EXPECT_FALSE(win16::DisplayRestoreBits(id, nullptr)) << "restored once";
    EXPECT_EQ(win16::DisplaySaveBits(win16::Box{20, 20, 30, 30}), 0u) << "off the screen";
    const uint32_t other = win16::DisplaySaveBits(win16::Box{0, 0, 2, 2});
    win16::DisplayDiscardBits(other);
    EXPECT_FALSE(win16::DisplayRestoreBits(other, nullptr));
    ReleaseDC(nullptr, screen);
}

TEST(Snapshot, PngRoundTripsExactly) {
    ASSERT_TRUE(win16::DisplaySetSize(5, 3));
    HDC screen = GetDC(nullptr);
    SetPixel(screen, 0, 0, RGB(1, 2, 3));
    SetPixel(screen, 4, 2, RGB(250, 128, 0));
    ReleaseDC(nullptr, screen);
    const std::string path = "display_snapshot_test.png";
    ASSERT_TRUE(win16::DisplaySnapshot(path));
    win16::Surface back;
    ASSERT_TRUE(win16::PngRead(path, &back));
    EXPECT_EQ(back.pixels, win16::DisplaySurface().pixels);
    const win16::Box part{4, 2, 5, 3};
    ASSERT_TRUE(win16::DisplaySnapshot(path, &part));
    ASSERT_TRUE(win16::PngRead(path, &back));
    EXPECT_EQ(back.width, 1);
    EXPECT_PIXEL(back, 0, 0, RGB(250, 128, 0));
    std::remove(path.c_str());
    EXPECT_FALSE(win16::PngRead("no/such/file.png", &back));
}

}  // namespace
