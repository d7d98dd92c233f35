// Keys of an X keyboard as the platform names them: virtual-key codes, scan
// codes and the characters they type, independent of any connection (the
// back end feeds it what Xlib reports; tests feed it directly).
//
// The virtual key follows the layout, as on Windows: the letter a key types
// in the first group names it ('A'..'Z'), digits and the US punctuation
// keysyms name their VK_ and VK_OEM_ codes, function and keypad keysyms
// their keys (the keypad by what Num Lock makes of it). A key whose keysym
// names no virtual key takes the US key at the same position. The scan code
// follows the position: servers with evdev keycodes (keycode = Linux input
// code + 8, whose main block are the PC scan codes) give it directly, with
// the extended bit for the keys of the E0 block; other servers get the scan
// code of the virtual key on a US keyboard.
#pragma once

#include "win16/windef.h"

namespace win16::x11 {

// Xlib's KeySym, named here so that users of this header need no X headers
// (whose macros clash with platform names).
using Keysym = unsigned long;

struct KeyIdentity {
    BYTE vk = 0;            // virtual key; 0 when the key has none
    BYTE scan = 0;          // scan code (lParam bits 16-23); 0 when unknown
    bool extended = false;  // lParam bit 24: keys of the E0 block
};

// VK_OEM_8: a key the keyboard map types nothing for, used for keys whose
// host text the map would get wrong (their text comes as character events).
constexpr BYTE kVkNoCharacter = 0xDF;
// VK_OEM_102: the extra key between left Shift and Z on 102-key keyboards.
constexpr BYTE kVkOem102 = 0xE2;

// `keycode` as the server sends it; `base` the keysym of the key's first
// level in the first group (XLookupKeysym(ev, 0)); `typed` the keysym with
// the modifiers applied (XLookupString).
KeyIdentity IdentifyKey(unsigned keycode, bool evdev_keycodes, Keysym base, Keysym typed);

// The code page 1252 character a keysym types (Return, BackSpace, Tab and
// Escape give their control characters), or -1 when it types none the code
// page has.
int KeysymCharacter(Keysym sym);

// Whether the keysym is a modifier or lock key (Shift, Control, Alt, Meta,
// AltGr, Caps/Num/Scroll Lock): keys whose own events carry the modifier
// state from before them.
bool IsModifierKeysym(Keysym sym);

}  // namespace win16::x11
