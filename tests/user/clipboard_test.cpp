// The clipboard: who may open, empty, write and read it, ownership and
// WM_DESTROYCLIPBOARD, blocks taken and freed, delayed rendering, and data
// that outlives the task that put it there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/session.h"
#include "win16/detail/task.h"
#include "win16/kernel.h"

namespace {

using kvtest::kSent;
using kvtest::kWParam;

class Clipboard : public kvtest::SessionTest {
protected:
    // These tests are about USER's own messages, not the painting layer's.
    void SetUp() override {
        SessionTest::SetUp();
        Log().Ignore(kvtest::kPaintNoise);
    }
    static HGLOBAL Text(const char* s) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::strlen(s) + 1));
        std::strcpy(static_cast<char*>(GlobalLock(h)), s);
        GlobalUnlock(h);
        return h;
    }
    static std::string Read(HANDLE h) {
        if (!h)
            return "<null>";
        const char* p = static_cast<const char*>(GlobalLock(h));
        std::string s = p ? p : "<stale>";
        GlobalUnlock(h);
        return s;
    }
    static std::string ReadClipboardText() {
        if (!OpenClipboard(nullptr))
            return "<closed>";
        std::string s = Read(GetClipboardData(CF_TEXT));
        CloseClipboard();
        return s;
    }
};

TEST_F(Clipboard, OwnershipRulesBetweenTwoApplications) {
    HWND mine = CreateRecordingWindow({.name = "mine", .log = &Log()});
    HTASK other = CreateTask("OTHER");
    ASSERT_TRUE(win16::TaskSwitch(other));
    HWND theirs = CreateRecordingWindow({.name = "theirs", .x = 300, .log = &Log()});
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    Log().Clear();

    ASSERT_TRUE(OpenClipboard(mine));
    EXPECT_EQ(GetOpenClipboardWindow(), mine);
    EXPECT_TRUE(OpenClipboard(mine)) << "already open by this window";
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open by another window";
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = Text("first");
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_EQ(Read(first), "first") << "the caller may still read what it handed over";
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), mine);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(CountClipboardFormats(), 1);

    // The other application: only the task that opened it may change or read it.
    ASSERT_TRUE(win16::TaskSwitch(other));
    ASSERT_TRUE(OpenClipboard(theirs));
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    EXPECT_FALSE(OpenClipboard(mine));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, Text("intruder")), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "looking needs no opening";

    // Emptying tells the previous owner, frees its block and changes hands.
    ASSERT_TRUE(win16::TaskSwitch(other));
    Log().Clear();
    ASSERT_TRUE(EmptyClipboard());
    kvtest::ExpectSequence(Log(), {{WM_DESTROYCLIPBOARD, kSent, 0, 0, "mine"}}, "EmptyClipboard");
    EXPECT_EQ(GlobalSize(first), 0u) << "the clipboard freed the block it held";
    EXPECT_EQ(GetClipboardOwner(), theirs);
    HGLOBAL second = Text("second");
    SetClipboardData(CF_TEXT, second);
    HGLOBAL replaced = Text("third");
    SetClipboardData(CF_TEXT, replaced);
    EXPECT_EQ(GlobalSize(second), 0u) << "a replaced format's block is freed";
    SetClipboardData(CF_OEMTEXT, Text("oem"));
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), static_cast<UINT>(CF_OEMTEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), 0u);
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "third");
    CloseClipboard();
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    EXPECT_EQ(ReadClipboardText(), "third");
}

// A block belongs to the task that allocated it; the clipboard's copy of the
// data stays readable after that task has ended.
TEST_F(Clipboard, DataOutlivesTheTaskThatPutIt) {
    HTASK other = CreateTask("OTHER");
    ASSERT_TRUE(win16::TaskSwitch(other));
    HWND theirs = CreateRecordingWindow({.name = "theirs"});
    ASSERT_TRUE(OpenClipboard(theirs));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Text("Kelvin\tRankine\r\nNULL\r\n"));
    CloseClipboard();
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    ASSERT_TRUE(win16::TaskEnd(other));
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(ReadClipboardText(), "Kelvin\tRankine\r\nNULL\r\n");

    // A task that ends with the clipboard open leaves it closed.
    HTASK third = CreateTask("THIRD");
    ASSERT_TRUE(win16::TaskSwitch(third));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(win16::TaskSwitch(Task()));
    ASSERT_TRUE(win16::TaskEnd(third));
    EXPECT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
}

TEST_F(Clipboard, DelayedRendering) {
    int renders = 0;
    HWND owner = CreateRecordingWindow(
        {.name = "owner", .log = &Log(), .handler = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
             if (m == WM_RENDERFORMAT) {
                 ++renders;
                 SetClipboardData(static_cast<UINT>(wp), Text("rendered"));
             }
             if (m == WM_RENDERALLFORMATS)
                 SetClipboardData(CF_OEMTEXT, Text("all"));
             return false;
         }});
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    SetClipboardData(CF_OEMTEXT, nullptr);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    Log().Clear();
    EXPECT_EQ(ReadClipboardText(), "rendered");
    kvtest::ExpectSequence(Log(), {{WM_RENDERFORMAT, kSent | kWParam, CF_TEXT, 0, "owner"}},
                           "GetClipboardData of a delayed format");
    EXPECT_EQ(ReadClipboardText(), "rendered");
    EXPECT_EQ(renders, 1) << "rendered once";

    // Destroyed with a format still to render: WM_RENDERALLFORMATS first.
    DestroyWindow(owner);
    EXPECT_EQ(Log().Count(WM_RENDERALLFORMATS), 1u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(GetClipboardData(CF_OEMTEXT)), "all");
    CloseClipboard();
}

TEST_F(Clipboard, WhatIsRefused) {
    HWND w = CreateRecordingWindow({});
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(0, Text("x")), nullptr);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(5))),
              nullptr)
        << "GDI-object formats are not supported yet";
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0xFFFE))),
              nullptr)
        << "not a global block";
    EXPECT_EQ(CountClipboardFormats(), 0);
    CloseClipboard();
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFE))));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "no owner window to render it";
    CloseClipboard();

    UINT csv = RegisterClipboardFormat("Csv");
    EXPECT_GE(csv, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("CSV"), csv) << "names match without case";
    EXPECT_EQ(RegisterWindowMessage("csv"), csv) << "one table with the registered messages";
    char name[8];
    EXPECT_EQ(GetClipboardFormatName(csv, name, sizeof name), 3);
    EXPECT_STREQ(name, "Csv");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
}

}  // namespace
