// What the USER sources share among themselves (not an interface for other
// layers: those use win16/detail/user_*.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/detail/user_input.h"
#include "win16/detail/user_paint.h"
#include "win16/detail/user_window.h"

namespace win16 {

// ---- Start-up -----------------------------------------------------------------------------
// Creates the desktop, registers the platform's classes and the task exit
// hook the first time any USER entry point runs. Cheap after that.
void EnsureUser();

// ---- Classes (class.cpp) -------------------------------------------------------------------
struct WindowClass {
    std::string name;              // as registered, case kept; compared without case
    ATOM atom = 0;                 // the name's atom, RegisterClass's answer
    UINT style = 0;                // CS_ bits
    WNDPROC proc = nullptr;        // class window procedure
    int cls_extra = 0;             // bytes in `extra`
    int wnd_extra = 0;             // bytes each window gets
    HINSTANCE instance = nullptr;  // registering instance, null for the platform's classes
    HICON icon = nullptr;          // class icon
    HCURSOR cursor = nullptr;      // class cursor
    HBRUSH background = nullptr;   // brush or system colour index + 1
    std::string menu_name;         // menu name when given as a string
    LPCSTR menu_id = nullptr;      // the menu as registered when it is an integer id (or null)
    std::vector<BYTE> extra;       // class extra bytes
    int windows = 0;               // live windows of the class
    bool system = false;           // one of the platform's classes (survives UserReset)
};
// The class CreateWindow uses: the instance's own class, else a global class,
// else a platform class.
WindowClass* ClassForCreate(LPCSTR name, HINSTANCE instance);
void ClassesReset();  // drops every application class (none may have windows left)

// ---- Window records (window.cpp) -------------------------------------------------------------
// Keeps a record alive across a procedure call that might destroy the window.
class WindowCallGuard {
public:
    explicit WindowCallGuard(Window* w) : w_(w) { ++w_->calls; }
    ~WindowCallGuard();
    WindowCallGuard(const WindowCallGuard&) = delete;
    WindowCallGuard& operator=(const WindowCallGuard&) = delete;

private:
    Window* w_;
};
// Calls `proc` for the window in its task (switching tasks around the call
// when the window belongs to another live task), keeping the record alive.
LRESULT InvokeWindowProc(Window* w, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_PARENTNOTIFY up the chain of ancestors of a child window.
void NotifyParents(Window* child, UINT event, LPARAM create_or_point);
void UnlinkWindow(Window* w);
// Links w under parent: at the top of the siblings (after the topmost
// band unless w is WS_EX_TOPMOST), at the bottom, or below `after`.
void LinkWindowTop(Window* w, Window* parent);
void LinkWindowBottom(Window* w, Window* parent);
void LinkWindowAfter(Window* w, Window* after);
std::vector<HWND> ChildHandles(const Window* parent);  // direct children, z-order
void DestroyTaskWindows(HTASK task);
void DestroyAllWindows();

// ---- Geometry (winpos.cpp) --------------------------------------------------------------------
// SetWindowPos's core, also used by ShowWindow with the style bits it changes
// (WS_MINIMIZE / WS_MAXIMIZE) set before WM_NCCALCSIZE.
BOOL SetWindowPosInternal(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags,
                          DWORD set_style, DWORD clear_style);
MINMAXINFO DefaultMinMaxInfo(const Window* w);
// Minimizes or maximizes (state WS_MINIMIZE or WS_MAXIMIZE) a window that stays hidden.
void PlaceHiddenMinMax(Window* w, DWORD state);

// ---- Messages (message.cpp) --------------------------------------------------------------------
struct MessageQueue {
    HTASK task = nullptr;     // owning task
    std::vector<MSG> posted;  // PostMessage, FIFO
    bool quit = false;        // PostQuitMessage was called
    int quit_code = 0;        // its exit code (WM_QUIT's wParam)
    DWORD last_time = 0;      // GetMessageTime
    POINT last_pos{};         // GetMessagePos
};
MessageQueue* QueueFor(HTASK task);  // created on first use; null for a dead task
void QueueRemoveWindowMessages(HWND hwnd);
void QueuesTaskGone(HTASK task);
void QueuesReset();
// Wait accounting: input taken resets it.
void NoteInputTaken();
bool MessageMatches(const MSG& m, HWND hwnd, UINT filter_min, UINT filter_max);
bool InFilterRange(UINT message, UINT filter_min, UINT filter_max);

// ---- Input (input.cpp)
// ---------------------------------------------------------------------------
void PumpDueInput();  // moves scripted events whose time has come into the queue
bool TakeInputMessage(MSG* out, HWND hwnd, UINT filter_min, UINT filter_max, bool remove);
// The window a mouse press at the screen point reaches and its hit code
// (sends WM_NCHITTEST, honours HTTRANSPARENT). Null over the bare desktop;
// a disabled top-level window comes back with HTERROR.
Window* RouteHitTest(POINT pt, int* hit);
POINT CursorPosRaw();
void InputWindowGone(HWND hwnd);
void InputReset();

// ---- Focus, activation, capture (focus.cpp) ---------------------------------------------------
HWND FocusRaw();
HWND ActiveRaw();
HWND CaptureRaw();
// Makes a top-level window active (null: none), with the WM_NCACTIVATE,
// WM_ACTIVATE and WM_ACTIVATEAPP messages. `cause` is WA_ACTIVE or WA_CLICKACTIVE.
void ActivateWindow(Window* top, WORD cause);
// The focus or activation is inside a window that is being hidden or
// destroyed: moves it out (focus to the parent of a child, activation to
// another top-level window).
void FocusLeaving(Window* w);
// Forgets focus, capture and activation that point into a dead window.
void FocusWindowGone(Window* w);
void FocusReset();

// ---- Timers, hooks, caret, cursors, clipboard
// ----------------------------------------------------
bool TimerTake(MSG* out, HWND hwnd, bool remove);
bool TimerNextDue(HTASK task, DWORD* due);  // future timers only
bool TimerCallbackIsLive(HWND hwnd, UINT id, TIMERPROC proc);
void TimersWindowGone(HWND hwnd);
void TimersTaskGone(HTASK task);
void TimersReset();

bool HooksInstalled(int id);
LRESULT CallHooks(int id, int code, WPARAM wParam, LPARAM lParam);
void HooksTaskGone(HTASK task);
void HooksReset();

void CaretWindowGone(HWND hwnd);
void CaretReset();

HCURSOR SystemCursor(LPCSTR id);  // one of the IDC_ cursors, created on first use
void CursorsTaskGone(HTASK task);
void CursorsReset();

void ClipboardWindowGone(Window* w);  // before WM_DESTROY: WM_RENDERALLFORMATS, ownership
void ClipboardTaskGone(HTASK task);
void ClipboardReset();

// ---- Settings (sysparams.cpp) ----------------------------------------------------------------
void SysParamsReset();

// ---- Atoms (atoms.cpp): class names, registered messages and clipboard formats ----------------
// Atoms of strings, 0xC000 and up, matched without case. Integer atoms
// (MAKEINTATOM, or "#n") are below 0xC000 and stand for themselves.
ATOM AtomAdd(LPCSTR name);
ATOM AtomFind(LPCSTR name);
bool AtomName(ATOM atom, std::string* name);
// Case-insensitive comparison in code page 1252.
bool NamesEqual(const std::string& a, const char* b);

// ---- The painting layer's hooks (window.cpp)
// -----------------------------------------------------
const PaintHooks& Paint();

}  // namespace win16
