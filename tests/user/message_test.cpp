// Messages and queues: the order a queue gives messages in, filters,
// WM_QUIT, timers, SendMessage across tasks, and the message hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/session.h"
#include "win16/detail/clock.h"
#include "win16/detail/task.h"
#include "win16/detail/user_paint.h"
#include "win16/kernel.h"

namespace {

using kvtest::kPosted;
using kvtest::kSent;
using kvtest::kWParam;

class Messages : public kvtest::SessionTest {
protected:
    // These tests are about USER's own messages, not the painting layer's.
    void SetUp() override {
        SessionTest::SetUp();
        Log().Ignore(kvtest::kPaintNoise);
    }
    HWND Window(const char* name) {
        return CreateRecordingWindow({.name = name, .style = WS_POPUP | WS_VISIBLE, .log = &Log()});
    }
    // Everything available now, without dispatching; WM_PAINT (when a
    // painting layer makes it) is dispatched and left out.
    std::vector<UINT> Drain(HWND filter = nullptr) {
        std::vector<UINT> v;
        MSG m;
        while (win16::QueueTakeMessage(&m, filter, 0, 0, PM_REMOVE)) {
            if (m.message == WM_PAINT) {
                DispatchMessage(&m);
                continue;
            }
            v.push_back(m.message);
        }
        return v;
    }
};

// Posted messages first, then input, then timers (there is no WM_PAINT to
// make: no painting layer is installed in these tests); each due timer once,
// the earliest due first.
TEST_F(Messages, QueueGivesMessagesInPriorityOrder) {
    HWND w = Window("w");
    SetFocus(w);
    ASSERT_EQ(SetTimer(w, 1, 10, nullptr), 1u);
    ASSERT_EQ(SetTimer(w, 2, 5, nullptr), 2u);
    win16::ClockAdvance(50);  // both far overdue
    PostMessage(w, WM_USER + 1, 0, 0);
    Script().Key('K');
    PostMessage(w, WM_USER + 2, 0, 0);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_KEYUP, WM_TIMER,
                                          WM_TIMER}));
    // Which timer came first: the one due earlier.
    win16::ClockAdvance(50);
    MSG m;
    ASSERT_TRUE(win16::QueueTakeMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(m.lParam, 0);
    ASSERT_TRUE(win16::QueueTakeMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(m.time, Now());
    EXPECT_TRUE(Drain().empty()) << "each timer once, however late";

    // Over time: a 10 ms timer in 100 ms.
    KillTimer(w, 2);
    Log().Clear();
    RunFor(100);
    EXPECT_EQ(Log().Count(WM_TIMER), 10u);
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    Log().Clear();
    RunFor(100);
    EXPECT_EQ(Log().Count(WM_TIMER), 0u);
}

TEST_F(Messages, TimersAreReplacedAndGoWithTheirWindow) {
    HWND w = Window("w");
    SetTimer(w, 7, 1000, nullptr);
    EXPECT_EQ(SetTimer(w, 7, 30, nullptr), 7u) << "the same id is the same timer";
    Log().Clear();
    RunFor(95);
    EXPECT_EQ(Log().Count(WM_TIMER), 3u);
    UINT a = SetTimer(nullptr, 0, 10, nullptr);
    UINT b = SetTimer(nullptr, 0, 10, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b) << "timers without a window get ids of their own";
    win16::ClockAdvance(10);
    MSG m;
    ASSERT_TRUE(win16::QueueTakeMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_TRUE(m.wParam == a || m.wParam == b);
    DestroyWindow(w);
    EXPECT_FALSE(KillTimer(w, 7)) << "gone with the window";
    EXPECT_EQ(SetTimer(w, 8, 10, nullptr), 0u) << "no timer for a dead window";
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
}

struct TimerCall {
    HWND hwnd;
    UINT message;
    UINT id;
    DWORD time;
};
std::vector<TimerCall> g_timer_calls;
void CALLBACK OnTimer(HWND hwnd, UINT message, UINT id, DWORD time) {
    g_timer_calls.push_back(TimerCall{hwnd, message, id, time});
}

TEST_F(Messages, TimerCallbacksAndForgedTimerMessages) {
    HWND w = Window("w");
    g_timer_calls.clear();
    SetTimer(w, 5, 20, OnTimer);
    Log().Clear();
    RunFor(20);
    ASSERT_EQ(g_timer_calls.size(), 1u);
    EXPECT_EQ(g_timer_calls[0].hwnd, w);
    EXPECT_EQ(g_timer_calls[0].message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(g_timer_calls[0].id, 5u);
    EXPECT_EQ(g_timer_calls[0].time, Now());
    EXPECT_EQ(Log().Count(WM_TIMER), 0u) << "the callback instead of the window procedure";

    // A WM_TIMER posted with a procedure in lParam is not a timer: nothing
    // calls that address; the window gets the message as it was posted.
    KillTimer(w, 5);
    PostMessage(w, WM_TIMER, 5, reinterpret_cast<LPARAM>(&OnTimer));
    RunUntilIdle();
    EXPECT_EQ(g_timer_calls.size(), 1u);
    EXPECT_EQ(Log().Count(WM_TIMER), 1u);
}

TEST_F(Messages, FiltersAndPeekingWithoutRemoving) {
    HWND a = Window("a");
    HWND b = Window("b");
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 5, 0, 0);
    PostMessage(a, WM_USER + 9, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 5u);
    ASSERT_TRUE(PeekMessage(&m, a, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 9u);
    EXPECT_FALSE(PeekMessage(&m, a, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER, WM_USER + 5}));
    EXPECT_FALSE(
        PostMessage(reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFE)), WM_USER, 0, 0));

    // Posted messages carry the time and pointer of their posting.
    DWORD t = Now();
    PostMessage(a, WM_USER, 0, 0);
    win16::ClockAdvance(30);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.time, t);
    // A window's posted messages go when it does.
    PostMessage(b, WM_USER, 0, 0);
    DestroyWindow(b);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(Messages, QuitEndsGetMessageAfterThePostedMessages) {
    HWND w = Window("w");
    RunUntilIdle();  // its first painting
    PostMessage(w, WM_USER, 0, 0);
    PostQuitMessage(7);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, w, WM_QUIT, WM_QUIT, PM_NOREMOVE) && m.message == WM_QUIT)
        << "a call filtered to a window does not get WM_QUIT";
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "taken once";
}

// SendMessage to another task's window runs its procedure in that task.
TEST_F(Messages, SendMessageAcrossTasks) {
    HTASK other = CreateTask("OTHER");
    ASSERT_TRUE(win16::TaskSwitch(other));
    HTASK task_inside = nullptr;
    BOOL in_send_inside = FALSE;
    HWND theirs = CreateRecordingWindow(
        {.style = WS_POPUP, .handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
             if (m != WM_USER)
                 return false;
             task_inside = GetCurrentTask();
             in_send_inside = InSendMessage();
             *r = 3;
             return true;
         }});
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    EXPECT_EQ(SendMessage(theirs, WM_USER, 0, 0), 3);
    EXPECT_EQ(task_inside, other);
    EXPECT_TRUE(in_send_inside);
    EXPECT_EQ(GetCurrentTask(), Task()) << "back in the caller's task";
    EXPECT_FALSE(InSendMessage());

    // Within one task it is a plain call.
    ASSERT_TRUE(win16::TaskSwitch(other));
    EXPECT_EQ(SendMessage(theirs, WM_USER, 0, 0), 3);
    EXPECT_FALSE(in_send_inside);
    ASSERT_TRUE(win16::TaskSwitch(Task()));

    // A task's posted messages wait in its own queue.
    PostMessage(theirs, WM_USER + 1, 0, 0);
    EXPECT_TRUE(Drain().empty());
    ASSERT_TRUE(win16::TaskSwitch(other));
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER + 1}));
    ASSERT_TRUE(win16::TaskSwitch(Task()));
}

LRESULT CALLBACK RenumberHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* m = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_USER)
        m->message = WM_USER + 50;
    return 0;
}
std::vector<UINT> g_sent_seen;
LRESULT CALLBACK CallWndHook(int, WPARAM, LPARAM lParam) {
    g_sent_seen.push_back(reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return 0;
}

TEST_F(Messages, GetMessageAndCallWndProcHooks) {
    HWND w = Window("w");
    HHOOK get = SetWindowsHookEx(WH_GETMESSAGE, RenumberHook, Instance(), nullptr);
    PostMessage(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER)) << "the hook runs for removed messages";
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 50u);
    UnhookWindowsHookEx(get);

    g_sent_seen.clear();
    HHOOK call = SetWindowsHookEx(WH_CALLWNDPROC, CallWndHook, Instance(), Task());
    SendMessage(w, WM_USER + 3, 0, 0);
    EXPECT_EQ(g_sent_seen, (std::vector<UINT>{WM_USER + 3}));
    UnhookWindowsHookEx(call);
    SendMessage(w, WM_USER + 4, 0, 0);
    EXPECT_EQ(g_sent_seen.size(), 1u);
}

// The painting layer's seam, observed (and passed on to a painting layer
// that may be installed): WM_PAINT comes after posted messages and input and
// before timers, parents first; DispatchMessage reports the paint; geometry
// changes and destruction are announced.
struct Seam {
    win16::PaintHooks previous;
    std::vector<HWND> dirty;        // windows the test says need painting
    std::vector<HWND> painted;      // paint_dispatched calls
    std::vector<RECT> old_windows;  // geometry_changed's old window rectangles
    std::vector<UINT> flags;        // and the SWP_ flags
    std::vector<bool> was_visible;  // and the visibility before
    std::vector<HWND> gone;         // window_gone calls
};
Seam* g_seam = nullptr;
bool SeamNeedsPaint(const win16::Window& w) {
    bool mine =
        std::find(g_seam->dirty.begin(), g_seam->dirty.end(), w.hwnd) != g_seam->dirty.end();
    return mine || (g_seam->previous.needs_paint && g_seam->previous.needs_paint(w));
}
void SeamPainted(win16::Window& w) {
    std::erase(g_seam->dirty, w.hwnd);
    g_seam->painted.push_back(w.hwnd);
    if (g_seam->previous.paint_dispatched)
        g_seam->previous.paint_dispatched(w);
}
void SeamGeometry(win16::Window& w, const RECT& ow, const RECT& oc, bool was, UINT f) {
    g_seam->old_windows.push_back(ow);
    g_seam->flags.push_back(f);
    g_seam->was_visible.push_back(was);
    if (g_seam->previous.geometry_changed)
        g_seam->previous.geometry_changed(w, ow, oc, was, f);
}
void SeamGone(win16::Window& w) {
    g_seam->gone.push_back(w.hwnd);
    if (g_seam->previous.window_gone)
        g_seam->previous.window_gone(w);
}

TEST_F(Messages, PaintingSeam) {
    HWND parent = Window("parent");
    HWND child = CreateRecordingWindow({.name = "child",
                                        .style = WS_CHILD | WS_VISIBLE,
                                        .x = 5,
                                        .y = 5,
                                        .cx = 20,
                                        .cy = 20,
                                        .parent = parent});
    SetFocus(parent);
    Drain();  // whatever was pending
    Seam seam;
    g_seam = &seam;
    win16::PaintHooks hooks = win16::SetPaintHooks({});
    seam.previous = hooks;
    hooks.needs_paint = SeamNeedsPaint;
    hooks.paint_dispatched = SeamPainted;
    hooks.geometry_changed = SeamGeometry;
    hooks.window_gone = SeamGone;
    win16::SetPaintHooks(hooks);

    seam.dirty = {child, parent};
    SetTimer(parent, 1, 10, nullptr);
    win16::ClockAdvance(10);
    PostMessage(parent, WM_USER, 0, 0);
    Script().Key('K');
    std::vector<std::pair<UINT, HWND>> order;
    MSG m;
    while (win16::QueueTakeMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back({m.message, m.hwnd});
        DispatchMessage(&m);
    }
    const std::vector<std::pair<UINT, HWND>> expected = {{WM_USER, parent},  {WM_KEYDOWN, parent},
                                                         {WM_KEYUP, parent}, {WM_PAINT, parent},
                                                         {WM_PAINT, child},  {WM_TIMER, parent}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(seam.painted, (std::vector<HWND>{parent, child}));

    RECT before;
    GetWindowRect(child, &before);
    MoveWindow(child, 8, 9, 30, 30, TRUE);
    ShowWindow(child, SW_HIDE);
    ASSERT_EQ(seam.old_windows.size(), 2u);
    EXPECT_EQ(seam.old_windows[0].left, before.left);
    EXPECT_EQ(seam.old_windows[0].right, before.right);
    EXPECT_EQ(seam.flags[0] & (SWP_NOZORDER | SWP_NOACTIVATE),
              static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_TRUE(seam.was_visible[1]);
    EXPECT_TRUE(seam.flags[1] & SWP_HIDEWINDOW);
    DestroyWindow(child);
    EXPECT_EQ(seam.gone, (std::vector<HWND>{child}));
    win16::SetPaintHooks(seam.previous);
    g_seam = nullptr;
}

TEST_F(Messages, BroadcastReachesTopLevelWindows) {
    HWND a = Window("a");
    HWND b = Window("b");
    HWND child =
        CreateRecordingWindow({.name = "child", .style = WS_CHILD, .parent = a, .log = &Log()});
    Log().Clear();
    PostMessage(HWND_BROADCAST, WM_USER + 7, 0, 0);
    RunUntilIdle();
    SendMessage(HWND_BROADCAST, WM_USER + 8, 0, 0);
    EXPECT_EQ(Log().Count(WM_USER + 7), 2u);
    EXPECT_EQ(Log().Count(WM_USER + 8), 2u);
    for (const auto& e : Log().Entries())
        EXPECT_NE(e.hwnd, child);
    (void)b;
    kvtest::ExpectSequence(Log(),
                           {{WM_USER + 7, kPosted, 0, 0, "b"},
                            {WM_USER + 7, kPosted, 0, 0, "a"},
                            {WM_USER + 8, kSent, 0, 0, "b"},
                            {WM_USER + 8, kSent, 0, 0, "a"}},
                           "broadcasts in z-order");
    (void)kWParam;
}

}  // namespace
