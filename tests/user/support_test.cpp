// The test support itself: what ExpectSequence compares and prints, how the
// log tells sent from posted, watching by subclassing, and the run helpers.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace {

using kvtest::kLParam;
using kvtest::kPosted;
using kvtest::kSent;
using kvtest::kWParam;
using ::testing::HasSubstr;

class Support : public kvtest::SessionTest {};

TEST_F(Support, ExpectSequenceComparesOnlyWhatTheFlagsAsk) {
    HWND w = CreateRecordingWindow({.name = "w", .style = WS_POPUP, .log = &Log()});
    Log().Clear();
    SendMessage(w, WM_USER, 5, 6);
    EXPECT_TRUE(kvtest::ExpectSequence(Log(), {{WM_USER}}, "message only"));
    SendMessage(w, WM_USER, 5, 6);
    EXPECT_TRUE(kvtest::ExpectSequence(Log(), {{WM_USER, kSent | kWParam | kLParam, 5, 6, "w"}},
                                       "every field"));

    const std::vector<std::pair<kvtest::Expected, const char*>> wrong = {
        {{WM_USER, kWParam, 4}, "wParam"}, {{WM_USER, kLParam, 0, 7}, "lParam"},
        {{WM_USER, kPosted}, "delivery"},  {{WM_USER, 0, 0, 0, "other"}, "window"},
        {{WM_USER + 1}, "message"},
    };
    for (const auto& [expected, what] : wrong) {
        SCOPED_TRACE(what);
        SendMessage(w, WM_USER, 5, 6);
        ::testing::TestPartResultArray failures;
        bool ok = true;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            ok = kvtest::ExpectSequence(Log(), {expected}, "a wrong expectation");
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(failures.size(), 1);
        EXPECT_TRUE(Log().Entries().empty()) << "the log is cleared either way";
    }
}

// On a mismatch both sequences are printed side by side, the first
// differing entry marked.
TEST_F(Support, ExpectSequencePrintsBothSequences) {
    HWND w = CreateRecordingWindow({.name = "edit", .style = WS_POPUP, .log = &Log()});
    Log().Clear();
    SendMessage(w, WM_SETFOCUS, 0, 0);
    SendMessage(w, WM_KILLFOCUS, 0, 0);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        kvtest::ExpectSequence(Log(), {{WM_SETFOCUS, kSent}, {WM_CHAR, kPosted | kWParam, 'x'}},
                               "focus then a key");
    }
    ASSERT_EQ(failures.size(), 1);
    std::string text = failures.GetTestPartResult(0).message();
    EXPECT_THAT(text, HasSubstr("focus then a key: the message sequence differs at entry 1"));
    EXPECT_THAT(text, HasSubstr("expected"));
    EXPECT_THAT(text, HasSubstr("| received"));
    EXPECT_THAT(text, HasSubstr("WM_CHAR posted w=0x0078"));
    EXPECT_THAT(text, HasSubstr("> "));
    EXPECT_THAT(text, HasSubstr("WM_KILLFOCUS sent w=0x0000 l=0x00000000 [edit]"));
    EXPECT_EQ(kvtest::MessageName(WM_USER + 0x11), "WM_USER+0x11");
    EXPECT_EQ(kvtest::MessageName(0xC123), "0xC123");
}

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

TEST_F(Support, WatchingByEntriesAndDelivery) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Plain;
    wc.hInstance = Instance();
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w =
        CreateWindow("Plain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    {
        kvtest::MessageLog log;
        log.Watch(w, "plain");
        EXPECT_NE(GetWindowLongPtr(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Plain));
        SendMessage(w, WM_USER, 0, 0);
        PostMessage(w, WM_USER + 1, 0, 0);
        RunUntilIdle();
        CallWindowProc(reinterpret_cast<WNDPROC>(GetWindowLongPtr(w, GWL_WNDPROC)), w, WM_USER + 2,
                       0, 0);
        ASSERT_EQ(log.Entries().size(), 3u);
        EXPECT_EQ(log.Entries()[0].via, kvtest::Via::Sent);
        EXPECT_EQ(log.Entries()[1].via, kvtest::Via::Posted);
        EXPECT_EQ(log.Entries()[2].via, kvtest::Via::Called);
        log.IgnoreRange(WM_USER, WM_USER + 0x100);
        SendMessage(w, WM_USER + 5, 0, 0);
        EXPECT_EQ(log.Entries().size(), 3u) << "ignored";
    }
    EXPECT_EQ(GetWindowLongPtr(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Plain))
        << "the log's end restores the procedure";
    kvtest::MessageLog log;
    log.Watch(w, "plain");
    log.Unwatch(w);
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Support, ScriptsAndRuns) {
    std::vector<std::pair<UINT, DWORD>> seen;  // message and its time
    HWND w = CreateRecordingWindow(
        {.name = "w", .handler = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
             if (m == WM_CHAR || m == WM_TIMER || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP)
                 seen.push_back({m == WM_CHAR ? static_cast<UINT>(wp) : m, GetMessageTime()});
             return false;
         }});
    DWORD t0 = Now();
    Script().Type("A").Wait(30).Type("b");
    EXPECT_EQ(Script().Time(), t0 + 30);
    RunScript();
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, DWORD>>{{'A', t0}, {'b', t0 + 30}}));
    EXPECT_EQ(Now(), t0 + 30);

    seen.clear();
    SetTimer(w, 1, 25, nullptr);
    RunFor(60);
    EXPECT_EQ(seen,
              (std::vector<std::pair<UINT, DWORD>>{{WM_TIMER, t0 + 55}, {WM_TIMER, t0 + 80}}));
    EXPECT_EQ(Now(), t0 + 90);
    KillTimer(w, 1);

    seen.clear();
    Script().DoubleClick(w, 5, 5, 80);
    RunScript();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].second - seen[0].second, 80u);

    // A message that posts itself forever is reported, not looped on.
    HWND echo = CreateRecordingWindow(
        {.name = "echo", .handler = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
             if (m == WM_USER)
                 PostMessage(h, WM_USER, 0, 0);
             return false;
         }});
    PostMessage(echo, WM_USER, 0, 0);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        RunUntilIdle();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("still gives messages"));
    DestroyWindow(echo);

    PostQuitMessage(4);
    RunUntilIdle();
    EXPECT_TRUE(QuitReceived());
    EXPECT_EQ(QuitCode(), 4);
}

}  // namespace
