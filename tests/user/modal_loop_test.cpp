// Modal loops on the virtual clock: a loop inside a message handler driven
// by scripted input, loops that would wait forever failing fast with the
// loop's window named, and waits that jump to the next timer.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/session.h"
#include "win16/detail/clock.h"
#include "win16/detail/task.h"

namespace {

using ::testing::HasSubstr;

class ModalLoop : public kvtest::SessionTest {
protected:
    struct Track {
        bool ended_on_release = false;
        DWORD press_time = 0;
        DWORD release_time = 0;
        std::vector<DWORD> move_times;
    };
    // A window that, pressed, captures the mouse and runs its own PeekMessage
    // loop until the button is released (as a drag-scroll loop does).
    HWND Tracker(Track* t) {
        return CreateRecordingWindow({.name = "tracker",
                                      .x = 100,
                                      .y = 100,
                                      .cx = 300,
                                      .cy = 200,
                                      .text = "Tracker",
                                      .handler = [t](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
                                          if (msg != WM_LBUTTONDOWN)
                                              return false;
                                          t->press_time = GetMessageTime();
                                          SetCapture(h);
                                          for (;;) {
                                              MSG m;
                                              if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
                                                  continue;
                                              if (m.message == WM_LBUTTONUP) {
                                                  t->ended_on_release = true;
                                                  t->release_time = m.time;
                                                  break;
                                              }
                                              if (m.message == WM_MOUSEMOVE)
                                                  t->move_times.push_back(m.time);
                                              TranslateMessage(&m);
                                              DispatchMessage(&m);
                                          }
                                          ReleaseCapture();
                                          *r = 0;
                                          return true;
                                      }});
    }
};

TEST_F(ModalLoop, PeekMessageLoopDrivenByAScriptedDrag) {
    Track t;
    HWND w = Tracker(&t);
    DWORD start = Now();
    // A press, 25 moves 10 ms apart (250 ms), and the release where the last move went.
    Script().Drag(w, POINT{10, 10}, POINT{60, 110}, 250, 25);
    RunScript();
    EXPECT_TRUE(t.ended_on_release);
    EXPECT_EQ(t.press_time, start);
    ASSERT_EQ(t.move_times.size(), 25u);
    for (size_t i = 0; i < t.move_times.size(); ++i)
        EXPECT_EQ(t.move_times[i], start + 10 * (i + 1));
    EXPECT_EQ(t.release_time, start + 250);
    EXPECT_EQ(Now(), start + 250) << "the loop's polling never ran the clock past the input";
    EXPECT_EQ(GetCapture(), nullptr);
}

// The same loop with only the press scripted would wait forever: the test
// support fails the test at once, naming the loop's window.
TEST_F(ModalLoop, LoopWithNothingScriptedFailsFast) {
    Track t;
    Tracker(&t);
    HWND w = FindWindow("KvRecorder", "Tracker");
    ASSERT_NE(w, nullptr);
    DWORD start = Now();
    Script().MoveTo(w, 10, 10).Press();
    auto wall = std::chrono::steady_clock::now();
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_THROW(RunScript(), kvtest::StuckWaitError);
    }
    auto elapsed = std::chrono::steady_clock::now() - wall;
    EXPECT_LT(elapsed, std::chrono::seconds(2)) << "failed by detection, not by a timeout";
    ASSERT_EQ(failures.size(), 1);
    std::string text = failures.GetTestPartResult(0).message();
    EXPECT_THAT(text, HasSubstr("PeekMessage waits forever"));
    EXPECT_THAT(text, HasSubstr("nothing scripted"));
    EXPECT_THAT(text, HasSubstr("class \"KvRecorder\", text \"Tracker\"")) << "the capture window";
    EXPECT_FALSE(t.ended_on_release);
    EXPECT_LE(Now() - start, 5000u) << "at most the idle limit of virtual time";
}

TEST_F(ModalLoop, GetMessageWithNothingToComeFailsAtOnce) {
    HWND w = CreateRecordingWindow({.name = "idle", .text = "Idle"});
    SetFocus(w);
    RunUntilIdle();  // its first painting
    DWORD start = Now();
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        MSG m;
        EXPECT_THROW(GetMessage(&m, nullptr, 0, 0), kvtest::StuckWaitError);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                HasSubstr("GetMessage waits forever: nothing is scripted and no timer is due"));
    EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("text \"Idle\""));
    EXPECT_EQ(Now(), start);
}

// A wait with a timer to come jumps straight to it; a loop that ends by
// itself after a quiet spell sees the time pass as it polls.
TEST_F(ModalLoop, WaitsMoveTheVirtualClock) {
    HWND w = CreateRecordingWindow({.name = "w"});
    RunUntilIdle();  // its first painting
    DWORD start = Now();
    SetTimer(w, 1, 60000, nullptr);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Now(), start + 60000);
    KillTimer(w, 1);

    // "Go on while each message arrives within 200 ms of the previous one."
    Script().Wait(150).MoveTo(w, 5, 5);
    DWORD last = Now();
    int taken = 0;
    while (Now() - last < 200) {
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            last = m.time;
            ++taken;
        }
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Now(), start + 60000 + 150 + 200);

    Script().Wait(40).Key('W');
    DWORD before = Now();
    WaitMessage();
    EXPECT_EQ(Now(), before + 40) << "WaitMessage waits for the key";
    EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
}

// Input for another task's window waits for that task: a loop of this task
// would wait forever, and the report says why.
TEST_F(ModalLoop, InputForAnotherTaskIsNotTaken) {
    HTASK other = CreateTask("OTHER");
    ASSERT_TRUE(win16::TaskSwitch(other));
    HWND theirs = CreateRecordingWindow({.name = "theirs"});
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    Script().Click(theirs, 10, 10);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        MSG m;
        EXPECT_THROW(GetMessage(&m, nullptr, 0, 0), kvtest::StuckWaitError);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("input waiting is not for it"));
    // Its own loop takes it.
    ASSERT_TRUE(win16::TaskSwitch(other));
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(m.hwnd, theirs);
    ASSERT_TRUE(win16::TaskSwitch(Task()));
}

// A loop kept alive only by a timer, waiting for input that never comes.
TEST_F(ModalLoop, LoopFedOnlyByTimersIsStuckToo) {
    win16::SetStuckWaitLimits(5000, 10000);
    HWND w = CreateRecordingWindow({.name = "spinner", .text = "Spin"});
    RunUntilIdle();  // its first painting
    SetTimer(w, 1, 100, nullptr);
    int timers = 0;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        auto loop = [&] {
            MSG m;
            while (GetMessage(&m, w, 0, 0)) {
                if (m.message == WM_LBUTTONUP)
                    break;
                if (m.message == WM_TIMER)
                    ++timers;
            }
        };
        EXPECT_THROW(loop(), kvtest::StuckWaitError);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                HasSubstr("moved the clock too far without any input"));
    EXPECT_EQ(timers, 100);
}

}  // namespace
