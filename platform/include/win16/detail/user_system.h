// Session-wide USER settings and state that the display back ends, the GDI
// and test support read or reset: the screen size, the beeps, the current
// cursor, and a reset to a fresh session.
#pragma once

#include <cstddef>
#include <vector>

#include "win16/user.h"

namespace win16 {

// ---- The screen ---------------------------------------------------------------------------
// The screen is the display's surface (win16/detail/display.h: 1024 x 768
// unless KVLB16_SCREEN_SIZE says otherwise). The desktop window and
// GetSystemMetrics follow it.
SIZE ScreenSize();
// Re-creates the screen at a new size and resizes the desktop window (its
// children stay where they are); false for a size the display refuses.
bool SetScreenSize(int width, int height);

// ---- MessageBeep ------------------------------------------------------------------------------
struct BeepRecord {
    UINT type;   // MessageBeep's argument
    DWORD time;  // clock time of the call
};
const std::vector<BeepRecord>& BeepLog();
void BeepLogClear();
// The back end's sound; null keeps beeps silent (they are still recorded).
using BeepSink = void (*)(UINT type);
BeepSink SetBeepSink(BeepSink sink);

// ---- The pointer as the display shows it ----------------------------------------------------
struct CursorDisplay {
    HCURSOR cursor;  // SetCursor's current cursor, may be null
    int show_count;  // ShowCursor's count; the cursor shows while it is >= 0
    POINT pos;       // screen coordinates
};
CursorDisplay CursorDisplayState();

// ---- A fresh session -----------------------------------------------------------------------
// Destroys every window (with the usual messages), then forgets all queues,
// scripted input, timers, hooks, the caret, the clipboard, loaded cursors,
// application classes, key and pointer state, focus, activation and
// capture, and restores the default colours, double-click and blink times.
// The platform's own classes and the screen (the display's) stay.
void UserReset();

}  // namespace win16
