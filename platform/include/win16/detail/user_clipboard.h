// The seam between the session's clipboard and the host's, which a display
// back end bridges (the X11 back end: the CLIPBOARD selection).
//
// Text is the only thing that crosses. When the session's clipboard gets
// text (CF_TEXT set or announced for delayed rendering) the host offers it
// to other programs, reading it through ClipboardTextForHost when one asks.
// When another host program owns the host clipboard, the session's
// clipboard looks as if another application had emptied it and put text on
// it: the next OpenClipboard (or IsClipboardFormatAvailable and
// CountClipboardFormats while nobody has it open) sends WM_DESTROYCLIPBOARD
// to the session's owner, drops its data and announces CF_TEXT, which
// GetClipboardData fetches from the host once per OpenClipboard, so each
// paste sees what the host holds then.
#pragma once

#include <string>

#include "win16/windef.h"

namespace win16 {

struct ClipboardHost {
    // The session's clipboard changed (emptied, or a format set); the host
    // claims or releases its clipboard after asking ClipboardHasText.
    void (*contents_changed)() = nullptr;
    // Whether another host program owns the host clipboard now.
    bool (*foreign_owner)() = nullptr;
    // The host clipboard's text in code page 1252 with CR LF line ends;
    // false when the owner has none or does not answer.
    bool (*fetch_text)(std::string* text) = nullptr;
};

// Installs the host (null members: that part is not bridged). Returns the
// host installed before.
ClipboardHost SetClipboardHost(const ClipboardHost& host);

// Whether the session's clipboard holds CF_TEXT of its own (rendered or
// announced), not text imported from the host.
bool ClipboardHasText();
// The session's CF_TEXT up to its terminator (a delayed format is rendered
// by its owner first), for the host; false when there is none.
bool ClipboardTextForHost(std::string* text);

}  // namespace win16
