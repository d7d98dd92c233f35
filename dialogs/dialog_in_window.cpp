// Dialogs inside windows: base units of a font, the controls of a dialog
// template created inside any window (CREATEDIALOGINWIN), the window info
// record attached as properties, tearing a window's controls down again
// (CLEARDIALOG) and the do-nothing dialog procedure.
//
// The template is walked within the resource's size (dlgtemplate.h): an
// item that runs past the end ends the walk and the controls made before it
// stay. Not done: a template's menu and class are skipped, never honoured.
#include "dlgtemplate.h"
#include "kvlb16/dialogs.h"
#include "kvlb16/heap.h"
#include "win16/dialog.h"
#include "win16/gdi.h"
#include "win16/module.h"

namespace kvlb16 {
namespace {

// The 52 letters whose average width is a font's horizontal base unit.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = sizeof(kAlphabet) - 1;
static_assert(kAlphabetLength == 52);

// The window info: a native pointer in two properties, its low 32 bits in
// "L" and its high 32 bits in "H" (the 16-bit library kept offset and
// segment there).
constexpr char kInfoLow[] = "L";
constexpr char kInfoHigh[] = "H";

constexpr int kPointsPerInch = 72;

HANDLE PropValue(uint32_t half) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(half));
}

uint32_t PropHalf(HANDLE value) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
}

bool StoreInfo(HWND hwnd, LPVOID info) {
    const uint64_t bits = reinterpret_cast<uintptr_t>(info);
    return SetProp(hwnd, kInfoLow, PropValue(static_cast<uint32_t>(bits))) &&
           SetProp(hwnd, kInfoHigh, PropValue(static_cast<uint32_t>(bits >> 32)));
}

void RemoveInfo(HWND hwnd) {
    RemoveProp(hwnd, kInfoLow);
    RemoveProp(hwnd, kInfoHigh);
}

// The template font's height in pixels from its point size, in the signed
// 16-bit arithmetic of the 16-bit library (the product wraps).
int16_t FontHeight(int16_t point_size, HWND hwnd) {
    HDC dc = GetDC(hwnd);
    const int16_t dpi = dc ? static_cast<int16_t>(GetDeviceCaps(dc, LOGPIXELSY)) : 0;
    if (dc)
        ReleaseDC(hwnd, dc);
    const auto product = static_cast<int16_t>(point_size * dpi);
    return static_cast<int16_t>(product / kPointsPerInch);
}

// Gives the resource back: the walk is over, nothing points into it any more.
void ReleaseTemplate(HGLOBAL data) {
    UnlockResource(data);
    FreeResource(data);
}

}  // namespace
}  // namespace kvlb16

using namespace kvlb16;

LONG GETBASEUNITS(HFONT hFont) {
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 0;
    HGDIOBJ font = hFont ? reinterpret_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint(dc, kAlphabet, kAlphabetLength, &extent);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return MAKELONG(extent.cx / kAlphabetLength, extent.cy);
}

HWND CREATEDIALOGINWIN(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndParent, LPRECT lpRect,
                       HFONT FAR* lpFont) {
    HRSRC info = FindResource(hInstance, lpTemplateName, RT_DIALOG);
    if (!info)
        return nullptr;
    HGLOBAL data = LoadResource(hInstance, info);
    if (!data)
        return nullptr;
    const void* bytes = LockResource(data);
    if (!bytes) {
        FreeResource(data);
        return nullptr;
    }
    DialogTemplateWalk walk(bytes, SizeofResource(hInstance, info));
    DialogTemplateHeader header;
    if (!walk.ReadHeader(&header)) {
        ReleaseTemplate(data);
        return nullptr;
    }

    if (header.caption[0])
        SetWindowText(hwndParent, header.caption);

    HFONT font = nullptr;
    bool have_units = false;
    WORD unit_x = 0, unit_y = 0;
    if (header.has_font && lpFont) {
        const int16_t height = FontHeight(header.point_size, hwndParent);
        font = CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, header.face);
        *lpFont = font;
        if (font) {
            const LONG units = GETBASEUNITS(font);
            unit_x = LOWORD(units);
            unit_y = HIWORD(units);
            have_units = true;
        }
    } else if (lpFont) {
        *lpFont = nullptr;
    }
    if (!have_units) {
        const DWORD units = GetDialogBaseUnits();
        unit_x = LOWORD(units);
        unit_y = HIWORD(units);
    }
    auto px = [&](WORD units) { return DialogUnitsToPixels(units, unit_x, kHorizontalShift); };
    auto py = [&](WORD units) { return DialogUnitsToPixels(units, unit_y, kVerticalShift); };
    if (lpRect)
        *lpRect =
            RECT{0, 0, static_cast<int16_t>(px(header.cx)), static_cast<int16_t>(py(header.cy))};

    SendMessage(hwndParent, WM_SETREDRAW, FALSE, 0);
    HWND first = nullptr, first_tab_stop = nullptr;
    DialogTemplateItem item;
    while (walk.NextItem(&item)) {
        HWND control =
            CreateWindow(item.class_name, item.text, item.style | WS_CHILD, px(item.x), py(item.y),
                         px(item.cx), py(item.cy), hwndParent, HandleFromWord<HMENU>(item.id),
                         hInstance, const_cast<BYTE*>(item.data));
        // A control that cannot be made leaves a gap; the others still come.
        if (!control)
            continue;
        if (!first)
            first = control;
        if (!first_tab_stop && (item.style & WS_TABSTOP))
            first_tab_stop = control;
        if (font)
            SendMessage(control, WM_SETFONT, WordFromHandle(font), MAKELPARAM(TRUE, 0));
    }
    SendMessage(hwndParent, WM_INITDIALOG, WordFromHandle(first_tab_stop), 0);
    SendMessage(hwndParent, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwndParent, nullptr, FALSE);
    ReleaseTemplate(data);
    return first_tab_stop ? first_tab_stop : first;
}

LPVOID CREATEDLGINFO(HWND hwnd, LPVOID lpInfo, WORD cbSize) {
    if (!IsWindow(hwnd) || GETDLGINFO(hwnd))
        return nullptr;
    LPVOID info = lpInfo;
    const bool allocated = !info && cbSize;
    if (allocated)
        info = HMALLOC(cbSize, FALSE);
    if (!info)
        return nullptr;
    if (!StoreInfo(hwnd, info)) {
        // Nothing half-attached, and no block nobody holds.
        RemoveInfo(hwnd);
        if (allocated)
            HMFREE(info);
        return nullptr;
    }
    return info;
}

LPVOID GETDLGINFO(HWND hwnd) {
    const uint64_t low = PropHalf(GetProp(hwnd, kInfoLow));
    const uint64_t high = PropHalf(GetProp(hwnd, kInfoHigh));
    return reinterpret_cast<LPVOID>(static_cast<uintptr_t>(low | (high << 32)));
}

LPVOID FREEDLGINFO(HWND hwnd, BOOL bFree) {
    LPVOID info = GETDLGINFO(hwnd);
    RemoveInfo(hwnd);
    if (bFree && info)
        return HMFREE(info);
    return info;
}

BOOL CLEARDIALOG(HWND hwnd) {
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    const BOOL all = EnumChildWindows(hwnd, ENUMDESTROYWINDOW, 0);
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    return all;
}

BOOL ENUMDESTROYWINDOW(HWND hwnd, LPARAM /*lParam*/) {
    if (!IsWindow(hwnd))
        return TRUE;
    return DestroyWindow(hwnd);
}

BOOL DEMODLG(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return FALSE;
}
