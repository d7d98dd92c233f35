// The seam between USER and the painting layer.
//
// USER owns the window tree, the message queues and the caret state; the
// painting layer (update regions, BeginPaint, the caret's drawing, the
// non-client painting) plugs in here. Until it is installed USER simply
// has nothing to paint: no WM_PAINT is synthesised and geometry changes
// invalidate nothing.
#pragma once

#include "win16/detail/user_window.h"

namespace win16 {

struct PaintHooks {
    // Whether WM_PAINT is due for the window (a non-empty update region, or
    // an internal paint request). Asked when a task's queue is otherwise empty.
    bool (*needs_paint)(const Window& w) = nullptr;
    // After DispatchMessage delivered WM_PAINT: a window procedure that did
    // not validate leaves its update region, and the layer decides.
    void (*paint_dispatched)(Window& w) = nullptr;
    // After SetWindowPos (also ShowWindow, MoveWindow, SetParent) changed the
    // window's rectangle, visibility or z-order and before
    // WM_WINDOWPOSCHANGED: the old rectangles in screen coordinates, whether it
    // was visible (WindowIsVisible) before, and the SWP_ flags of the change.
    void (*geometry_changed)(Window& w, const RECT& old_window, const RECT& old_client,
                             bool was_visible, UINT swp_flags) = nullptr;
    // The window is being destroyed (its WM_NCDESTROY has returned); free
    // w.paint here.
    void (*window_gone)(Window& w) = nullptr;
    // SetSysColors changed the colours: repaint everything.
    void (*colors_changed)() = nullptr;
    // Each time a task looks for a message: what follows the clock on the
    // screen (the caret's blinking) catches up with it.
    void (*tick)() = nullptr;
};

// Installs the painting layer's hooks (a null member keeps USER's default of
// doing nothing). Returns the hooks that were installed before.
PaintHooks SetPaintHooks(const PaintHooks& hooks);

// ---- The caret ---------------------------------------------------------------------------
struct CaretInfo {
    HWND hwnd;          // owner, null when there is no caret
    HBITMAP bitmap;     // the caret's bitmap; null for a solid caret, (HBITMAP)1 for grey
    int width;          // pixels
    int height;         // pixels
    POINT pos;          // owner's client coordinates
    int hide_count;     // 0 when shown
    DWORD blink_time;   // ms per phase
    DWORD phase_start;  // clock time at which the current "on" phase began
};
CaretInfo CaretState();
// Whether a shown caret is in its visible phase at `now` (it blinks on the
// clock: on for blink_time, off for blink_time, restarting on every move).
bool CaretBlinkOn(DWORD now);
// Called after every change to the caret (creation, destruction, show, hide,
// move) with the state before and after, so the painter can erase and draw.
using CaretObserver = void (*)(const CaretInfo& before, const CaretInfo& after);
CaretObserver SetCaretObserver(CaretObserver observer);

}  // namespace win16
