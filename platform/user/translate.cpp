// TranslateMessage: characters from key presses through the keyboard map.
//
// The map is the US layout in code page 1252: letters (Shift and Caps Lock),
// the digit row and punctuation with their shifted forms, the numeric pad
// (its digit keys arrive as VK_NUMPAD0..9 only while Num Lock is on),
// Space, Backspace, Tab, Enter and Escape, and the Ctrl control characters.
// Alt+Ctrl types nothing (the layout has no AltGr characters). Dead keys
// are not part of this layout. Text the layout cannot type arrives as
// character events (InputKind::Character) instead.
#include <array>

#include "user_internal.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

struct KeyChars {
    BYTE vk;       // virtual key
    char normal;   // without Shift
    char shifted;  // with Shift
};

constexpr KeyChars kKeyMap[] = {
    {'0', '0', ')'},
    {'1', '1', '!'},
    {'2', '2', '@'},
    {'3', '3', '#'},
    {'4', '4', '$'},
    {'5', '5', '%'},
    {'6', '6', '^'},
    {'7', '7', '&'},
    {'8', '8', '*'},
    {'9', '9', '('},
    {VK_SPACE, ' ', ' '},
    {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},
    {VK_NUMPAD0, '0', '0'},
    {VK_NUMPAD1, '1', '1'},
    {VK_NUMPAD2, '2', '2'},
    {VK_NUMPAD3, '3', '3'},
    {VK_NUMPAD4, '4', '4'},
    {VK_NUMPAD5, '5', '5'},
    {VK_NUMPAD6, '6', '6'},
    {VK_NUMPAD7, '7', '7'},
    {VK_NUMPAD8, '8', '8'},
    {VK_NUMPAD9, '9', '9'},
    {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},
    {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
    {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},
    {VK_RETURN, '\r', '\r'},
    {VK_ESCAPE, '\x1B', '\x1B'},
};
static_assert(std::size(kKeyMap) == 41);

// Ctrl with a key: the control characters of the US layout.
struct CtrlChar {
    BYTE vk;     // virtual key
    bool shift;  // Shift must be down too
    char ch;     // the character
};
constexpr CtrlChar kCtrlMap[] = {
    {VK_OEM_4, false, '\x1B'}, {VK_OEM_5, false, '\x1C'},    {VK_OEM_6, false, '\x1D'},
    {'6', true, '\x1E'},       {VK_OEM_MINUS, true, '\x1F'}, {VK_SPACE, false, ' '},
    {VK_BACK, false, '\x7F'},  {VK_RETURN, false, '\n'},     {VK_CANCEL, false, '\x03'},
};
static_assert(std::size(kCtrlMap) == 9);

// The character a key types, or -1.
int CharFor(BYTE vk, bool shift, bool ctrl, bool alt, bool caps) {
    if (ctrl && alt)
        return -1;
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        for (const CtrlChar& c : kCtrlMap) {
            if (c.vk == vk && (!c.shift || shift))
                return static_cast<unsigned char>(c.ch);
        }
        return -1;
    }
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? vk : vk - 'A' + 'a';
    for (const KeyChars& k : kKeyMap) {
        if (k.vk == vk)
            return static_cast<unsigned char>(shift ? k.shifted : k.normal);
    }
    return -1;
}

}  // namespace

int KeyboardMapChar(BYTE vk, bool shift, bool ctrl, bool alt, bool caps) {
    return CharFor(vk, shift, ctrl, alt, caps);
}

}  // namespace win16

BOOL TranslateMessage(const MSG* lpmsg) {
    if (!lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN))
        return FALSE;
    win16::Window* w = win16::WindowFromHandle(lpmsg->hwnd);
    if (!w)
        return FALSE;
    // The modifiers as of the key message (the synchronous state).
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    bool caps = GetKeyState(VK_CAPITAL) & 1;
    int ch = win16::CharFor(static_cast<BYTE>(lpmsg->wParam), shift, ctrl, alt, caps);
    if (ch < 0)
        return FALSE;
    win16::MessageQueue* q = win16::QueueFor(w->task ? w->task : GetCurrentTask());
    if (!q)
        return FALSE;
    UINT msg = lpmsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    q->posted.push_back(
        MSG{lpmsg->hwnd, msg, static_cast<WPARAM>(ch), lpmsg->lParam, lpmsg->time, lpmsg->pt});
    return TRUE;
}
