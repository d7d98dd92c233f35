// Taking over FatalAppExit, for tests.
//
// FatalAppExit writes its message to standard error and aborts the program.
// A test that must see the call without dying installs a handler: it is
// called instead, and when it returns FatalAppExit returns to its caller.
// Only tests may rely on that return.
#pragma once

#include "win16/windef.h"

namespace win16 {

using FatalAppExitHandler = void (*)(UINT action, const char* message);

// Installs `handler` (null restores the default) and returns the one before.
FatalAppExitHandler SetFatalAppExitHandler(FatalAppExitHandler handler);

}  // namespace win16
