// Window geometry: the standard frame's client area and hit codes,
// SetWindowPos and what WM_WINDOWPOSCHANGING may change, the tracking
// limits, minimize/maximize/restore, coordinates and point queries.
#include <gtest/gtest.h>

#include "support/session.h"

namespace {

using kvtest::kLParam;
using kvtest::kSent;
using kvtest::kWParam;

class Geometry : public kvtest::SessionTest {
protected:
    // These tests are about USER's own messages, not the painting layer's.
    void SetUp() override {
        SessionTest::SetUp();
        Log().Ignore(kvtest::kPaintNoise);
    }
};

TEST_F(Geometry, StandardFrameClientAreas) {
    struct Case {
        const char* what;
        DWORD style;
        DWORD ex_style;
        int cx, cy;  // client size of a 100 x 80 window
    };
    const Case cases[] = {
        {"no frame", 0, 0, 100, 80},
        {"WS_BORDER", WS_BORDER, 0, 98, 78},
        {"WS_DLGFRAME", WS_DLGFRAME, 0, 92, 72},
        {"WS_THICKFRAME", WS_THICKFRAME, 0, 92, 72},
        {"WS_CAPTION", WS_CAPTION, 0, 98, 59},
        {"WS_CAPTION | WS_THICKFRAME", WS_CAPTION | WS_THICKFRAME, 0, 92, 53},
        {"modal frame with caption", WS_CAPTION, WS_EX_DLGMODALFRAME, 92, 53},
        {"WS_BORDER | WS_VSCROLL", WS_BORDER | WS_VSCROLL, 0, 81, 78},
        {"both scroll bars", WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 81, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = CreateRecordingWindow({.style = WS_POPUP | c.style,
                                        .ex_style = c.ex_style,
                                        .x = 10,
                                        .y = 20,
                                        .cx = 100,
                                        .cy = 80});
        ASSERT_NE(w, nullptr);
        RECT r;
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, c.cx);
        EXPECT_EQ(r.bottom, c.cy);
        // The non-client code asks WM_NCCALCSIZE with the window rectangle on
        // the screen and gets the client rectangle back in the same coordinates.
        RECT wr, cr;
        GetWindowRect(w, &wr);
        SendMessage(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&wr));
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        GetClientRect(w, &cr);
        EXPECT_EQ(wr.left, origin.x);
        EXPECT_EQ(wr.top, origin.y);
        EXPECT_EQ(wr.right - wr.left, c.cx);
        DestroyWindow(w);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
}

TEST_F(Geometry, StandardHitCodes) {
    // 200 x 150 at (100, 100): frame 4, caption to y 123, bars 17 wide.
    HWND w =
        CreateRecordingWindow({.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                               .x = 100,
                               .y = 100,
                               .cx = 200,
                               .cy = 150});
    HWND bordered = CreateRecordingWindow({.style = WS_CHILD | WS_VISIBLE | WS_BORDER,
                                           .x = 10,
                                           .y = 10,
                                           .cx = 40,
                                           .cy = 40,
                                           .parent = w});
    struct Case {
        const char* what;
        HWND hwnd;
        int x, y;  // screen
        int hit;
    };
    const Case cases[] = {
        {"client", w, 150, 150, HTCLIENT},
        {"caption", w, 180, 110, HTCAPTION},
        {"system menu box", w, 110, 110, HTSYSMENU},
        {"maximize box", w, 290, 110, HTMAXBUTTON},
        {"minimize box", w, 275, 110, HTMINBUTTON},
        {"left edge", w, 101, 180, HTLEFT},
        {"right edge", w, 298, 180, HTRIGHT},
        {"top edge", w, 200, 101, HTTOP},
        {"bottom edge", w, 200, 248, HTBOTTOM},
        {"top-left corner", w, 101, 101, HTTOPLEFT},
        {"bottom-right corner", w, 298, 248, HTBOTTOMRIGHT},
        {"vertical scroll bar", w, 290, 150, HTVSCROLL},
        {"horizontal scroll bar", w, 150, 240, HTHSCROLL},
        {"size box between the bars", w, 290, 240, HTSIZE},
        {"outside", w, 50, 50, HTNOWHERE},
        {"a child's border", bordered, 114, 133, HTBORDER},
        {"a child's client area", bordered, 120, 140, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit);
    }
}

TEST_F(Geometry, MoveWindowSequences) {
    HWND parent = CreateRecordingWindow({.name = "parent", .cx = 400, .cy = 300});
    HWND w = CreateRecordingWindow({.name = "w",
                                    .style = WS_CHILD | WS_VISIBLE | WS_BORDER,
                                    .cx = 50,
                                    .cy = 40,
                                    .parent = parent,
                                    .log = &Log()});
    Log().Clear();
    MoveWindow(w, 10, 20, 60, 50, TRUE);
    kvtest::ExpectSequence(
        Log(),
        {{WM_WINDOWPOSCHANGING, kSent},
         {WM_NCCALCSIZE, kSent | kWParam, TRUE},
         {WM_WINDOWPOSCHANGED, kSent},
         {WM_MOVE, kSent | kLParam, 0, MAKELPARAM(11, 21)},
         {WM_SIZE, kSent | kWParam | kLParam, SIZE_RESTORED, MAKELPARAM(58, 48)}},
        "MoveWindow to a new place and size");
    MoveWindow(w, 30, 20, 60, 50, TRUE);
    kvtest::ExpectSequence(Log(),
                           {{WM_WINDOWPOSCHANGING, kSent},
                            {WM_WINDOWPOSCHANGED, kSent},
                            {WM_MOVE, kSent | kLParam, 0, MAKELPARAM(31, 21)}},
                           "MoveWindow to a new place only");
    MoveWindow(w, 30, 20, 60, 50, TRUE);
    kvtest::ExpectSequence(Log(), {{WM_WINDOWPOSCHANGING, kSent}, {WM_WINDOWPOSCHANGED, kSent}},
                           "MoveWindow to where it is");
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    kvtest::ExpectSequence(Log(),
                           {{WM_WINDOWPOSCHANGING, kSent},
                            {WM_NCCALCSIZE, kSent | kWParam, TRUE},
                            {WM_WINDOWPOSCHANGED, kSent}},
                           "a frame change with the same client area");
}

// What the procedure writes into WM_WINDOWPOSCHANGING's record is done.
TEST_F(Geometry, WindowPosChangesAreHonoured) {
    HWND parent = CreateRecordingWindow({.name = "parent", .cx = 400, .cy = 300});
    WINDOWPOS seen{};
    HWND list = CreateRecordingWindow({.name = "list",
                                       .style = WS_CHILD | WS_VISIBLE | WS_BORDER,
                                       .cx = 80,
                                       .cy = 40,
                                       .parent = parent,
                                       .handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
                                           if (m != WM_WINDOWPOSCHANGING)
                                               return false;
                                           auto* wp = reinterpret_cast<WINDOWPOS*>(lp);
                                           seen = *wp;
                                           // Round the height to whole 16-pixel items plus the
                                           // border.
                                           if (!(wp->flags & SWP_NOSIZE))
                                               wp->cy = 2 + ((wp->cy - 2) / 16) * 16;
                                           return false;
                                       }});
    MoveWindow(list, 5, 5, 80, 95, TRUE);
    RECT r;
    GetWindowRect(list, &r);
    EXPECT_EQ(r.bottom - r.top, 82);
    // With SWP_NOSIZE the record carries the current size.
    SetWindowPos(list, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(seen.cx, 80);
    EXPECT_EQ(seen.cy, 82);
    EXPECT_TRUE(seen.flags & SWP_NOSIZE);
    GetWindowRect(list, &r);
    POINT p{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top)};
    ScreenToClient(parent, &p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);

    // A procedure that adds SWP_NOMOVE keeps the window where it is.
    HWND fixed = CreateRecordingWindow({.name = "fixed",
                                        .style = WS_CHILD | WS_VISIBLE,
                                        .cx = 10,
                                        .cy = 10,
                                        .parent = parent,
                                        .handler = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
                                            if (m == WM_WINDOWPOSCHANGING)
                                                reinterpret_cast<WINDOWPOS*>(lp)->flags |=
                                                    SWP_NOMOVE;
                                            return false;
                                        }});
    MoveWindow(fixed, 100, 100, 20, 20, TRUE);
    GetClientRect(fixed, &r);
    EXPECT_EQ(r.right, 20);
    POINT q{0, 0};
    MapWindowPoints(fixed, parent, &q, 1);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
}

TEST_F(Geometry, ZOrderThroughSetWindowPos) {
    HWND p = CreateRecordingWindow({.cx = 300, .cy = 200});
    HWND a = CreateRecordingWindow({.style = WS_CHILD, .parent = p});
    HWND b = CreateRecordingWindow({.style = WS_CHILD, .parent = p});
    HWND c = CreateRecordingWindow({.style = WS_CHILD, .parent = p});
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(p, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(GetWindow(p, GW_CHILD), b) << "SWP_NOZORDER";
    // Topmost top-level windows stay above the others.
    HWND topmost = CreateRecordingWindow({.style = WS_POPUP | WS_VISIBLE});
    SetWindowPos(topmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND later = CreateRecordingWindow({.style = WS_POPUP | WS_VISIBLE});
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), later);
}

TEST_F(Geometry, TrackingLimitsOfOverlappedWindows) {
    HWND small = CreateRecordingWindow({.cx = 10, .cy = 10});
    RECT r;
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
    MoveWindow(small, 0, 0, 5, 5, TRUE);
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK))
        << "DefWindowProc keeps the limits";
    // A procedure may set its own limits.
    HWND limited = CreateRecordingWindow(
        {.cx = 500, .cy = 500, .handler = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
             if (m == WM_GETMINMAXINFO)
                 reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = {300, 200};
             return false;
         }});
    GetWindowRect(limited, &r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    HWND popup = CreateRecordingWindow({.style = WS_POPUP, .cx = 10, .cy = 10});
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.right - r.left, 10) << "a pop-up without a sizing frame is not limited";
    // CW_USEDEFAULT: a default place and size for overlapped windows, 0 for the others.
    HWND def = CreateRecordingWindow({.x = CW_USEDEFAULT, .cx = CW_USEDEFAULT});
    GetWindowRect(def, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
    HWND def_popup = CreateRecordingWindow({.style = WS_POPUP, .x = 30, .cx = CW_USEDEFAULT});
    GetWindowRect(def_popup, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right - r.left, 0);
}

TEST_F(Geometry, MinimizeMaximizeRestore) {
    HWND other = CreateRecordingWindow({.name = "other", .x = 500});
    HWND w =
        CreateRecordingWindow({.name = "w", .x = 50, .y = 60, .cx = 200, .cy = 150, .log = &Log()});
    Log().Clear();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, -4);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + 4);
    Log().Ignore({WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED});
    Log().Clear();
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 200);
    kvtest::ExpectSequence(Log(),
                           {{WM_MOVE, kSent | kLParam, 0, MAKELPARAM(54, 83)},
                            {WM_SIZE, kSent | kWParam, SIZE_RESTORED}},
                           "SW_RESTORE from maximized");
    SetFocus(w);
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(GetActiveWindow(), other) << "SW_MINIMIZE activates the next window";
    EXPECT_EQ(GetFocus(), other);
    const auto& e = Log().Entries();
    ASSERT_FALSE(e.empty());
    bool sized_minimized = false;
    for (const auto& m : e)
        sized_minimized |= m.message == WM_SIZE && m.wParam == SIZE_MINIMIZED;
    EXPECT_TRUE(sized_minimized);
    ShowWindow(w, SW_SHOWNORMAL);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(GetActiveWindow(), w);
}

TEST_F(Geometry, CoordinatesAndPointQueries) {
    HWND top = CreateRecordingWindow({.x = 100, .y = 100, .cx = 300, .cy = 200});
    HWND child = CreateRecordingWindow(
        {.style = WS_CHILD | WS_VISIBLE, .x = 10, .y = 10, .cx = 100, .cy = 100, .parent = top});
    HWND grand = CreateRecordingWindow(
        {.style = WS_CHILD | WS_VISIBLE, .x = 5, .y = 5, .cx = 20, .cy = 20, .parent = child});
    HWND hidden = CreateRecordingWindow(
        {.style = WS_CHILD, .x = 150, .y = 10, .cx = 50, .cy = 50, .parent = top});
    POINT p{0, 0};
    ClientToScreen(grand, &p);
    EXPECT_EQ(p.x, 104 + 10 + 5);
    EXPECT_EQ(p.y, 123 + 10 + 5);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 15);
    POINT pts[2] = {{0, 0}, {-5, 3}};
    MapWindowPoints(grand, nullptr, pts, 2);
    EXPECT_EQ(pts[1].x, 114);
    EXPECT_EQ(pts[1].y, 141);
    EXPECT_EQ(WindowFromPoint(POINT{120, 140}), grand);
    EXPECT_EQ(WindowFromPoint(POINT{104 + 160, 123 + 20}), top) << "hidden windows are skipped";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{160, 20}), hidden) << "but not by this one";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 15}), child) << "direct children only";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{250, 150}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-100, -100}), nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), GetDesktopWindow());

    // SetParent keeps the numbers of the position in the new parent.
    HWND other = CreateRecordingWindow({.x = 500, .y = 100, .cx = 200, .cy = 200});
    EXPECT_EQ(SetParent(child, other), top);
    EXPECT_TRUE(IsChild(other, grand));
    p = POINT{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 504 + 10);
    EXPECT_EQ(SetParent(other, grand), nullptr) << "a window cannot go under its own child";
}

}  // namespace
