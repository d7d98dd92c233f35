// The X11 back end's pure parts: keys to virtual keys and scan codes, the
// characters keysyms type, and text between code page 1252 and the host.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/x11/x11_internal.h"
#include "platform/display/x11/x11_keymap.h"

// After the platform's headers.
#include <X11/keysym.h>

namespace {

using win16::x11::IdentifyKey;
using win16::x11::KeyIdentity;

// Keycodes of an evdev server: Linux input code + 8.
constexpr unsigned Evdev(unsigned linux_code) {
    return linux_code + 8;
}

TEST(X11Keymap, KeysByLayoutAndPosition) {
    struct Case {
        const char* what;
        unsigned keycode;
        bool evdev;
        KeySym base, typed;
        KeyIdentity expected;
    };
    const Case cases[] = {
        {"a letter", Evdev(30), true, XK_a, XK_A, {'A', 0x1E, false}},
        {"a digit", Evdev(2), true, XK_1, XK_exclam, {'1', 0x02, false}},
        {"US punctuation", Evdev(39), true, XK_semicolon, XK_colon, {VK_OEM_1, 0x27, false}},
        {"an arrow of the E0 block", Evdev(103), true, XK_Up, XK_Up, {VK_UP, 0x48, true}},
        {"keypad 7 with Num Lock on",
         Evdev(71),
         true,
         XK_KP_Home,
         XK_KP_7,
         {VK_NUMPAD7, 0x47, false}},
        {"keypad 7 with Num Lock off",
         Evdev(71),
         true,
         XK_KP_Home,
         XK_KP_Home,
         {VK_HOME, 0x47, false}},
        {"keypad Enter", Evdev(96), true, XK_KP_Enter, XK_KP_Enter, {VK_RETURN, 0x1C, true}},
        {"right Ctrl", Evdev(97), true, XK_Control_R, XK_Control_R, {VK_CONTROL, 0x1D, true}},
        {"Num Lock is extended",
         Evdev(69),
         true,
         XK_Num_Lock,
         XK_Num_Lock,
         {VK_NUMLOCK, 0x45, true}},
        {"Pause is not", Evdev(119), true, XK_Pause, XK_Pause, {VK_PAUSE, 0x45, false}},
        {"F11", Evdev(87), true, XK_F11, XK_F11, {VK_F11, 0x57, false}},
        {"the 102nd key",
         Evdev(86),
         true,
         XK_less,
         XK_greater,
         {win16::x11::kVkOem102, 0x56, false}},
        {"AZERTY: the letter names the key", Evdev(16), true, XK_a, XK_a, {'A', 0x10, false}},
        {"German o-umlaut: the US key there",
         Evdev(39),
         true,
         XK_odiaeresis,
         XK_odiaeresis,
         {VK_OEM_1, 0x27, false}},
        {"Cyrillic: the US key there",
         Evdev(30),
         true,
         XK_Cyrillic_ef,
         XK_Cyrillic_ef,
         {'A', 0x1E, false}},
        {"a key without a virtual key", Evdev(125), true, XK_Super_L, XK_Super_L, {0, 0, false}},
        {"older server: scan code from the US key", 98, false, XK_Up, XK_Up, {VK_UP, 0x48, true}},
        {"older server: a letter", 38, false, XK_a, XK_a, {'A', 0x1E, false}},
        {"older server: keypad digit", 79, false, XK_KP_Home, XK_KP_7, {VK_NUMPAD7, 0x47, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyIdentity id = IdentifyKey(c.keycode, c.evdev, c.base, c.typed);
        EXPECT_EQ(id.vk, c.expected.vk);
        EXPECT_EQ(id.scan, c.expected.scan);
        EXPECT_EQ(id.extended, c.expected.extended);
    }
}

TEST(X11Keymap, CharactersOfKeysyms) {
    struct Case {
        KeySym sym;
        int expected;
    };
    const Case cases[] = {
        {XK_a, 'a'},          {XK_eacute, 0xE9},       {XK_EuroSign, 0x80},
        {XK_oe, 0x9C},        {0x1000153, 0x9C},  // the Unicode keysym of the same letter
        {0x10020AC, 0x80},    {XK_Return, '\r'},       {XK_KP_Enter, '\r'},
        {XK_BackSpace, '\b'}, {XK_ISO_Left_Tab, '\t'}, {XK_KP_5, '5'},
        {XK_KP_Decimal, '.'}, {XK_Delete, -1},         {XK_Left, -1},
        {XK_Cyrillic_ef, -1}, {0x1000001, -1},  // a control character as a Unicode keysym
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::x11::KeysymCharacter(c.sym), c.expected)
            << "keysym 0x" << std::hex << c.sym;
    EXPECT_TRUE(win16::x11::IsModifierKeysym(XK_ISO_Level3_Shift));
    EXPECT_TRUE(win16::x11::IsModifierKeysym(XK_Caps_Lock));
    EXPECT_FALSE(win16::x11::IsModifierKeysym(XK_a));
}

TEST(X11Text, SessionTextToTheHost) {
    EXPECT_EQ(win16::x11::ToHostUtf8("caf\xE9 \x80\r\nnext\r"), "caf\xC3\xA9 \xE2\x82\xAC\nnext\r");
    EXPECT_EQ(win16::x11::ToHostLatin1("\x80 \xE9\r\n"), "? \xE9\n");
}

TEST(X11Text, HostTextToTheSession) {
    struct Case {
        const char* what;
        std::string host;
        std::string expected;
    };
    const Case utf8[] = {
        {"line ends", "a\nb\r\nc", "a\r\nb\r\nc"},
        {"code page characters", "\xE2\x82\xAC \xC3\xA9", "\x80 \xE9"},
        {"a character the code page lacks", "\xD0\xB4", "?"},
        {"outside the BMP", "\xF0\x9F\x98\x80", "?"},
        {"truncated", "ab\xC3", "ab?"},
        {"overlong", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"a NUL would end the text", std::string("a\0b", 3), "a?b"},
    };
    for (const Case& c : utf8)
        EXPECT_EQ(win16::x11::FromHostUtf8(c.host), c.expected) << c.what;
    EXPECT_EQ(win16::x11::FromHostLatin1("\xE9\n\x80"), "\xE9\r\n?");
}

}  // namespace
