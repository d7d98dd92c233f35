// Keysyms and keycodes to virtual keys, scan codes and characters (see
// x11_keymap.h).
#define XK_MISCELLANY
#define XK_LATIN1
#define XK_LATIN2
#define XK_LATIN9
#define XK_PUBLISHING
#define XK_CURRENCY
#define XK_XKB_KEYS
#include "x11_keymap.h"

#include <iterator>
#include <type_traits>

#include "win16/detail/codepage.h"
#include "win16/user.h"

// X headers last: their macros would rewrite platform names.
#include <X11/X.h>
#include <X11/keysym.h>

namespace win16::x11 {
static_assert(std::is_same_v<Keysym, KeySym>);

namespace {

struct KeysymKey {
    KeySym keysym;  // what the key's level says
    BYTE vk;        // the virtual key it names
};

// Keys named by their keysym (letters, digits and F-keys are computed).
constexpr KeysymKey kKeysymKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Break, VK_CANCEL},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Print, VK_SNAPSHOT},
    {XK_Escape, VK_ESCAPE},
    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Begin, VK_CLEAR},
    {XK_Select, VK_SELECT},
    {XK_Execute, VK_EXECUTE},
    {XK_Insert, VK_INSERT},
    {XK_Help, VK_HELP},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_KP_Space, VK_SPACE},
    {XK_KP_Tab, VK_TAB},
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_F1, VK_F1},
    {XK_KP_F2, VK_F2},
    {XK_KP_F3, VK_F3},
    {XK_KP_F4, VK_F4},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_0, VK_NUMPAD0},
    {XK_KP_1, VK_NUMPAD1},
    {XK_KP_2, VK_NUMPAD2},
    {XK_KP_3, VK_NUMPAD3},
    {XK_KP_4, VK_NUMPAD4},
    {XK_KP_5, VK_NUMPAD5},
    {XK_KP_6, VK_NUMPAD6},
    {XK_KP_7, VK_NUMPAD7},
    {XK_KP_8, VK_NUMPAD8},
    {XK_KP_9, VK_NUMPAD9},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_Lock, VK_CAPITAL},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_space, VK_SPACE},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_less, kVkOem102},
};
static_assert(std::size(kKeysymKeys) == 84);

// The US key at each scan code of the main block (0: no key there). The
// keypad is listed with Num Lock on.
constexpr BYTE kUsKeyAtScan[0x59] = {
    0,          VK_ESCAPE,  '1',          '2',           '3',         '4',          '5',
    '6',        '7',        '8',          '9',           '0',         VK_OEM_MINUS, VK_OEM_PLUS,
    VK_BACK,    VK_TAB,     'Q',          'W',           'E',         'R',          'T',
    'Y',        'U',        'I',          'O',           'P',         VK_OEM_4,     VK_OEM_6,
    VK_RETURN,  VK_CONTROL, 'A',          'S',           'D',         'F',          'G',
    'H',        'J',        'K',          'L',           VK_OEM_1,    VK_OEM_7,     VK_OEM_3,
    VK_SHIFT,   VK_OEM_5,   'Z',          'X',           'C',         'V',          'B',
    'N',        'M',        VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2,    VK_SHIFT,     VK_MULTIPLY,
    VK_MENU,    VK_SPACE,   VK_CAPITAL,   VK_F1,         VK_F2,       VK_F3,        VK_F4,
    VK_F5,      VK_F6,      VK_F7,        VK_F8,         VK_F9,       VK_F10,       VK_NUMLOCK,
    VK_SCROLL,  VK_NUMPAD7, VK_NUMPAD8,   VK_NUMPAD9,    VK_SUBTRACT, VK_NUMPAD4,   VK_NUMPAD5,
    VK_NUMPAD6, VK_ADD,     VK_NUMPAD1,   VK_NUMPAD2,    VK_NUMPAD3,  VK_NUMPAD0,   VK_DECIMAL,
    0,          0,          kVkOem102,    VK_F11,        VK_F12,
};
constexpr int kMainBlockEnd = 0x59;  // scan codes below this are the main block
constexpr int kNumLockScan = 0x45;   // Num Lock reports this scan code with the extended bit

struct ExtendedKey {
    unsigned code;  // Linux input code (evdev keycode - 8)
    BYTE scan;      // scan code after the E0 prefix
    BYTE vk;        // the US key, for servers without evdev keycodes
};

// The keys of the E0 block (and Pause, which is its own sequence).
constexpr ExtendedKey kExtendedKeys[] = {
    {96, 0x1C, VK_RETURN},                          // keypad Enter
    {97, 0x1D, VK_CONTROL},                         // right Ctrl
    {98, 0x35, VK_DIVIDE},                          // keypad /
    {99, 0x37, VK_SNAPSHOT}, {100, 0x38, VK_MENU},  // right Alt
    {102, 0x47, VK_HOME},    {103, 0x48, VK_UP},     {104, 0x49, VK_PRIOR}, {105, 0x4B, VK_LEFT},
    {106, 0x4D, VK_RIGHT},   {107, 0x4F, VK_END},    {108, 0x50, VK_DOWN},  {109, 0x51, VK_NEXT},
    {110, 0x52, VK_INSERT},  {111, 0x53, VK_DELETE},
};
static_assert(std::size(kExtendedKeys) == 15);
constexpr unsigned kPauseCode = 119;  // Linux KEY_PAUSE: scan 0x45 without the extended bit
constexpr BYTE kPauseScan = 0x45;
constexpr unsigned kEvdevOffset = 8;

struct KeysymText {
    KeySym keysym;  // a keysym outside Latin-1
    char32_t text;  // the character it types
};

// Characters of code page 1252 outside Latin-1 that have legacy keysyms
// (the Unicode keysyms 0x01000000 + code point are handled by rule).
constexpr KeysymText kKeysymTexts[] = {
    {XK_EuroSign, U'\u20AC'},
    {XK_singlelowquotemark, U'\u201A'},
    {XK_doublelowquotemark, U'\u201E'},
    {XK_ellipsis, U'\u2026'},
    {XK_dagger, U'\u2020'},
    {XK_doubledagger, U'\u2021'},
    {XK_permille, U'\u2030'},
    {XK_Scaron, U'\u0160'},
    {XK_OE, U'\u0152'},
    {XK_Zcaron, U'\u017D'},
    {XK_leftsinglequotemark, U'\u2018'},
    {XK_rightsinglequotemark, U'\u2019'},
    {XK_leftdoublequotemark, U'\u201C'},
    {XK_rightdoublequotemark, U'\u201D'},
    {XK_enfilledcircbullet, U'\u2022'},
    {XK_endash, U'\u2013'},
    {XK_emdash, U'\u2014'},
    {XK_trademark, U'\u2122'},
    {XK_scaron, U'\u0161'},
    {XK_oe, U'\u0153'},
    {XK_zcaron, U'\u017E'},
    {XK_Ydiaeresis, U'\u0178'},
};
static_assert(std::size(kKeysymTexts) == 22);

constexpr KeySym kUnicodeKeysymBase = 0x01000000;

bool IsKeypad(KeySym sym) {
    return sym >= XK_KP_Space && sym <= XK_KP_9;
}

BYTE VkForKeysym(KeySym sym) {
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<BYTE>('A' + (sym - XK_a));
    if ((sym >= XK_A && sym <= XK_Z) || (sym >= XK_0 && sym <= XK_9))
        return static_cast<BYTE>(sym);
    if (sym >= XK_F1 && sym <= XK_F16)
        return static_cast<BYTE>(VK_F1 + (sym - XK_F1));
    for (const KeysymKey& k : kKeysymKeys) {
        if (k.keysym == sym)
            return k.vk;
    }
    return 0;
}

// The US scan code of a virtual key, for servers whose keycodes say nothing.
void UsPositionOfVk(BYTE vk, KeyIdentity* id) {
    for (int scan = 1; scan < kMainBlockEnd; ++scan) {
        if (kUsKeyAtScan[scan] == vk) {
            id->scan = static_cast<BYTE>(scan);
            id->extended = scan == kNumLockScan;
            return;
        }
    }
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.vk == vk) {
            id->scan = k.scan;
            id->extended = true;
            return;
        }
    }
    if (vk == VK_PAUSE)
        id->scan = kPauseScan;
}

}  // namespace

KeyIdentity IdentifyKey(unsigned keycode, bool evdev_keycodes, Keysym base, Keysym typed) {
    KeyIdentity id;
    // The keypad follows Num Lock: with it on its keys are digits, off they move.
    id.vk = VkForKeysym(IsKeypad(base) ? typed : base);
    if (evdev_keycodes && keycode >= kEvdevOffset) {
        const unsigned code = keycode - kEvdevOffset;
        if (code > 0 && code < kMainBlockEnd) {
            id.scan = static_cast<BYTE>(code);
            id.extended = code == kNumLockScan;
            if (!id.vk)
                id.vk = kUsKeyAtScan[code];
        } else if (code == kPauseCode) {
            id.scan = kPauseScan;
        } else {
            for (const ExtendedKey& k : kExtendedKeys) {
                if (k.code == code) {
                    id.scan = k.scan;
                    id.extended = true;
                    break;
                }
            }
        }
    } else if (id.vk) {
        UsPositionOfVk(id.vk, &id);
    }
    return id;
}

int KeysymCharacter(Keysym sym) {
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF))
        return static_cast<int>(sym);  // Latin-1 keysyms are their characters
    switch (sym) {
        case XK_Return:
        case XK_KP_Enter:
            return '\r';
        case XK_BackSpace:
            return '\b';
        case XK_Tab:
        case XK_ISO_Left_Tab:
        case XK_KP_Tab:
            return '\t';
        case XK_Escape:
            return 0x1B;
        case XK_KP_Space:
            return ' ';
        case XK_KP_Multiply:
            return '*';
        case XK_KP_Add:
            return '+';
        case XK_KP_Separator:
            return ',';
        case XK_KP_Subtract:
            return '-';
        case XK_KP_Decimal:
            return '.';
        case XK_KP_Divide:
            return '/';
        case XK_KP_Equal:
            return '=';
        default:
            break;
    }
    if (sym >= XK_KP_0 && sym <= XK_KP_9)
        return static_cast<int>('0' + (sym - XK_KP_0));
    if (sym >= kUnicodeKeysymBase && sym <= kUnicodeKeysymBase + 0x10FFFF) {
        const char32_t cp = static_cast<char32_t>(sym - kUnicodeKeysymBase);
        return cp >= 0x20 ? UnicodeToCp1252(cp) : -1;
    }
    for (const KeysymText& t : kKeysymTexts) {
        if (t.keysym == sym)
            return UnicodeToCp1252(t.text);
    }
    return -1;
}

bool IsModifierKeysym(Keysym sym) {
    return (sym >= XK_Shift_L && sym <= XK_Hyper_R) || sym == XK_ISO_Level3_Shift ||
           sym == XK_Num_Lock || sym == XK_Scroll_Lock || sym == XK_Mode_switch;
}

}  // namespace win16::x11
