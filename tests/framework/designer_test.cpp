// Designer mode and the window utilities: REGISTERDESIGNER and INDESIGNER
// across tasks, the designer's repaint at WM_CREATE, GETPARENTMOD,
// GETHELPNAME, SUBCLASSKV and HUPDATEWINDOW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/framework_fixture.h"
#include "win16/detail/task.h"

namespace {

using kvtest::FrameworkTest;
using kvtest::kSent;
using kvtest::Send;

class Designer : public FrameworkTest {};
class Utilities : public FrameworkTest {};

TEST_F(Designer, RegisterTwiceFromOneTask) {
    EXPECT_FALSE(INDESIGNER());
    EXPECT_EQ(REGISTERDESIGNER(), WordFromHandle(Task())) << "the task's handle the first time";
    EXPECT_TRUE(INDESIGNER());
    EXPECT_EQ(REGISTERDESIGNER(), 1) << "then 1";
    EXPECT_TRUE(INDESIGNER());

    HTASK other = CreateTask("OTHER");
    ASSERT_TRUE(win16::TaskSwitch(other));
    EXPECT_FALSE(INDESIGNER()) << "designer mode is per task";
    win16::TaskSwitch(Task());
}

// Eight slots: a ninth designer gets its handle back but is not registered.
// A slot comes free when its task ends, so a later designer gets it.
TEST_F(Designer, NineTasksAndASlotGivenBack) {
    std::vector<HTASK> tasks;
    for (int i = 0; i < 9; ++i) {
        HTASK t = CreateTask(("DESIGN" + std::to_string(i)).c_str());
        ASSERT_NE(t, nullptr);
        tasks.push_back(t);
    }
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(win16::TaskSwitch(tasks[i]));
        EXPECT_EQ(REGISTERDESIGNER(), WordFromHandle(tasks[i]));
        EXPECT_EQ(INDESIGNER(), i < 8 ? TRUE : FALSE);
    }
    EXPECT_EQ(REGISTERDESIGNER(), WordFromHandle(tasks[8])) << "still not registered";
    EXPECT_FALSE(INDESIGNER());

    // The third designer ends: the ninth task can now register.
    ASSERT_TRUE(win16::TaskEnd(tasks[2]));
    ASSERT_TRUE(win16::TaskSwitch(tasks[8]));
    EXPECT_EQ(REGISTERDESIGNER(), WordFromHandle(tasks[8]));
    EXPECT_TRUE(INDESIGNER());
    for (int i : {0, 1, 3, 7}) {
        ASSERT_TRUE(win16::TaskSwitch(tasks[i]));
        EXPECT_TRUE(INDESIGNER()) << i;
    }
    win16::TaskSwitch(Task());
    EXPECT_FALSE(INDESIGNER());
}

// In a designer, WM_CREATE invalidates the whole control so it shows its
// sample contents; outside a designer it does not. DefWindowProc still runs.
TEST_F(Designer, WmCreateRepaintsInADesigner) {
    for (bool designer : {false, true}) {
        SCOPED_TRACE(designer ? "designer" : "application");
        if (designer)
            REGISTERDESIGNER();
        HWND h = CreateControl("HStat");
        ASSERT_NE(h, nullptr);
        UpdateWindow(Parent());
        RECT r{};
        ASSERT_FALSE(GetUpdateRect(h, &r, FALSE));
        EXPECT_EQ(Send(h, WM_CREATE), 0);
        EXPECT_EQ(GetUpdateRect(h, &r, FALSE), designer ? TRUE : FALSE);
        if (designer) {
            RECT client{};
            GetClientRect(h, &client);
            EXPECT_EQ(r.left, client.left);
            EXPECT_EQ(r.top, client.top);
            EXPECT_EQ(r.right, client.right);
            EXPECT_EQ(r.bottom, client.bottom);
        }
        DestroyWindow(h);
    }
}

// GETPARENTMOD names the host by its top-level window's class: only the
// first 6 ("RWSWnd") or 7 ("DlgEdit") characters count, case ignored.
TEST_F(Utilities, GetParentModByTheTopLevelClass) {
    struct Case {
        const char* top_class;
        WORD answer;
    };
    const Case kCases[] = {
        {"dlgeditXYZ", 2609}, {"DlgEdit", 2609},    {"DLGEDIT", 2609}, {"DlgEdi", 0},
        {"RWSWnd", 2834},     {"rwswndMain", 2834}, {"RWSWn", 0},      {"XDlgEdit", 0},
    };
    LRESULT(CALLBACK * proc)(HWND, UINT, WPARAM, LPARAM) = DefWindowProc;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.top_class);
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = Instance();
        wc.lpszClassName = c.top_class;
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND top = CreateWindow(c.top_class, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, Instance(), nullptr);
        ASSERT_NE(top, nullptr);
        HWND dialog = CreateWindow(c.top_class, "", WS_CHILD, 0, 0, 100, 50, top, nullptr,
                                   Instance(), nullptr);
        HWND control = CreateControl("HEdit", 5, WS_CHILD, dialog);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GETPARENTMOD(control), c.answer);
        EXPECT_EQ(GETPARENTMOD(top), c.answer) << "a window without a parent is its own top";
        DestroyWindow(top);
        UnregisterClass(c.top_class, Instance());
    }
    EXPECT_EQ(GETPARENTMOD(CreateControl("HEdit")), 0);
    EXPECT_EQ(GETPARENTMOD(nullptr), 0);
}

TEST_F(Utilities, GetHelpName) {
    EXPECT_STREQ(GETHELPNAME(), "Kelvane.hlp");
    EXPECT_EQ(GETHELPNAME(), GETHELPNAME()) << "one constant text";
}

LRESULT CALLBACK FilterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return CallWindowProc(HEDITWND, h, m, w, l);
}

// SUBCLASSKV installs and returns the previous procedure; with the
// procedure already installed it answers NULL and changes nothing.
TEST_F(Utilities, SubclassKvWithTheProcedureAlreadyInstalled) {
    HWND h = CreateControl("HEdit");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(SUBCLASSKV(h, FilterProc), HEDITWND);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWL_WNDPROC)), FilterProc);
    EXPECT_EQ(SUBCLASSKV(h, FilterProc), nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWL_WNDPROC)), FilterProc);
    EXPECT_NE(Header(h), nullptr) << "messages still reach the control through the filter";
    EXPECT_EQ(SUBCLASSKV(h, HEDITWND), FilterProc);
}

// HUPDATEWINDOW paints the whole top-level window at once, not only the
// control it is given.
TEST_F(Utilities, HUpdateWindowPaintsTheTopLevelWindow) {
    HWND top = Parent();
    HWND child = CreateRecordingWindow({.name = "child",
                                        .style = WS_CHILD | WS_VISIBLE,
                                        .cx = 200,
                                        .cy = 100,
                                        .parent = top,
                                        .log = &Log()});
    HWND control = CreateControl("HButt", 1, WS_CHILD | WS_VISIBLE, child);
    ASSERT_NE(control, nullptr);
    UpdateWindow(top);
    InvalidateRect(top, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    Log().Clear();
    Log().Ignore({WM_NCPAINT, WM_ERASEBKGND, WM_CTLCOLOR});
    HUPDATEWINDOW(control);
    kvtest::ExpectSequence(Log(),
                           {{WM_PAINT, kSent, 0, 0, "parent"}, {WM_PAINT, kSent, 0, 0, "child"}},
                           "HUPDATEWINDOW of a control two levels down");
    RECT r{};
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
}

}  // namespace
