// Keyboard routing for a dialog that shows a child page with its own
// controls (a tab dialog): ISTABDLGMESSAGE in the application's message
// loop instead of IsDialogMessage, and ISMNEMONIC, the mnemonic search over
// every control of the dialog and its page.
//
// The page is a window of its own (normally a child dialog), so the
// dialog manager alone would keep Tab inside it or skip it: Tab from the
// page's last tab stop goes on to the dialog control after the tab strip,
// Shift+Tab from its first goes back to the strip, and Tab on the strip
// enters the page. Enter and Escape stay in the page only when it has the
// button they would press.
#include <cstring>

#include "kvlb16/dialogs.h"
#include "win16/dialog.h"
#include "win16/kernel.h"

namespace kvlb16 {
namespace {

// HButt's click message; a button control that does not know it ignores it.
constexpr UINT kButtonClick = 0x0463;
constexpr UINT kTabKeys = DLGC_WANTTAB | DLGC_WANTALLKEYS;
constexpr UINT kPushButtons = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr WPARAM kFirstMnemonicKey = 0x30;  // '0': keys below are never mnemonics
constexpr int kMnemonicTextRoom = 64;
constexpr int kClassNameRoom = 64;

// The mnemonic search, carried between the ISMNEMONIC callbacks of one
// ISTABDLGMESSAGE call: set once the walk has passed the focus window.
bool g_searching = false;

// The direct child of parent that is or holds hwnd.
HWND ChildHolding(HWND parent, HWND hwnd) {
    HWND c = hwnd;
    while (c && GetParent(c) != parent)
        c = GetParent(c);
    return c;
}

// Either the page or else the dialog processes the message.
BOOL PageThenDialog(HWND hDlg, HWND hPage, LPMSG msg) {
    if (IsDialogMessage(hPage, msg))
        return TRUE;
    return IsDialogMessage(hDlg, msg) ? TRUE : FALSE;
}

// Tab and Shift+Tab. Returns true when handled here, false for the default.
bool OnTab(HWND hDlg, HWND hPage, int idTab, LPMSG msg) {
    const bool shift = HIBYTE(GetKeyState(VK_SHIFT)) != 0;
    HWND tab = GetDlgItem(hDlg, idTab);
    if (IsChild(hPage, msg->hwnd)) {
        HWND c = ChildHolding(hPage, msg->hwnd);
        if (SendMessage(c, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) & kTabKeys)
            return false;
        // The page's own next tab stop lies ahead of c in the walk's
        // direction unless the tab order wraps round the page's end.
        HWND next = GetNextDlgTabItem(hPage, c, shift);
        const UINT step = shift ? GW_HWNDPREV : GW_HWNDNEXT;
        HWND w = GetWindow(c, step);
        while (w && w != next)
            w = GetWindow(w, step);
        if (w) {
            SendMessage(hPage, WM_NEXTDLGCTL, shift, 0);
        } else if (shift) {
            SendMessage(hDlg, WM_NEXTDLGCTL, WordFromHandle(tab), 1);
        } else {
            HWND after = GetNextDlgTabItem(hDlg, tab, FALSE);
            SendMessage(hDlg, WM_NEXTDLGCTL, WordFromHandle(after), 1);
        }
        return true;
    }
    if (tab && msg->hwnd == tab) {
        // Tab enters at the page's first tab stop, Shift+Tab at its last.
        HWND start = GetWindow(hPage, GW_CHILD);
        if (start && !shift)
            start = GetWindow(start, GW_HWNDLAST);
        HWND target = GetNextDlgTabItem(hPage, start, shift);
        SetFocus(hPage);
        SendMessage(hPage, WM_NEXTDLGCTL, WordFromHandle(target), 1);
        return true;
    }
    return false;
}

// Acts on w's mnemonic. Returns 0 (stop) when it was the key, else 1.
BOOL ActOnMnemonic(HWND w, const MSG* msg) {
    if (!IsWindowVisible(w))
        return TRUE;
    char text[kMnemonicTextRoom + 1] = {};
    if (SendMessage(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)) <= 0)
        return TRUE;
    text[kMnemonicTextRoom] = 0;
    const char* amp = std::strchr(text, '&');
    if (!amp)
        return TRUE;
    unsigned char key = static_cast<unsigned char>(amp[1]);
    if (key >= 'a' && key <= 'z')
        key = static_cast<unsigned char>(key - 'a' + 'A');
    if (key != (msg->wParam & 0xFFFF))
        return TRUE;

    const UINT code =
        static_cast<UINT>(SendMessage(w, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
    HWND target = w;
    if (code & DLGC_BUTTON) {
        SendMessage(w, kButtonClick, 0, 0);
        // A push button is pressed where it is; a check box or a radio
        // button also takes the focus.
        if (code & kPushButtons)
            return FALSE;
    } else if (code & DLGC_STATIC) {
        char class_name[kClassNameRoom + 1] = {};
        GetClassName(w, class_name, sizeof class_name);
        if (lstrcmpi(class_name, "STATIC") == 0 && (GetWindowLong(w, GWL_STYLE) & SS_NOPREFIX))
            return TRUE;
        // A label names the control that follows it.
        target = GetNextDlgTabItem(GetParent(w), w, FALSE);
    }
    if (target && IsWindow(target))
        SendMessage(GetParent(target), WM_NEXTDLGCTL, WordFromHandle(target), 1);
    return FALSE;
}

}  // namespace
}  // namespace kvlb16

using namespace kvlb16;

BOOL ISTABDLGMESSAGE(HWND hDlg, HWND hPage, int idTab, LPMSG lpMsg) {
    if (!lpMsg)
        return FALSE;
    if (!hPage)
        return IsDialogMessage(hDlg, lpMsg);
    MSG& msg = *lpMsg;
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam & 0xFFFF) {
            case VK_TAB:
                if (OnTab(hDlg, hPage, idTab, lpMsg))
                    return TRUE;
                break;
            case VK_RETURN:
                if (IsChild(hPage, msg.hwnd)) {
                    const WORD id = LOWORD(SendMessage(hPage, DM_GETDEFID, 0, 0));
                    if (id == 0 || !GetDlgItem(hPage, id))
                        return IsDialogMessage(hDlg, lpMsg);
                }
                break;
            case VK_ESCAPE:
                if (IsChild(hPage, msg.hwnd) && !GetDlgItem(hPage, IDCANCEL))
                    return IsDialogMessage(hDlg, lpMsg);
                break;
            default:
                break;
        }
    } else if (msg.message == WM_SYSKEYDOWN && IsChild(hDlg, msg.hwnd) &&
               (msg.wParam & 0xFFFF) >= kFirstMnemonicKey) {
        // First the controls after the focus, then from the start up to and
        // including the focus, so the same key reaches the next control
        // that carries it.
        g_searching = false;
        const LPARAM param = reinterpret_cast<LPARAM>(lpMsg);
        const BOOL first_pass_done = EnumChildWindows(hDlg, ISMNEMONIC, param);
        if (!first_pass_done || !EnumChildWindows(hDlg, ISMNEMONIC, param)) {
            g_searching = false;
            return TRUE;
        }
        g_searching = false;
    }
    return PageThenDialog(hDlg, hPage, lpMsg);
}

BOOL ISMNEMONIC(HWND hwnd, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (!msg)
        return TRUE;
    if (!g_searching) {
        g_searching = hwnd == msg->hwnd;
        return TRUE;
    }
    if (hwnd == msg->hwnd)
        g_searching = false;
    return ActOnMnemonic(hwnd, msg);
}
