// What the rest of the platform needs from GDI beyond the Windows API:
// screen DCs for windows, the hooks USER fills in, and read access to the
// pixels behind a DC or a bitmap (snapshots, tests).
//
// The painting layer builds GetDC, GetWindowDC and BeginPaint on
// GdiCreateScreenDC: a DC whose device origin is a window's client (or
// window) origin on the screen and whose drawing is limited to a region it
// computes (the visible region, intersected with the update region for
// BeginPaint). Applications draw in client coordinates; the DC moves and
// clips. The DC's own clip region (SelectClipRgn and friends) applies on
// top of that visible region.
#pragma once

#include "win16/detail/gdi_region.h"
#include "win16/detail/gdi_surface.h"
#include "win16/windef.h"

namespace win16 {

// A DC on the screen surface with device (0, 0) at (origin_x, origin_y) in
// screen coordinates, drawing only inside `visible` (screen coordinates;
// null: the whole screen). Attributes start at their Windows defaults.
// Deleted with DeleteDC. Null when no handle is left.
HDC GdiCreateScreenDC(int origin_x, int origin_y, const Region* visible);
// Moves and re-clips a screen DC, keeping its attributes (a window that owns
// its DC keeps it across moves). False for anything but a screen DC.
bool GdiSetScreenDCGeometry(HDC hdc, int origin_x, int origin_y, const Region* visible);
// Back to the default attributes: default objects selected, no clip region,
// no saved states, origins 0 (a cached DC handed out again).
bool GdiResetDC(HDC hdc);
bool GdiIsScreenDC(HDC hdc);

// GetDC/ReleaseDC of a window go to the painting layer through these;
// without a provider they fail for any window other than NULL (the screen).
struct WindowDcProvider {
    HDC (*get_dc)(HWND hwnd);               // GetDC(hwnd), hwnd != NULL
    int (*release_dc)(HWND hwnd, HDC hdc);  // ReleaseDC of a DC it handed out
};
void GdiSetWindowDcProvider(const WindowDcProvider& provider);

// The system colours, for brushes passed as COLOR_* + 1 (FillRect and the
// other USER-side fills). Without a source such a brush fails.
void GdiSetSysColorSource(COLORREF (*get_sys_color)(int index));
// The number of system colours such a brush may name (COLOR_* + 1 ranges
// over 1..kSysColorCount).
constexpr int kSysColorCount = 21;

// The surface a DC draws on and its device origin on it; null for a bad DC.
const Surface* GdiDCSurface(HDC hdc, int* origin_x, int* origin_y);
// A bitmap's pixels (monochrome: 0 / 0xFFFFFF); null for a bad handle.
const Surface* GdiBitmapSurface(HBITMAP hbm);
// Where a DC may draw, in surface coordinates (its visible region and its
// clip region combined).
bool GdiDCClip(HDC hdc, Region* out);

// The point set of a region handle, and replacing it (GetUpdateRgn,
// InvalidateRgn); false for a handle that is not a region.
bool GdiRegionGet(HRGN hrgn, Region* out);
bool GdiRegionSet(HRGN hrgn, const Region& region);

}  // namespace win16
