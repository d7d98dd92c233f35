// Fuzzes the dialog template reader and dialog creation: arbitrary bytes in
// a global block go to DialogBoxIndirectParam, whose dialog procedure ends
// the dialog during WM_INITDIALOG, so every template that reads is created
// with all its controls and destroyed again without a message loop. Nothing
// may read past the block, and no window may be left behind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "win16/detail/clock.h"
#include "win16/detail/module.h"
#include "win16/windows.h"

namespace {

BOOL CALLBACK EndAtOnce(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        EndDialog(hwnd, 1);
    return FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        win16::ClockUseVirtual(1000);
        return true;
    }();
    (void)ready;
    if (size == 0 || size > 8192)
        return 0;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (!mem)
        return 0;
    std::memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    int r = DialogBoxIndirectParam(win16::ModuleProgram(), mem, nullptr, EndAtOnce, 0);
    GlobalFree(mem);
    if (r != 1 && r != -1)
        __builtin_trap();
    if (GetTopWindow(nullptr))
        __builtin_trap();  // a dialog or a control outlived its creation
    return 0;
}
