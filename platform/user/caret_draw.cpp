// The caret on the screen: drawn by XOR (a solid caret inverts, a grey one
// inverts through the grey pattern, a bitmap caret XORs its bitmap), so the
// same operation takes it off again. It is drawn while it is shown, its
// owner is visible and its blink phase is on (CaretBlinkOn, on the session
// clock); the painting layer lifts it while pixels under it change
// (BeginPaint hides it, ScrollWindow and window moves lift it).
//
// The blink follows the clock lazily: the state on the screen catches up
// each time a task looks for a message and whenever the caret changes.
#include "paint_internal.h"
#include "win16/detail/clock.h"
#include "win16/detail/gdi_dc.h"
#include "win16/gdi.h"

namespace win16 {
namespace {

struct DrawnCaret {
    bool drawn = false;        // the XOR is on the screen now
    HWND hwnd = nullptr;       // its owner then
    Box box;                   // screen rectangle it covers
    Region clip;               // where it was drawn (the owner's visible region then)
    HBITMAP bitmap = nullptr;  // null solid, (HBITMAP)1 grey, else the caret's bitmap
};

DrawnCaret& Drawn() {
    static DrawnCaret d;
    return d;
}

const HBITMAP kGreyCaret = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(1));

void Xor(const DrawnCaret& d) {
    HDC hdc = GdiCreateScreenDC(0, 0, &d.clip);
    if (!hdc)
        return;
    const int w = d.box.right - d.box.left, h = d.box.bottom - d.box.top;
    if (!d.bitmap) {
        PatBlt(hdc, d.box.left, d.box.top, w, h, DSTINVERT);
    } else if (d.bitmap == kGreyCaret) {
        HGDIOBJ old = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
        PatBlt(hdc, d.box.left, d.box.top, w, h, PATINVERT);
        SelectObject(hdc, old);
    } else {
        HDC mem = CreateCompatibleDC(hdc);
        HBITMAP old = mem ? static_cast<HBITMAP>(SelectObject(mem, d.bitmap)) : nullptr;
        if (old)
            BitBlt(hdc, d.box.left, d.box.top, w, h, mem, 0, 0, SRCINVERT);
        if (old)
            SelectObject(mem, old);
        if (mem)
            DeleteDC(mem);
    }
    DeleteDC(hdc);
}

// Where the caret should be on the screen now; false when it should not show.
bool Wanted(DrawnCaret* out) {
    CaretInfo c = CaretState();
    if (!c.hwnd || c.hide_count > 0 || !CaretBlinkOn(ClockNow()))
        return false;
    Window* w = WindowFromHandle(c.hwnd);
    if (!w || !WindowIsVisible(w) || RedrawSuppressed(w))
        return false;
    int width = c.width, height = c.height;
    if (c.bitmap && c.bitmap != kGreyCaret) {
        BITMAP bm{};
        if (!GetObject(c.bitmap, sizeof bm, &bm))
            return false;
        width = bm.bmWidth;
        height = bm.bmHeight;
    }
    POINT o = ClientOrigin(w);
    out->hwnd = c.hwnd;
    out->bitmap = c.bitmap;
    out->box = Box{o.x + c.pos.x, o.y + c.pos.y, o.x + c.pos.x + width, o.y + c.pos.y + height};
    out->clip = VisibleRegion(w, DcArea::Client);
    return !out->clip.IsEmpty() && out->clip.Intersects(out->box);
}

void Observe(const CaretInfo& before, const CaretInfo&) {
    DrawnCaret& d = Drawn();
    // A session reset forgets the caret without telling anyone; then what
    // we drew is long gone with its window.
    if (d.drawn && d.hwnd != before.hwnd)
        d.drawn = false;
    CaretLift();
    CaretRefresh();
}

}  // namespace

void CaretLift() {
    DrawnCaret& d = Drawn();
    if (!d.drawn)
        return;
    Xor(d);
    d.drawn = false;
}

void CaretRefresh() {
    DrawnCaret& d = Drawn();
    if (!d.drawn && !CaretState().hwnd)
        return;
    DrawnCaret want;
    bool show = Wanted(&want);
    if (d.drawn && show && want.hwnd == d.hwnd && want.box == d.box && want.bitmap == d.bitmap &&
        want.clip == d.clip)
        return;
    CaretLift();
    if (!show)
        return;
    Xor(want);
    d = want;
    d.drawn = true;
}

void InstallCaretPainter() {
    SetCaretObserver(&Observe);
}

}  // namespace win16
