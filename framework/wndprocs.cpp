// The window procedures of the library's classes, each only HANDLEMSG with
// its class's message handler and the offset of the instance pointer in the
// window extra bytes (4 for HButt, 0 for the others).
//
// Not done yet: no control has its own handler so far. Every class runs
// HeaderOnlyMsgHandler, which gives the window a record that is a bare
// CTLHEADER and passes everything else on, so that creation, destruction and
// the common messages already work on every class. Each control family puts
// its exported handler (HBUTTMSGHANDLER, HEDITMSGHANDLER, ...) in place of
// it here when it lands, and HDROPWND gains its drop-down behaviour then.
#include "framework/library.h"
#include "kvlb16/heap.h"

namespace kvlb16 {
namespace {

constexpr WORD kButtonInstanceAt = 4;  // HButt's bytes 0-3 are reserved
constexpr WORD kInstanceAt = 0;        // every other class

LRESULT OnNcCreate(HWND hwnd, LPARAM lParam, LPWORD lpPassOn) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (!cs)
        return 0;
    auto* rec = static_cast<CTLHEADER*>(HMALLOC(sizeof(CTLHEADER), FALSE));
    if (!rec)
        return 0;  // CreateWindow fails
    rec->hwnd = hwnd;
    rec->hwndNotify = cs->hwndParent;
    rec->wID = WordFromHandle(cs->hMenu);
    rec->dwStyle = static_cast<DWORD>(cs->style);
    SendMessage(hwnd, CM_SETINSTANCE, 0, reinterpret_cast<LPARAM>(rec));
    *lpPassOn = 1;  // DefWindowProc keeps the window text and answers TRUE
    return 0;
}

void OnNcDestroy(HWND hwnd, LPVOID lpInstance, LPWORD lpPassOn) {
    HMFREE(lpInstance);
    SendMessage(hwnd, CM_SETINSTANCE, 0, 0);
    *lpPassOn = 1;
}

}  // namespace

LRESULT FAR PASCAL HeaderOnlyMsgHandler(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM lParam,
                                        LPWORD lpPassOn, LPVOID lpInstance) {
    switch (message) {
        case WM_NCCREATE:
            return OnNcCreate(hwnd, lParam, lpPassOn);
        case WM_NCDESTROY:
            OnNcDestroy(hwnd, lpInstance, lpPassOn);
            return 0;
        default:
            *lpPassOn = 1;
            return 0;
    }
}

}  // namespace kvlb16

using kvlb16::HeaderOnlyMsgHandler;
using kvlb16::kButtonInstanceAt;
using kvlb16::kInstanceAt;

LRESULT HBUTTWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kButtonInstanceAt);
}
LRESULT HCOMBWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HDROPWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HEDITWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HGRIDWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HLISTWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HSTATWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HTOOLWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HSPINWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
LRESULT HTABSWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HANDLEMSG(hwnd, message, wParam, lParam, HeaderOnlyMsgHandler, kInstanceAt);
}
