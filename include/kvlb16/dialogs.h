// Dialog and window utilities: the controls of a dialog template placed
// inside any window, a private record attached to a window, tearing a
// window's controls down, keyboard routing between a dialog and a child
// page that carries its own controls, and the small geometry services the
// controls share (centring and keeping windows on the screen, client/screen
// rectangles, multi-line text extents, clipping against siblings, the
// Windows version) with TIMEDSCROLL, the modal loop that feeds a control
// mouse moves while its button is held.
//
// Host differences callers see (details in docs/DESIGN.md, "Dialogs inside
// windows, window geometry and the drag-scroll loop"):
//   - The window info is a native pointer kept in the two properties "L"
//     (its low 32 bits) and "H" (its high 32 bits).
//   - CREATEDIALOGINWIN reads the template within the resource's size: a
//     control item that does not fit ends the walk, the controls made
//     before it stay.
#pragma once

#include "win16/user.h"
#include "win16/windef.h"

// ---- Dialogs inside windows -------------------------------------------------------------
// GETBASEUNITS 123: MAKELONG(average character width, character height) of
// hFont (0: the stock SYSTEM_FONT), measured on the screen over the 52
// letters A-Z a-z.
LONG GETBASEUNITS(HFONT hFont);

// CREATEDIALOGINWIN 3: creates the controls of the RT_DIALOG template
// lpTemplateName of hInstance as children of hwndParent, at the template's
// positions converted with the template font's base units (DS_SETFONT and
// lpFont given) or the dialog base units. The template's caption, when not
// empty, becomes hwndParent's text; the parent gets WM_INITDIALOG(first
// tab-stop control) with its redraw switched off around the creation.
// *lpRect (may be null) := {0, 0, template width, template height} in
// pixels; *lpFont (may be null) := the bold font made for a DS_SETFONT
// template (the caller deletes it), else 0. Returns the first control with
// WS_TABSTOP, else the first control made; 0 when the template is missing
// or its header is malformed (then *lpRect and *lpFont are untouched), or
// when no control could be made.
HWND CREATEDIALOGINWIN(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndParent, LPRECT lpRect,
                       HFONT FAR* lpFont);

// CREATEDLGINFO 150: attaches lpInfo to hwnd, or when lpInfo is null a
// zero-filled block of cbSize bytes of the library heap owned by the calling
// task. The pointer now attached; null when hwnd already has info, is not a
// window, or there was nothing to attach (lpInfo null and cbSize 0, or no
// memory).
LPVOID CREATEDLGINFO(HWND hwnd, LPVOID lpInfo, WORD cbSize);
// GETDLGINFO 152: the pointer attached to hwnd; null when none.
LPVOID GETDLGINFO(HWND hwnd);
// FREEDLGINFO 151: detaches the info. With bFree the block is given back to
// the library heap and the result is null; otherwise (or when the pointer is
// not a block of the library heap) the result is the pointer that was
// attached.
LPVOID FREEDLGINFO(HWND hwnd, BOOL bFree);

// CLEARDIALOG 5: destroys every child of hwnd with its redraw off, then
// repaints it. Nonzero when every child was visited.
BOOL CLEARDIALOG(HWND hwnd);
// ENUMDESTROYWINDOW 189: the EnumChildWindows callback of CLEARDIALOG:
// DestroyWindow's result, 1 for a handle that is no longer a window.
BOOL ENUMDESTROYWINDOW(HWND hwnd, LPARAM lParam);

// ISTABDLGMESSAGE 284: the message-loop filter of a dialog hDlg showing the
// child page hPage (0: none, then it is IsDialogMessage(hDlg)); idTab is the
// id in hDlg of the control that selects the pages. Tab and Shift+Tab move
// through the page's tab stops and leave it for the dialog's controls
// around idTab; Enter and Escape inside the page go to the page when it has
// the default button or IDCANCEL, else to the dialog; Alt+letter searches
// every control of the dialog and its page. Nonzero when the message was
// consumed (processed).
BOOL ISTABDLGMESSAGE(HWND hDlg, HWND hPage, int idTab, LPMSG lpMsg);
// ISMNEMONIC 290: the EnumChildWindows callback of the mnemonic search;
// lParam is the WM_SYSKEYDOWN message (LPMSG). 0 (stop) when hwnd's
// mnemonic was the key and has been acted on, else 1.
BOOL ISMNEMONIC(HWND hwnd, LPARAM lParam);

// DEMODLG 292: a dialog procedure that leaves every message to the dialog
// manager (FALSE).
BOOL DEMODLG(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Window geometry ------------------------------------------------------------------------
// CENTERWINDOW 78: centres hwnd on its parent's (a top-level window's
// owner's) client area, or on the screen without one, dy pixels lower;
// never at a negative position. MoveWindow's result; 0 when hwnd is not a
// window.
BOOL CENTERWINDOW(HWND hwnd, int dy);
// CENTERABOUTCURSOR 178: centres hwnd on the cursor, kept on the screen.
// MoveWindow's result.
BOOL CENTERABOUTCURSOR(HWND hwnd);
// PUTRECTONSCREEN 9: moves a screen rectangle onto the screen, cutting it
// to the screen's width or height when it is wider or taller.
void PUTRECTONSCREEN(LPRECT lprc);
// RCTOS 77 / RSTOC 76: both corners of lprc from hwnd's client coordinates
// to the screen, and back.
void RCTOS(HWND hwnd, LPRECT lprc);
void RSTOC(HWND hwnd, LPRECT lprc);
// WINDOWWIDTH 80 / WINDOWHEIGHT 79: the outer size; 0 when hwnd is not a window.
int WINDOWWIDTH(HWND hwnd);
int WINDOWHEIGHT(HWND hwnd);
// MULTILINEEXTENT 300: MAKELONG(widest line, sum of the line heights) of a
// text whose lines end at line feeds, as hdc draws each line (tabs
// expanded, "&" prefixes taken out). An empty line between two line feeds
// is one line high; a line feed at the very end adds nothing.
LONG MULTILINEEXTENT(HDC hdc, LPCSTR lpsz);
// CLIPSIBLINGS 136: excludes from hdc's clipping region (in hwnd's client
// coordinates) the parts of hwnd's visible siblings that overlap it; HStat
// and HButt siblings with a nonzero style are left out of it.
void CLIPSIBLINGS(HWND hwnd, HDC hdc);
// CLIPSIBS 291: the EnumChildWindows callback of CLIPSIBLINGS; lParam points
// to a CLIPSIBSINFO. Always 1.
struct CLIPSIBSINFO {
    HDC hdc;        // the DC whose clipping region shrinks
    HWND hwnd;      // the window being painted
    RECT rcWindow;  // hwnd's window rectangle, screen coordinates
};
BOOL CLIPSIBS(HWND hwnd, LPARAM lParam);
// GETWINDOWSVERSION 15: (major << 8) | minor, 0x030A for Windows 3.10.
WORD GETWINDOWSVERSION();

// ---- Drag-scroll loop ------------------------------------------------------------------------
// TIMEDSCROLL 266: run by a control (whose record begins with CTLHEADER)
// after it captured the mouse on a press: sends it synthetic WM_MOUSEMOVEs,
// the more often the farther the cursor is beyond its top or bottom (with
// bHorizontal also beyond its left or right), and pumps the other messages,
// until the left button is released. The result of the WM_LBUTTONUP that
// ended the loop; 0 when CTLF_REFUSED ended it (a WM_LBUTTONUP is posted
// instead), when the control's window was destroyed meanwhile, or when a
// WM_QUIT arrived (it is posted again).
LRESULT TIMEDSCROLL(LPVOID lpCtl, BOOL bHorizontal);
