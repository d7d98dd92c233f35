// The clipboard's seam to the host: the session's text offered to the host,
// and the host's text taken in as another application's copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/session.h"
#include "win16/detail/user_clipboard.h"
#include "win16/kernel.h"

namespace {

using kvtest::kSent;

// A host clipboard the test controls.
struct FakeHost {
    bool foreign = false;  // another host program owns the clipboard
    bool has_text = true;  // and answers with text
    std::string text;      // what it answers
    int fetches = 0;       // fetch_text calls
    int changes = 0;       // contents_changed calls
};
FakeHost* g_host = nullptr;

class ClipboardHost : public kvtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        g_host = &host_;
        win16::ClipboardHost h;
        h.contents_changed = [] { ++g_host->changes; };
        h.foreign_owner = [] { return g_host->foreign; };
        h.fetch_text = [](std::string* out) {
            ++g_host->fetches;
            if (!g_host->has_text)
                return false;
            *out = g_host->text;
            return true;
        };
        previous_ = win16::SetClipboardHost(h);
    }
    void TearDown() override {
        win16::SetClipboardHost(previous_);
        g_host = nullptr;
        SessionTest::TearDown();
    }
    static HGLOBAL Block(const char* bytes, size_t size) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
        std::memcpy(GlobalLock(h), bytes, size);
        GlobalUnlock(h);
        return h;
    }
    static std::string Read(HANDLE h) {
        if (!h)
            return "<null>";
        std::string s = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
        return s;
    }
    static std::string ForHost() {
        std::string s;
        return win16::ClipboardTextForHost(&s) ? s : "<none>";
    }
    FakeHost host_;
    win16::ClipboardHost previous_;
};

TEST_F(ClipboardHost, TheSessionsTextIsOfferedToTheHost) {
    HWND w = CreateRecordingWindow({});
    EXPECT_EQ(ForHost(), "<none>");
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    EXPECT_EQ(host_.changes, 1) << "emptying is a change the host hears of";
    EXPECT_FALSE(win16::ClipboardHasText());
    SetClipboardData(CF_TEXT, Block("copied\r\ntext", 13));
    EXPECT_EQ(host_.changes, 2);
    EXPECT_TRUE(win16::ClipboardHasText());
    CloseClipboard();
    EXPECT_EQ(ForHost(), "copied\r\ntext");

    // A block without a terminator is read no further than its size.
    ASSERT_TRUE(OpenClipboard(w));
    SetClipboardData(CF_TEXT, Block("abc", 3));
    CloseClipboard();
    EXPECT_EQ(ForHost(), "abc");
}

TEST_F(ClipboardHost, DelayedTextIsRenderedForTheHost) {
    HWND owner = CreateRecordingWindow(
        {.name = "owner", .log = &Log(), .handler = [](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
             if (m == WM_RENDERFORMAT)
                 SetClipboardData(static_cast<UINT>(wp), Block("late", 5));
             return false;
         }});
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, nullptr);
    CloseClipboard();
    EXPECT_TRUE(win16::ClipboardHasText()) << "an announced format is text to offer";
    Log().Clear();
    EXPECT_EQ(ForHost(), "late");
    EXPECT_EQ(Log().Count(WM_RENDERFORMAT), 1u);
}

TEST_F(ClipboardHost, AnotherHostProgramsCopyReplacesTheSessionsContent) {
    HWND owner = CreateRecordingWindow({.name = "owner", .log = &Log()});
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("ours", 5));
    SetClipboardData(CF_OEMTEXT, Block("ours too", 9));
    CloseClipboard();

    host_.foreign = true;
    host_.text = "theirs\r\n";
    Log().Clear();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OEMTEXT)) << "the session's data is gone";
    kvtest::ExpectSequence(Log(), {{WM_DESTROYCLIPBOARD, kSent, 0, 0, "owner"}},
                           "the host program took the clipboard");
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_FALSE(win16::ClipboardHasText()) << "the host's own text is not offered back";
    EXPECT_EQ(ForHost(), "<none>");

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "theirs\r\n");
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "theirs\r\n");
    CloseClipboard();
    EXPECT_EQ(host_.fetches, 1) << "fetched once while the clipboard was open";

    host_.text = "newer";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "newer") << "each opening reads the host again";
    CloseClipboard();
    EXPECT_EQ(host_.fetches, 2);

    host_.has_text = false;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "an owner without text gives nothing";
    CloseClipboard();
}

TEST_F(ClipboardHost, TheHostProgramEndingTakesItsTextAlong) {
    host_.foreign = true;
    host_.text = "short-lived";
    EXPECT_EQ(CountClipboardFormats(), 1);
    host_.foreign = false;
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardHost, TheSessionsNextCopyTakesTheClipboardBack) {
    HWND w = CreateRecordingWindow({});
    host_.foreign = true;
    host_.text = "theirs";
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("mine", 5));
    CloseClipboard();
    EXPECT_TRUE(win16::ClipboardHasText());
    EXPECT_EQ(ForHost(), "mine");
    // The bridge claims the host clipboard on the change; from then on it is not foreign.
    host_.foreign = false;
    ASSERT_TRUE(OpenClipboard(w));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "mine");
    CloseClipboard();
    EXPECT_EQ(host_.fetches, 0);
}

}  // namespace
