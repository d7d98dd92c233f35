// Classes and window data: registration and lookup, GetClassInfo, the extra
// bytes by byte offset, the named fields, subclassing, properties and text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/session.h"
#include "win16/detail/module.h"
#include "win16/detail/task.h"

namespace {

class ClassesAndData : public kvtest::SessionTest {
protected:
    // These tests are about USER's own messages, not the painting layer's.
    void SetUp() override {
        SessionTest::SetUp();
        Log().Ignore(kvtest::kPaintNoise);
    }
};

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK OtherProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

WNDCLASS MakeClass(const char* name, HINSTANCE instance, UINT style = 0, int wnd_extra = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = PlainProc;
    wc.cbWndExtra = wnd_extra;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return wc;
}

// What GetClassInfo answers is what was registered, field by field; a copy
// with a new name and procedure registers as a class of its own.
TEST_F(ClassesAndData, GetClassInfoReturnsWhatWasRegistered) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS | CS_HREDRAW;
    wc.lpfnWndProc = PlainProc;
    wc.cbClsExtra = 6;
    wc.cbWndExtra = 4 + sizeof(void*);
    wc.hInstance = Instance();
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszMenuName = "MainMenu";
    wc.lpszClassName = "HList";
    ASSERT_NE(RegisterClass(&wc), 0);

    WNDCLASS got{};
    ASSERT_TRUE(GetClassInfo(Instance(), "hlist", &got)) << "names match without case";
    EXPECT_EQ(got.style, wc.style);
    EXPECT_EQ(got.lpfnWndProc, wc.lpfnWndProc);
    EXPECT_EQ(got.cbClsExtra, wc.cbClsExtra);
    EXPECT_EQ(got.cbWndExtra, wc.cbWndExtra);
    EXPECT_EQ(got.hInstance, wc.hInstance);
    EXPECT_EQ(got.hIcon, wc.hIcon);
    EXPECT_EQ(got.hCursor, wc.hCursor);
    EXPECT_EQ(got.hbrBackground, wc.hbrBackground);
    EXPECT_STREQ(got.lpszMenuName, "MainMenu");
    EXPECT_STREQ(got.lpszClassName, "HList") << "the spelling of the registration";

    // A menu given as an id comes back as that id.
    WNDCLASS by_id = MakeClass("ById", Instance());
    by_id.lpszMenuName = MAKEINTRESOURCE(300);
    ASSERT_NE(RegisterClass(&by_id), 0);
    ASSERT_TRUE(GetClassInfo(Instance(), "ById", &got));
    EXPECT_EQ(got.lpszMenuName, MAKEINTRESOURCE(300));

    // A class made from another one's record.
    ASSERT_TRUE(GetClassInfo(Instance(), "HList", &got));
    got.style |= 0x0800;
    got.cbWndExtra += 4;
    got.lpszClassName = "HDrop";
    got.lpfnWndProc = OtherProc;
    ASSERT_NE(RegisterClass(&got), 0);
    WNDCLASS drop{};
    ASSERT_TRUE(GetClassInfo(Instance(), "HDrop", &drop));
    EXPECT_EQ(drop.lpfnWndProc, OtherProc);
    EXPECT_EQ(drop.cbWndExtra, wc.cbWndExtra + 4);
    EXPECT_EQ(drop.hCursor, wc.hCursor);
    EXPECT_STREQ(drop.lpszClassName, "HDrop");

    EXPECT_FALSE(GetClassInfo(Instance(), "NoSuchClass", &got));
    EXPECT_TRUE(GetClassInfo(nullptr, "#32769", &got)) << "the desktop is a platform class";
}

TEST_F(ClassesAndData, RegistrationRulesAndLookupByInstance) {
    HTASK other_task = CreateTask("OTHER");
    ASSERT_NE(other_task, nullptr);
    // A second instance: the library module's role in these rules.
    static const win16::ModuleDefinition kLib{"KVCLSLIB", nullptr, 0, nullptr, nullptr, 0};
    ASSERT_TRUE(win16::ModuleRegister(kLib));
    HINSTANCE lib = LoadLibrary("KVCLSLIB");
    ASSERT_GE(reinterpret_cast<uintptr_t>(lib), 32u);

    WNDCLASS local = MakeClass("Local", lib);
    WNDCLASS global = MakeClass("Shared", lib, CS_GLOBALCLASS);
    ASSERT_NE(RegisterClass(&local), 0);
    ASSERT_NE(RegisterClass(&global), 0);
    EXPECT_EQ(RegisterClass(&local), 0) << "the same instance cannot register a name twice";
    WNDCLASS clash = MakeClass("shared", Instance(), CS_GLOBALCLASS);
    EXPECT_EQ(RegisterClass(&clash), 0) << "a global name is taken for everyone";
    WNDCLASS own = MakeClass("Local", Instance());
    EXPECT_NE(RegisterClass(&own), 0) << "another instance may reuse a local name";

    // A global class serves every instance; a local one only its own.
    HWND g =
        CreateWindow("Shared", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    EXPECT_NE(g, nullptr);
    HWND mine =
        CreateWindow("Local", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    HWND theirs = CreateWindow("Local", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, lib, nullptr);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(GetClassLong(mine, GCW_HMODULE), WordFromHandle(Instance()));
    EXPECT_EQ(GetClassLong(theirs, GCW_HMODULE), WordFromHandle(lib));
    WNDCLASS bad = MakeClass("", Instance());
    EXPECT_EQ(RegisterClass(&bad), 0);
    bad = MakeClass("NoInstance", nullptr);
    EXPECT_EQ(RegisterClass(&bad), 0);
    bad = MakeClass("NegativeExtra", Instance(), 0, -4);
    EXPECT_EQ(RegisterClass(&bad), 0);

    EXPECT_FALSE(UnregisterClass("Shared", lib)) << "a window of the class still exists";
    DestroyWindow(g);
    EXPECT_TRUE(UnregisterClass("Shared", lib));
    EXPECT_EQ(
        CreateWindow("Shared", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr),
        nullptr);
    char name[8];
    EXPECT_EQ(GetClassName(mine, name, sizeof name), 5);
    EXPECT_STREQ(name, "Local");
    EXPECT_EQ(GetClassName(mine, name, 3), 2) << "cut to the buffer";
    EXPECT_STREQ(name, "Lo");
    DestroyWindow(mine);
    DestroyWindow(theirs);
    FreeLibrary(lib);
}

// Extra bytes are addressed by byte offset; a value must lie wholly inside
// them, pointer-sized slots included.
TEST_F(ClassesAndData, ExtraBytesByByteOffset) {
    constexpr int kExtra = 4 + sizeof(void*) + 2;
    WNDCLASS wc = MakeClass("Extra", Instance(), 0, kExtra);
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w =
        CreateWindow("Extra", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetWindowLong(w, 0), 0) << "zero at creation";
    EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowWord(w, 2, 0xABCD), 0);
    EXPECT_EQ(GetWindowLong(w, 0), static_cast<LONG>(0xABCD1234)) << "little-endian";
    EXPECT_EQ(GetWindowWord(w, 1), 0xCD12) << "any byte offset";
    int object = 0;
    void* p = &object;
    EXPECT_EQ(SetWindowLongPtr(w, 4, reinterpret_cast<LONG_PTR>(p)), 0);
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtr(w, 4)), p) << "a whole pointer at offset 4";
    EXPECT_EQ(SetWindowLongPtr(w, 4, 0), reinterpret_cast<LONG_PTR>(p)) << "returns the old value";

    struct Case {
        const char* what;
        int offset;
        int size;  // 2, 4 or pointer
    };
    const Case outside[] = {
        {"word past the end", kExtra - 1, 2},
        {"long past the end", kExtra - 3, 4},
        {"pointer past the end", kExtra - static_cast<int>(sizeof(void*)) + 1, 8},
        {"far past the end", 1000, 4},
    };
    auto snapshot = [&] {
        std::vector<WORD> words;
        for (int i = 0; i + 2 <= kExtra; ++i)
            words.push_back(GetWindowWord(w, i));
        return words;
    };
    SetWindowLong(w, 0, 0x11111111);
    const std::vector<WORD> before = snapshot();
    for (const Case& c : outside) {
        SCOPED_TRACE(c.what);
        if (c.size == 2) {
            EXPECT_EQ(SetWindowWord(w, c.offset, 0x7777), 0);
            EXPECT_EQ(GetWindowWord(w, c.offset), 0);
        } else if (c.size == 4) {
            EXPECT_EQ(SetWindowLong(w, c.offset, 0x77777777), 0);
            EXPECT_EQ(GetWindowLong(w, c.offset), 0);
        } else {
            EXPECT_EQ(SetWindowLongPtr(w, c.offset, 0x77), 0);
            EXPECT_EQ(GetWindowLongPtr(w, c.offset), 0);
        }
        EXPECT_EQ(snapshot(), before) << "nothing was written";
    }
    EXPECT_EQ(GetWindowWord(w, kExtra - 2), 0) << "the last word is inside";
    EXPECT_EQ(SetWindowWord(w, kExtra - 2, 5), 0);
    EXPECT_EQ(GetWindowWord(w, kExtra - 2), 5);

    // Class extra bytes follow the same rules.
    WNDCLASS cls = MakeClass("ClassExtra", Instance());
    cls.cbClsExtra = 4;
    ASSERT_NE(RegisterClass(&cls), 0);
    HWND c = CreateWindow("ClassExtra", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(),
                          nullptr);
    EXPECT_EQ(SetClassLong(c, 0, 0x01020304), 0);
    EXPECT_EQ(GetClassWord(c, 2), 0x0102);
    EXPECT_EQ(GetClassLong(c, 1), 0) << "past the end";
}

TEST_F(ClassesAndData, NamedFields) {
    HWND parent = CreateRecordingWindow({.name = "parent"});
    HWND child = CreateRecordingWindow({.style = WS_CHILD, .parent = parent, .id = 12});
    HWND popup = CreateRecordingWindow({.style = WS_POPUP, .parent = child});
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 12);
    EXPECT_EQ(GetDlgCtrlID(child), 12);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), WordFromHandle(Instance()));
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), WordFromHandle(parent));
    EXPECT_EQ(GetWindowWord(popup, GWW_HWNDPARENT), WordFromHandle(parent))
        << "a pop-up's owner is the top-level window of the window given";
    EXPECT_EQ(SetWindowWord(child, GWW_ID, 44), 12);
    EXPECT_EQ(GetDlgItem(parent, 44), child);

    // GWL_STYLE only stores the bits: no frame is recalculated.
    RECT before, after;
    GetClientRect(child, &before);
    LONG old = SetWindowLong(child, GWL_STYLE, GetWindowLong(child, GWL_STYLE) | WS_BORDER);
    EXPECT_EQ(old & WS_BORDER, 0);
    GetClientRect(child, &after);
    EXPECT_EQ(before.right, after.right);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_BORDER);
    SetWindowLong(child, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY);
    EXPECT_EQ(GetWindowLong(child, GWL_EXSTYLE), WS_EX_NOPARENTNOTIFY);
}

// Subclassing: GWL_WNDPROC needs the pointer-sized calls; the old procedure
// is called directly by the new one.
std::vector<std::string> g_calls;
WNDPROC g_next = nullptr;
LRESULT CALLBACK Outer(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER)
        g_calls.push_back("outer");
    return CallWindowProc(g_next, h, m, w, l);
}
LRESULT CALLBACK Inner(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        g_calls.push_back("inner");
        return 5;
    }
    return DefWindowProc(h, m, w, l);
}

TEST_F(ClassesAndData, SubclassingThroughGwlWndProc) {
    WNDCLASS wc = MakeClass("Sub", Instance());
    wc.lpfnWndProc = Inner;
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("Sub", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetWindowLong(w, GWL_WNDPROC), 0) << "a pointer does not fit in 32 bits";
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Inner));
    EXPECT_EQ(SetWindowLongPtr(w, GWL_WNDPROC, 0), 0) << "a window always has a procedure";
    g_next = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Outer)));
    EXPECT_EQ(g_next, &Inner);
    g_calls.clear();
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer", "inner"}));
    // The class keeps its procedure: a new window starts with it.
    HWND fresh =
        CreateWindow("Sub", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
    EXPECT_EQ(GetWindowLongPtr(fresh, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Inner));
    EXPECT_EQ(GetClassLongPtr(fresh, GCL_WNDPROC), reinterpret_cast<LONG_PTR>(&Inner));
}

struct PropSeen {
    std::vector<std::string> names;
    HWND hwnd;
};
PropSeen* g_seen = nullptr;
BOOL CALLBACK RemovingEnum(HWND h, LPCSTR name, HANDLE data) {
    PropSeen* seen = g_seen;
    seen->names.push_back(IS_INTRESOURCE(name)
                              ? std::string(1, '#').append(std::to_string(LOWORD(name)))
                              : std::string(name));
    RemoveProp(h, name);
    (void)data;
    return TRUE;
}

TEST_F(ClassesAndData, PropertiesHoldWholePointers) {
    HWND w = CreateRecordingWindow({});
    PropSeen seen{{}, w};
    g_seen = &seen;
    ASSERT_TRUE(SetProp(w, "seen", &seen));
    int object = 0;
    ASSERT_TRUE(SetProp(w, "Ptr", &object));
    EXPECT_EQ(GetProp(w, "PTR"), &object) << "names match without case";
    ASSERT_TRUE(SetProp(w, MAKEINTATOM(77), reinterpret_cast<HANDLE>(static_cast<uintptr_t>(9))));
    EXPECT_EQ(GetProp(w, "#77"), reinterpret_cast<HANDLE>(static_cast<uintptr_t>(9)))
        << "\"#77\" is the atom 77";
    EXPECT_EQ(GetProp(w, "missing"), nullptr);
    ASSERT_TRUE(SetProp(w, "Ptr", &seen)) << "setting again replaces";
    EXPECT_EQ(GetProp(w, "Ptr"), &seen);

    // The walk sees every property once even when the callback removes them.
    EXPECT_EQ(EnumProps(w, RemovingEnum), TRUE);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"seen", "Ptr", "#77"}));
    EXPECT_EQ(GetProp(w, "Ptr"), nullptr);
    EXPECT_EQ(EnumProps(w, RemovingEnum), -1) << "no properties left";
    EXPECT_EQ(RemoveProp(w, "Ptr"), nullptr);
    EXPECT_FALSE(SetProp(reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFE)), "x", nullptr));
}

TEST_F(ClassesAndData, WindowTextGoesThroughTheMessages) {
    kvtest::MessageLog& log = Log();
    HWND w = CreateRecordingWindow({.name = "w", .text = "Caption", .log = &log});
    log.Clear();
    char buf[32];
    EXPECT_EQ(GetWindowTextLength(w), 7);
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "Caption");
    EXPECT_EQ(GetWindowText(w, buf, 4), 3);
    EXPECT_STREQ(buf, "Cap");
    EXPECT_TRUE(SetWindowText(w, "caf\xE9"));  // code page 1252
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "caf\xE9");
    EXPECT_TRUE(SetWindowText(w, nullptr));
    EXPECT_EQ(GetWindowTextLength(w), 0);
    kvtest::ExpectSequence(log,
                           {{WM_GETTEXTLENGTH, kvtest::kSent},
                            {WM_GETTEXT, kvtest::kSent},
                            {WM_GETTEXT, kvtest::kSent | kvtest::kWParam, 4},
                            {WM_SETTEXT, kvtest::kSent},
                            {WM_GETTEXT, kvtest::kSent},
                            {WM_SETTEXT, kvtest::kSent},
                            {WM_GETTEXTLENGTH, kvtest::kSent}},
                           "the text calls");
    EXPECT_EQ(GetWindowText(w, buf, 0), 0);
    EXPECT_EQ(GetWindowText(reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFE)), buf, 8), 0);
    EXPECT_STREQ(buf, "");
}

}  // namespace
