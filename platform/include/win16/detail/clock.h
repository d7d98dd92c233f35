// The session's one clock, in milliseconds.
//
// Real (monotonic) by default. Tests switch it to a virtual clock that only
// moves when told to, so timers, caret blink, double-click timing and modal
// loops are deterministic. GetTickCount, GetCurrentTime, MSG.time and every
// timer read ClockNow().
#pragma once

#include "win16/windef.h"

namespace win16 {

DWORD ClockNow();

// Switches to the virtual clock, starting at `start` ms.
void ClockUseVirtual(DWORD start);
// Back to the real clock (continuing from the virtual time reached).
void ClockUseReal();
bool ClockIsVirtual();

// Moves the virtual clock forward; ignored on the real clock.
void ClockAdvance(DWORD ms);
// Sets the virtual clock; it never moves backwards (a smaller value is ignored).
void ClockAdvanceTo(DWORD ms);

}  // namespace win16
