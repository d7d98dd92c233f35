// The choice of display back end, made once when an application starts.
//
// Headless: the screen lives in memory only (snapshots are PNG files), time
// is whatever clock the session uses, and nothing is shown. X11: the screen
// is shown in one host window at 1:1, host keyboard and pointer events
// become the session's hardware input, MessageBeep rings the host's bell,
// the cursor shapes and the pointer grab follow the session, and CF_TEXT is
// bridged to the host's CLIPBOARD selection. The X11 back end needs the real
// clock: its waits sleep on the host connection until input or the next
// timer or caret blink is due.
#pragma once

#include <string>

namespace win16 {

enum class DisplayBackend {
    Headless,  // the screen in memory only
    X11,       // the screen in a window of an X server
};

struct DisplayBackendOptions {
    bool interactive = true;       // show the screen when a display answers
    const char* title = "KVLB16";  // the host window's title (code page 1252)
};

// Starts the back end: X11 when asked for, DISPLAY is set and the server
// answers with a true-colour visual; headless otherwise, with the reason in
// `why_headless` (may be null). Starting again while X11 runs changes nothing.
DisplayBackend DisplayStartBackend(const DisplayBackendOptions& options, std::string* why_headless);
// Closes the host window and the connection; the session goes on headless.
void DisplayStopBackend();
DisplayBackend DisplayActiveBackend();

}  // namespace win16
