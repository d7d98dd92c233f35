// NOTIFY and NOTIFYPARENT: the WM_COMMAND they send, when NOTIFY sends
// nothing, a notify window that refuses the notification, and one that
// destroys the control while it handles it.
#include <gtest/gtest.h>

#include "framework/framework_fixture.h"

namespace {

using kvtest::FrameworkTest;
using kvtest::kLParam;
using kvtest::kSent;
using kvtest::kWParam;
using kvtest::Send;

class Notify : public FrameworkTest {
protected:
    // A parent whose WM_COMMAND handler runs `on_command`, and a control of
    // `cls` (id 77) in it, watched by the log.
    HWND MakeParent(std::function<void(HWND control)> on_command, LRESULT answer = 0) {
        parent_ = CreateRecordingWindow(
            {.name = "parent",
             .cx = 300,
             .cy = 200,
             .log = &Log(),
             .handler = [on_command, answer](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
                 if (m != WM_COMMAND)
                     return false;
                 if (on_command)
                     on_command(HandleFromWord<HWND>(LOWORD(l)));
                 *r = answer;
                 return true;
             }});
        return parent_;
    }
    HWND parent_ = nullptr;
};

LPARAM CommandLParam(HWND control, WORD code) {
    return MAKELPARAM(WordFromHandle(control), code);
}

TEST_F(Notify, SendsTheCommandToTheNotifyWindow) {
    HWND parent = MakeParent(nullptr);
    HWND h = CreateControl("HEdit", 77, WS_CHILD | WS_VISIBLE, parent);
    ASSERT_NE(h, nullptr);
    Log().Clear();
    EXPECT_EQ(NOTIFY(Header(h), 0x0300), 0);
    kvtest::ExpectSequence(
        Log(), {{WM_COMMAND, kSent | kWParam | kLParam, 77, CommandLParam(h, 0x0300), "parent"}},
        "NOTIFY(EN_CHANGE)");

    // Another notify window gets it instead of the parent.
    HWND other = CreateRecordingWindow({.name = "other", .log = &Log()});
    Send(h, CM_SETNOTIFYWND, WordFromHandle(other));
    Log().Clear();
    EXPECT_EQ(NOTIFY(Header(h), 0x0602), 0);
    kvtest::ExpectSequence(
        Log(), {{WM_COMMAND, kSent | kWParam | kLParam, 77, CommandLParam(h, 0x0602), "other"}},
        "NOTIFY to the window CM_SETNOTIFYWND named");
}

// Nothing is sent while CTLF_NONOTIFY is set, nor without a notify window;
// NOTIFY answers 0 then. A null instance sends nothing either.
TEST_F(Notify, SendsNothingWhenSilencedOrUnaddressed) {
    HWND parent = MakeParent(nullptr);
    HWND h = CreateControl("HList", 77, WS_CHILD | WS_VISIBLE, parent);
    ASSERT_NE(h, nullptr);
    Log().Clear();
    Send(h, CM_SETNONOTIFY, 1);
    EXPECT_EQ(NOTIFY(Header(h), 1), 0);
    Send(h, CM_SETNONOTIFY, 0);
    Send(h, CM_SETNOTIFYWND, 0);
    EXPECT_EQ(NOTIFY(Header(h), 1), 0);
    EXPECT_EQ(NOTIFY(nullptr, 1), 0);
    EXPECT_EQ(Log().Count(WM_COMMAND), 0u);
}

// The notify window refuses with CM_REFUSENOTIFY during the WM_COMMAND:
// NOTIFY answers 1 and the flag is clear again; the next notification,
// not refused, answers 0. A refusal left over from outside a notification
// does not count.
TEST_F(Notify, RefusedThroughCmRefuseNotify) {
    bool refuse = true;
    HWND parent = MakeParent([&refuse](HWND control) {
        if (refuse) {
            EXPECT_EQ(SendMessage(control, CM_REFUSENOTIFY, 0, 0), 1);
        }
    });
    HWND h = CreateControl("HComb", 77, WS_CHILD | WS_VISIBLE, parent);
    ASSERT_NE(h, nullptr);
    CTLHEADER* rec = Header(h);
    rec->wFlags = CTLF_MODIFIED;

    EXPECT_EQ(NOTIFY(rec, 5), 1);
    EXPECT_EQ(rec->wFlags, CTLF_MODIFIED) << "CTLF_REFUSED cleared, the rest kept";
    refuse = false;
    EXPECT_EQ(NOTIFY(rec, 5), 0);
    Send(h, CM_REFUSENOTIFY);
    EXPECT_EQ(NOTIFY(rec, 5), 0) << "cleared before the send";
    EXPECT_EQ(rec->wFlags & CTLF_REFUSED, 0);
    EXPECT_EQ(Log().Count(WM_COMMAND), 3u);
}

// The notify window destroys the control during the WM_COMMAND: NOTIFY
// answers the (now invalid) window handle and touches nothing of the record
// (run under AddressSanitizer: the probe's record is freed with delete).
TEST_F(Notify, NotifyWindowDestroysTheControl) {
    HWND parent = MakeParent([](HWND control) { DestroyWindow(control); });
    for (bool library_class : {true, false}) {
        SCOPED_TRACE(library_class ? "HEdit" : "probe");
        HWND h = library_class ? CreateControl("HEdit", 77, WS_CHILD | WS_VISIBLE, parent)
                               : CreateProbe(0, parent, 77);
        ASSERT_NE(h, nullptr);
        CTLHEADER* rec = Header(h);
        rec->wFlags = CTLF_REFUSED;
        WORD answer = NOTIFY(rec, 0x0200);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(answer, WordFromHandle(h));
        EXPECT_NE(answer, 0);
    }
}

// NOTIFYPARENT needs no record and ignores CTLF_NONOTIFY; it answers what
// the parent answered.
TEST_F(Notify, NotifyParentAlwaysSends) {
    HWND parent = MakeParent(nullptr, 0x12345);
    HWND h = CreateControl("HButt", 0x4321, WS_CHILD | WS_VISIBLE, parent);
    ASSERT_NE(h, nullptr);
    Send(h, CM_SETNONOTIFY, 1);
    Send(h, CM_SETNOTIFYWND, 0);
    Log().Clear();
    EXPECT_EQ(NOTIFYPARENT(h, 9), 0x12345);
    kvtest::ExpectSequence(
        Log(), {{WM_COMMAND, kSent | kWParam | kLParam, 0x4321, CommandLParam(h, 9), "parent"}},
        "NOTIFYPARENT");

    // A window without an instance at all.
    HWND bare = CreateRecordingWindow(
        {.name = "bare", .style = WS_CHILD | WS_VISIBLE, .parent = parent, .id = 3});
    Log().Clear();
    EXPECT_EQ(NOTIFYPARENT(bare, 2), 0x12345);
    EXPECT_EQ(Log().Count(WM_COMMAND), 1u);
}

}  // namespace
