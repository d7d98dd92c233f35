// What the library keeps for the whole session once it has started, for the
// controls built on the framework: the library's instance (owner of its
// classes and resources), the two standard cursors loaded at start and the
// grid's class cursor.
//
// Everything here is shared by every task that uses the library, as the
// library's data segment was. None of it is released before the library
// goes: a library freed and loaded again keeps its classes and these
// handles, and only the instance is the new one.
#pragma once

#include "kvlb16/framework.h"
#include "win16/windef.h"

namespace kvlb16 {

// The instance LIBMAIN was given; null before the library has started.
HINSTANCE LibraryInstance();
// LoadCursor(NULL, IDC_IBEAM) and (NULL, IDC_ARROW), loaded by KELVANEINIT;
// null before it ran.
HCURSOR LibraryIBeamCursor();
HCURSOR LibraryArrowCursor();
// The library's cursor resource 4301, the HGrid class cursor; null before
// KELVANEINIT ran or when the resource could not be loaded.
HCURSOR LibraryGridCursor();

// Byte offset of HDrop's own 32-bit value in its window extra bytes (the
// combo's field window in the low word): right after HList's bytes, which
// hold the instance pointer.
constexpr int kHDropFieldOffset = static_cast<int>(sizeof(void*));

// The handler of every class whose control is not built yet: it gives the
// window a record that is only a CTLHEADER (allocated on WM_NCCREATE from the
// CREATESTRUCT, freed on WM_NCDESTROY) and passes every other message on, so
// the common messages work on every class. Each control replaces it in its
// class's window procedure with its own handler.
LRESULT FAR PASCAL HeaderOnlyMsgHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        LPWORD lpPassOn, LPVOID lpInstance);

}  // namespace kvlb16
