// Device contexts: creation, attributes, SaveDC/RestoreDC, the MM_TEXT
// mapping, clipping and GetDeviceCaps, plus the interface the painting
// layer uses for window DCs (win16/detail/gdi_dc.h).
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "gdi_internal.h"
#include "win16/detail/display.h"
#include "win16/detail/gdi_dc.h"

using win16::Box;
using win16::HandleKind;
using win16::Region;
using namespace win16::gdi;

namespace win16::gdi {
namespace {

// Empty until GdiSetWindowDcProvider is called; until then GetDC for a window returns null and
// ReleaseDC for a window returns 0.
WindowDcProvider g_window_dcs{};
// Null until GdiSetSysColorSource is called, which makes SysColor report failure.
COLORREF (*g_sys_color)(int) = nullptr;

}  // namespace

// Looked up on each call, so drawing follows whichever bitmap is selected now. A memory DC without
// one falls back to the default bitmap.
Surface& Dc::Target() {
    if (kind == DcKind::Screen)
        return DisplaySurface();
    return st.bitmap ? st.bitmap->surface : DefaultBitmap()->surface;
}

// Returns the effective clip in surface coordinates: the surface bounds, cut by the visible region
// of a screen DC and by the application's clip region. The result is cached, so code that changes
// the origin, the visible region, the clip region or the selected bitmap must call InvalidateClip,
// or drawing uses the stale region. The reference points at the cache itself, so its contents
// change with the next rebuild.
const Region& Dc::Clip() {
    if (clip_valid)
        return clip_cache;
    const Surface& s = Target();
    const Region bounds(Box{0, 0, s.width, s.height});
    if (kind == DcKind::Screen && !visible_all)
        clip_cache.Combine(visible, bounds, RegionOp::And);
    else
        clip_cache = bounds;
    if (st.has_clip) {
        // The application's clip is stored relative to the DC origin, so a copy is shifted here
        // and the stored one stays as it is. With the origin at (100, 50), a clip corner at (10,
        // 10) lands on (110, 60).
        Region c = st.clip;
        c.Offset(origin_x, origin_y);
        clip_cache.Combine(clip_cache, c, RegionOp::And);
    }
    clip_valid = true;
    return clip_cache;
}

// The colour is resolved through the DC's current palette first, then reduced to black or white if
// the target is monochrome. The result therefore depends on the state at the time of the call.
Pixel Dc::ToPixel(COLORREF c) {
    const COLORREF rgb = ResolveColor(st.palette, c);
    return Mono() ? MonoPixelFromColor(rgb) : PixelFromColor(rgb);
}

Dc* GetDcObject(HDC hdc) {
    return GetObjectAs<Dc>(hdc, HandleKind::DC);
}

// Takes no holds on the objects it names. The caller must pass the state to HoldState once it is
// in place, as NewDc and GdiResetDC do, or the later ReleaseState would be unmatched.
DcState DefaultState(DcKind kind) {
    DcState st;
    st.pen = static_cast<PenObject*>(Stock(BLACK_PEN));
    st.brush = static_cast<BrushObject*>(Stock(WHITE_BRUSH));
    st.font = static_cast<FontObject*>(Stock(SYSTEM_FONT));
    st.palette = static_cast<PaletteObject*>(Stock(DEFAULT_PALETTE));
    st.bitmap = kind == DcKind::Memory ? DefaultBitmap() : nullptr;
    return st;
}

// Leaves *out untouched when it returns false.
bool SysColor(int index, COLORREF* out) {
    if (!g_sys_color || index < 0 || index >= kSysColorCount)
        return false;
    *out = g_sys_color(index);
    return true;
}

}  // namespace win16::gdi

namespace {

// A null visible region means the DC is limited only by its surface, which differs from an empty
// region, where nothing is visible.
HDC NewDc(DcKind kind, int origin_x, int origin_y, const Region* visible) {
    auto dc = std::make_unique<Dc>();
    dc->kind = kind;
    dc->origin_x = origin_x;
    dc->origin_y = origin_y;
    dc->visible_all = visible == nullptr;
    if (visible)
        dc->visible = *visible;
    dc->st = DefaultState(kind);
    // Kept because the unique_ptr is given up in the next statement. It is used only when a handle
    // came back, so a failed registration leaves no holds to undo.
    Dc* raw = dc.get();
    HDC h = Register<HDC>(std::move(dc), HandleKind::DC);
    if (h)
        HoldState(raw->st, raw);
    return h;
}

// Releases the holds of the current state and of each saved one. The saved stack is emptied, but
// dc->st still names the released objects, so the caller must replace it at once or delete the DC.
void DropStates(Dc* dc) {
    ReleaseState(dc->st);
    for (const DcState& s : dc->saved)
        ReleaseState(s);
    dc->saved.clear();
}

// x goes in the low word and y in the high word, each cut to 16 bits: (3, -1) packs to 0xFFFF0003.
DWORD PackPoint(int x, int y) {
    return DWORD(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Reports the type of the effective clip, not of the stored clip region, and rebuilds the cache if
// needed. Call it after the edit is finished.
int ClipType(Dc* dc) {
    return dc->Clip().Type();
}

// Materialises "no clip region" as the DC's whole device area so that
// IntersectClipRect and ExcludeClipRect have something to work on.
Region& ClipRegionForEdit(Dc* dc) {
    if (!dc->st.has_clip) {
        const win16::Surface& s = dc->Target();
        // Stored clips are relative to the DC origin, so the surface is moved back by it: 640
        // pixels wide with origin_x 100 gives -100 to 540.
        dc->st.clip.Set(
            Box{-dc->origin_x, -dc->origin_y, s.width - dc->origin_x, s.height - dc->origin_y});
        dc->st.has_clip = true;
    }
    // Invalidated before the caller makes its edit. That works only as long as nothing calls
    // Clip() between here and the end of the edit, since that would cache the old region.
    dc->InvalidateClip();
    return dc->st.clip;
}

// A logical rectangle in device units, corners ordered.
Box DeviceBox(Dc* dc, int left, int top, int right, int bottom) {
    // Leaves out the DC origin, to match how st.clip is stored; callers that need surface
    // coordinates add it. With viewport origin 20 and window origin 5, logical 10 becomes 25.
    const int dx = dc->st.viewport_org_x - dc->st.window_org_x;
    const int dy = dc->st.viewport_org_y - dc->st.window_org_y;
    Box b{std::min(left, right) + dx, std::min(top, bottom) + dy, std::max(left, right) + dx,
          std::max(top, bottom) + dy};
    return b;
}

}  // namespace

namespace win16 {

HDC GdiCreateScreenDC(int origin_x, int origin_y, const Region* visible) {
    return NewDc(DcKind::Screen, origin_x, origin_y, visible);
}

// Moves an existing screen DC without touching its attributes or saved states. A selected clip
// region moves along with it, being relative to the origin.
bool GdiSetScreenDCGeometry(HDC hdc, int origin_x, int origin_y, const Region* visible) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || dc->kind != DcKind::Screen)
        return false;
    dc->origin_x = origin_x;
    dc->origin_y = origin_y;
    dc->visible_all = visible == nullptr;
    if (visible)
        dc->visible = *visible;
    else
        dc->visible.Clear();
    dc->InvalidateClip();
    return true;
}

// Puts the attributes back to their defaults and discards all SaveDC levels, while the handle,
// kind, origin and visible region stay.
bool GdiResetDC(HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return false;
    // Must come before the assignment below, which overwrites the pointers that the release needs.
    DropStates(dc);
    dc->st = DefaultState(dc->kind);
    HoldState(dc->st, dc);
    dc->InvalidateClip();
    return true;
}

bool GdiIsScreenDC(HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    return dc && dc->kind == DcKind::Screen;
}

void GdiSetWindowDcProvider(const WindowDcProvider& provider) {
    g_window_dcs = provider;
}

void GdiSetSysColorSource(COLORREF (*get_sys_color)(int index)) {
    g_sys_color = get_sys_color;
}

// Either origin pointer may be null. The surface is the live one, not a copy, and for a memory DC
// it is that of the bitmap selected at the time of the call.
const Surface* GdiDCSurface(HDC hdc, int* origin_x, int* origin_y) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return nullptr;
    if (origin_x)
        *origin_x = dc->origin_x;
    if (origin_y)
        *origin_y = dc->origin_y;
    return &dc->Target();
}

const Surface* GdiBitmapSurface(HBITMAP hbm) {
    BitmapObject* b = GetObjectAs<BitmapObject>(hbm, HandleKind::Bitmap);
    return b ? &b->surface : nullptr;
}

bool GdiDCClip(HDC hdc, Region* out) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || !out)
        return false;
    *out = dc->Clip();
    return true;
}

}  // namespace win16

// ---- Creating and deleting DCs ------------------------------------------------------------
HDC GetDC(HWND hwnd) {
    // No window means the whole screen, with the origin at (0, 0) and no visible region to limit
    // it.
    if (!hwnd)
        return NewDc(DcKind::Screen, 0, 0, nullptr);
    return g_window_dcs.get_dc ? g_window_dcs.get_dc(hwnd) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return 0;
    // Window DCs go back to the provider that handed them out, which decides what happens to them.
    // Without a window, only a screen DC is accepted, and it is destroyed below.
    if (hwnd && g_window_dcs.release_dc)
        return g_window_dcs.release_dc(hwnd, hdc);
    if (hwnd || dc->kind != DcKind::Screen)
        return 0;
    return DeleteDC(hdc) ? 1 : 0;
}

HDC CreateDC(LPCSTR lpszDriver, LPCSTR, LPCSTR, const void*) {
    if (!lpszDriver)
        return nullptr;
    const char* display = "DISPLAY";
    // Compares without regard to ASCII case and stops at the first difference or at the shared
    // terminator. A shorter name such as "DISP" fails where its terminator meets the L, so nothing
    // is read past the end of either string.
    for (size_t i = 0;; ++i) {
        const char a = lpszDriver[i];
        const char b = display[i];
        if ((a >= 'a' && a <= 'z' ? char(a - 32) : a) != b)
            return nullptr;
        if (!b)
            break;
    }
    return NewDc(DcKind::Screen, 0, 0, nullptr);
}

// The given DC is only checked for validity; nothing is taken from it. The new DC starts with the
// default bitmap selected.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !GetDcObject(hdc))
        return nullptr;
    return NewDc(DcKind::Memory, 0, 0, nullptr);
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return FALSE;
    // The holds go first, while the state can still be read, then the handle number, which is
    // stored in the object, and the object itself last.
    DropStates(dc);
    win16::HandleRelease(dc->number, HandleKind::DC);
    delete dc;
    return TRUE;
}

int SaveDC(HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->st);
    // The saved copy names the same objects as the current state, so a second set of holds is
    // taken: one for the stack entry, one for the state still in use.
    HoldState(dc->st, dc);
    // The new depth doubles as the level to pass to RestoreDC, counting from 1, so 0 is free to
    // mean failure.
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return FALSE;
    const int levels = int(dc->saved.size());
    // Negative values count back from the newest level. With three saved, -1 gives 3 and -3 gives
    // 1, while -4 gives 0 and is refused below.
    const int level = nSavedDC < 0 ? levels + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > levels)
        return FALSE;
    // The restored state's holds move from the stack to the current state;
    // everything else that is dropped lets go of its objects.
    ReleaseState(dc->st);
    dc->st = dc->saved[size_t(level - 1)];
    // Starts one past the restored entry, whose holds now belong to the current state. Restoring
    // level 2 of 3 takes index 1, releases index 2 and leaves one level on the stack.
    for (size_t i = size_t(level); i < dc->saved.size(); ++i)
        ReleaseState(dc->saved[i]);
    dc->saved.resize(size_t(level - 1));
    // Records this DC again as the one the restored bitmap is selected in; stock bitmaps are left
    // unmarked.
    if (dc->st.bitmap)
        if (!dc->st.bitmap->stock)
            dc->st.bitmap->selected_in = dc;
    // Both the clip region and the bitmap that bounds it may have changed.
    dc->InvalidateClip();
    return TRUE;
}

// ---- Attributes ---------------------------------------------------------------------------
#define DC_OR(fail)            \
    Dc* dc = GetDcObject(hdc); \
    if (!dc)                   \
    return fail

// DC_OR declares dc in the function's own scope and returns its argument on a bad handle, so it
// has to stand as a full statement before any use of dc.
COLORREF SetTextColor(HDC hdc, COLORREF c) {
    DC_OR(CLR_INVALID);
    // Stored as given, without resolving or checking it; Dc::ToPixel converts it when a pixel
    // value is needed.
    return std::exchange(dc->st.text_color, c);
}
COLORREF GetTextColor(HDC hdc) {
    DC_OR(CLR_INVALID);
    return dc->st.text_color;
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    DC_OR(CLR_INVALID);
    return std::exchange(dc->st.bk_color, c);
}
COLORREF GetBkColor(HDC hdc) {
    DC_OR(CLR_INVALID);
    return dc->st.bk_color;
}
int SetBkMode(HDC hdc, int mode) {
    DC_OR(0);
    // Zero signals a rejected mode, and the current one stays in force. The setters for ROP2 and
    // stretch mode work the same way.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(dc->st.bk_mode, mode);
}
int GetBkMode(HDC hdc) {
    DC_OR(0);
    return dc->st.bk_mode;
}
int SetROP2(HDC hdc, int mode) {
    DC_OR(0);
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(dc->st.rop2, mode);
}
int GetROP2(HDC hdc) {
    DC_OR(0);
    return dc->st.rop2;
}
int SetStretchBltMode(HDC hdc, int mode) {
    DC_OR(0);
    if (mode < BLACKONWHITE || mode > COLORONCOLOR)
        return 0;
    return std::exchange(dc->st.stretch_mode, mode);
}
int GetStretchBltMode(HDC hdc) {
    DC_OR(0);
    return dc->st.stretch_mode;
}
UINT SetTextAlign(HDC hdc, UINT mode) {
    DC_OR(GDI_ERROR);
    // TA_CENTER and TA_BASELINE each span the bits of their whole group, so the mask also lets
    // TA_RIGHT and TA_BOTTOM through and drops unrelated bits.
    return std::exchange(dc->st.text_align, mode & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
}
UINT GetTextAlign(HDC hdc) {
    DC_OR(GDI_ERROR);
    return dc->st.text_align;
}
int SetTextCharacterExtra(HDC hdc, int extra) {
    // Zero is a valid spacing, so failure needs a value of its own.
    DC_OR(0x80000000);
    return std::exchange(dc->st.char_extra, extra);
}
int GetTextCharacterExtra(HDC hdc) {
    DC_OR(0x80000000);
    return dc->st.char_extra;
}
int SetTextJustification(HDC hdc, int extra, int count) {
    DC_OR(0);
    // A count of zero or less switches justification off, clearing the extra too, so the two
    // fields are never set apart.
    dc->st.break_extra = count > 0 ? extra : 0;
    dc->st.break_count = count > 0 ? count : 0;
    return 1;
}
DWORD SetBrushOrg(HDC hdc, int x, int y) {
    DC_OR(0);
    const DWORD old = PackPoint(dc->st.brush_org_x, dc->st.brush_org_y);
    // Wraps into 0 to 7, for negatives as well: 10 becomes 2 and -1 becomes 7. GetBrushOrg reports
    // the wrapped value.
    dc->st.brush_org_x = x & 7;
    dc->st.brush_org_y = y & 7;
    return old;
}
DWORD GetBrushOrg(HDC hdc) {
    DC_OR(0);
    return PackPoint(dc->st.brush_org_x, dc->st.brush_org_y);
}

// ---- Mapping ------------------------------------------------------------------------------
int SetMapMode(HDC hdc, int mode) {
    DC_OR(0);
    // Only MM_TEXT (one logical unit = one pixel) is implemented.
    return mode == MM_TEXT ? MM_TEXT : 0;
}
int GetMapMode(HDC hdc) {
    DC_OR(0);
    return MM_TEXT;
}

namespace {
// The member pointers let one body serve both the window and the viewport origin. The result is
// the old pair, so 0 can mean a bad handle or an old origin of (0, 0).
DWORD SetPair(HDC hdc, int DcState::*px, int DcState::*py, int x, int y, bool offset) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return 0;
    const DWORD old = PackPoint(dc->st.*px, dc->st.*py);
    // The cached clip stays valid, because the stored clip is in device units and does not depend
    // on these origins.
    dc->st.*px = offset ? dc->st.*px + x : x;
    dc->st.*py = offset ? dc->st.*py + y : y;
    return old;
}
BOOL SetPairEx(HDC hdc, int DcState::*px, int DcState::*py, int x, int y, LPPOINT old) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return FALSE;
    // Read before the new values are stored, and narrowed to 16 bits like the packed form.
    if (old)
        *old = POINT{int16_t(dc->st.*px), int16_t(dc->st.*py)};
    dc->st.*px = x;
    dc->st.*py = y;
    return TRUE;
}
}  // namespace

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    return SetPair(hdc, &DcState::window_org_x, &DcState::window_org_y, x, y, false);
}
DWORD GetWindowOrg(HDC hdc) {
    DC_OR(0);
    return PackPoint(dc->st.window_org_x, dc->st.window_org_y);
}
DWORD SetViewportOrg(HDC hdc, int x, int y) {
    return SetPair(hdc, &DcState::viewport_org_x, &DcState::viewport_org_y, x, y, false);
}
DWORD GetViewportOrg(HDC hdc) {
    DC_OR(0);
    return PackPoint(dc->st.viewport_org_x, dc->st.viewport_org_y);
}
DWORD OffsetWindowOrg(HDC hdc, int dx, int dy) {
    return SetPair(hdc, &DcState::window_org_x, &DcState::window_org_y, dx, dy, true);
}
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy) {
    return SetPair(hdc, &DcState::viewport_org_x, &DcState::viewport_org_y, dx, dy, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return SetPairEx(hdc, &DcState::window_org_x, &DcState::window_org_y, x, y, old);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT p) {
    DC_OR(FALSE);
    if (!p)
        return FALSE;
    *p = POINT{int16_t(dc->st.window_org_x), int16_t(dc->st.window_org_y)};
    return TRUE;
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return SetPairEx(hdc, &DcState::viewport_org_x, &DcState::viewport_org_y, x, y, old);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT p) {
    DC_OR(FALSE);
    if (!p)
        return FALSE;
    *p = POINT{int16_t(dc->st.viewport_org_x), int16_t(dc->st.viewport_org_y)};
    return TRUE;
}
DWORD GetWindowExt(HDC hdc) {
    DC_OR(0);
    // Extents of 1 by 1 on both sides express the fixed scale of one logical unit per pixel.
    return PackPoint(1, 1);
}
DWORD GetViewportExt(HDC hdc) {
    DC_OR(0);
    return PackPoint(1, 1);
}
BOOL DPtoLP(HDC hdc, LPPOINT pts, int n) {
    DC_OR(FALSE);
    // A null array is accepted when there are no points to convert.
    if (!pts && n > 0)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        // Undoes LPtoDP: with viewport origin 20 and window origin 5, device 25 becomes logical
        // 10. The DC origin plays no part, since device units are relative to it.
        pts[i].x = int16_t(pts[i].x - dc->st.viewport_org_x + dc->st.window_org_x);
        pts[i].y = int16_t(pts[i].y - dc->st.viewport_org_y + dc->st.window_org_y);
    }
    return TRUE;
}
BOOL LPtoDP(HDC hdc, LPPOINT pts, int n) {
    DC_OR(FALSE);
    if (!pts && n > 0)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        pts[i].x = int16_t(pts[i].x - dc->st.window_org_x + dc->st.viewport_org_x);
        pts[i].y = int16_t(pts[i].y - dc->st.window_org_y + dc->st.viewport_org_y);
    }
    return TRUE;
}
DWORD GetDCOrg(HDC hdc) {
    DC_OR(0);
    return PackPoint(dc->origin_x, dc->origin_y);
}

// ---- Clipping -----------------------------------------------------------------------------
int SelectClipRgn(HDC hdc, HRGN hrgn) {
    DC_OR(ERROR);
    // A null region removes the application's clipping altogether, whereas an empty region would
    // clip everything away.
    if (!hrgn) {
        dc->st.has_clip = false;
        dc->st.clip.Clear();
    } else {
        auto* r = GetObjectAs<RegionObject>(hrgn, HandleKind::Region);
        // Returns before any change, so a bad region handle leaves the previous clip in force.
        if (!r)
            return ERROR;
        // The region is read as device units relative to the DC origin; the window and viewport
        // origins are not applied.
        dc->st.clip = r->region;
        dc->st.has_clip = true;
    }
    dc->InvalidateClip();
    return ClipType(dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DC_OR(ERROR);
    Region& clip = ClipRegionForEdit(dc);
    // The box is in the same origin-relative units as the stored clip. Combine takes the clip as
    // both input and output, as Dc::Clip also does.
    clip.Combine(clip, Region(DeviceBox(dc, left, top, right, bottom)), win16::RegionOp::And);
    return ClipType(dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DC_OR(ERROR);
    Region& clip = ClipRegionForEdit(dc);
    // Without a selected clip, the starting area is the whole surface, so the result is the
    // surface with this rectangle cut out.
    clip.Combine(clip, Region(DeviceBox(dc, left, top, right, bottom)), win16::RegionOp::Diff);
    return ClipType(dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    DC_OR(ERROR);
    // With no clip region selected there is nothing to move, and the current type is still
    // returned.
    if (dc->st.has_clip) {
        dc->st.clip.Offset(dx, dy);
        dc->InvalidateClip();
    }
    return ClipType(dc);
}

int GetClipBox(HDC hdc, LPRECT lprc) {
    DC_OR(ERROR);
    if (!lprc)
        return ERROR;
    const Region& clip = dc->Clip();
    Box b = clip.Bounds();
    // An empty clip skips the conversion, so its box is not shifted by the origins.
    if (!b.Empty()) {
        // Surface to logical units.
        const int dx = dc->origin_x + dc->st.viewport_org_x - dc->st.window_org_x;
        const int dy = dc->origin_y + dc->st.viewport_org_y - dc->st.window_org_y;
        // With DC origin 100, viewport origin 20 and window origin 5, dx is 115, so surface column
        // 130 is reported as 15.
        b = Box{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    }
    *lprc = win16::RectFromBox(b);
    return clip.Type();
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DC_OR(FALSE);
    return dc->Clip().Contains(dc->SurfX(x), dc->SurfY(y));
}

BOOL RectVisible(HDC hdc, LPCRECT lprc) {
    DC_OR(FALSE);
    if (!lprc)
        return FALSE;
    Box b = DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    // DeviceBox stops at device units, but Dc::Clip is in surface coordinates, so the DC origin is
    // added here.
    b = Box{b.left + dc->origin_x, b.top + dc->origin_y, b.right + dc->origin_x,
            b.bottom + dc->origin_y};
    return dc->Clip().Intersects(b);
}

// ---- Device capabilities --------------------------------------------------------------------
int GetDeviceCaps(HDC hdc, int index) {
    // The DC only has to be valid; no answer below depends on its kind, its bitmap or its
    // attributes.
    DC_OR(0);
    // Memory DCs answer for the display they are compatible with, as on
    // Windows; the screen is a 96 dpi true-colour raster display.
    const int w = win16::DisplayWidth(), h = win16::DisplayHeight();
    switch (index) {
        case DRIVERVERSION:
            return 0x0300;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // 25.4 mm per inch over 96 dpi, scaled by ten to stay in integers. Multiplying first
            // matters, as 254 / 960 alone is 0; a width of 1920 gives 508.
            return w * 254 / 960;  // millimetres at 96 dpi
        case VERTSIZE:
            return h * 254 / 960;
        case HORZRES:
            return w;
        case VERTRES:
            return h;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMBRUSHES:
            return -1;
        case NUMPENS:
            return -1;
        case NUMMARKERS:
            return 0;
        case NUMFONTS:
            return 0;
        case NUMCOLORS:
            return -1;  // more than an 8-bit palette holds
        case PDEVICESIZE:
            return 0;
        case CURVECAPS:
            return 0;
        case LINECAPS:
            return 0;
        case POLYGONALCAPS:
            return 0;
        case TEXTCAPS:
            return 0;
        case CLIPCAPS:
            return CP_RECTANGLE | CP_REGION;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                   RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
        case ASPECTX:
            return 36;
        case ASPECTY:
            return 36;
        case ASPECTXY:
            // The diagonal of a 36 by 36 pixel, about 50.9, rounded.
            return 51;
        case LOGPIXELSX:
            return 96;
        case LOGPIXELSY:
            return 96;
        case SIZEPALETTE:
            // Agrees with RASTERCAPS, which does not set RC_PALETTE.
            return 0;
        case NUMRESERVED:
            return 0;
        case COLORRES:
            return 24;
        default:
            // An unknown index gives the same 0 as a bad handle.
            return 0;
    }
}
