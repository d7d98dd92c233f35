// KERNEL: tasks, memory, files, profile, modules, resources, version and
// the string helpers of the Windows 3.x platform.
#pragma once

#include "win16/windef.h"

// ---- Tasks -------------------------------------------------------------------
HTASK GetCurrentTask();

// ---- Time ----------------------------------------------------------------------
// Milliseconds on the session clock (see win16/detail/clock.h).
DWORD GetTickCount();
DWORD GetCurrentTime();
