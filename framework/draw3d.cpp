// Bevel rings and borders: RECT3D, DRAW3DBORDER and HNCPAINT, the 3-D
// edges every control draws (see kvlb16/drawing.h).
#include <iterator>

#include "framework/draw3d.h"
#include "kvlb16/dialogs.h"
#include "kvlb16/drawing.h"
#include "win16/user.h"

namespace kvlb16 {
namespace {

// The pens of one DRAW3DBORDER ring side.
enum class RingPen : uint8_t {
    None,    // no ring
    White,   // the stock white pen
    Black,   // the stock black pen
    Shadow,  // COLOR_BTNSHADOW
    Face,    // COLOR_BTNFACE
};

struct BorderKind {
    RingPen outer_tl;  // outer ring, left and top
    RingPen outer_br;  // outer ring, right and bottom
    RingPen inner_tl;  // inner ring, left and top; None: one ring only
    RingPen inner_br;  // inner ring, right and bottom
};

// Indexed by the kind number (D3B_*).
constexpr BorderKind kBorderKinds[] = {
    {RingPen::Shadow, RingPen::White, RingPen::None, RingPen::None},     // sunken
    {RingPen::White, RingPen::Shadow, RingPen::None, RingPen::None},     // raised
    {RingPen::White, RingPen::Shadow, RingPen::Shadow, RingPen::White},  // raised, then sunken
    {RingPen::Shadow, RingPen::White, RingPen::Black, RingPen::Face},    // sunken well
    {RingPen::White, RingPen::Shadow, RingPen::White, RingPen::Shadow},  // raised, 2 pixels
};
static_assert(std::size(kBorderKinds) == D3B_RAISED2 + 1);

}  // namespace
}  // namespace kvlb16

using namespace kvlb16;

void RECT3D(HDC hdc, LPRECT lprc, HPEN penTL, HPEN penBR, BOOL open, BOOL fill) {
    if (hdc == nullptr || lprc == nullptr)
        return;
    if (penTL == nullptr)
        penTL = StockPen(WHITE_PEN);
    if (penBR == nullptr)
        penBR = StockPen(BLACK_PEN);
    RECT& r = *lprc;
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(NULL_PEN));
    if (fill) {
        // Under the null pen Rectangle leaves its last column and row
        // unfilled: those are the ring's right and bottom edges. With open
        // corners the fill starts one pixel in, so the top-left corner stays
        // unpainted too, and still reaches the ring on the right and bottom.
        Rectangle(hdc, open ? r.left + 1 : r.left, open ? r.top + 1 : r.top, r.right, r.bottom);
    }
    const int left = r.left, top = r.top, right = r.right - 1, bottom = r.bottom - 1;

    SelectObject(hdc, penTL);
    MoveTo(hdc, left, bottom - 1);
    LineTo(hdc, left, top);
    if (open)
        MoveTo(hdc, left + 1, top);
    LineTo(hdc, right, top);

    SelectObject(hdc, penBR);
    if (open)
        MoveTo(hdc, right, top + 1);
    LineTo(hdc, right, bottom);
    if (open)
        MoveTo(hdc, right - 1, bottom);
    LineTo(hdc, left, bottom);
    if (!open)
        LineTo(hdc, left + 1, bottom);  // the bottom-left corner, in penBR

    SelectObject(hdc, old_pen);
    r.left = static_cast<int16_t>(left + 1);
    r.top = static_cast<int16_t>(top + 1);
    r.right = static_cast<int16_t>(right);
    r.bottom = static_cast<int16_t>(bottom);
}

void DRAW3DBORDER(HDC hdc, LPRECT lprc, int kind, BOOL fill) {
    if (hdc == nullptr || lprc == nullptr || kind < 0 || kind >= int(std::size(kBorderKinds)))
        return;
    const BorderKind& k = kBorderKinds[kind];
    // Only the pens this kind uses are made.
    auto uses = [&](RingPen p) {
        return k.outer_tl == p || k.outer_br == p || k.inner_tl == p || k.inner_br == p;
    };
    const OwnedObject<HPEN> shadow(
        uses(RingPen::Shadow) ? CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)) : nullptr);
    const OwnedObject<HPEN> face(
        uses(RingPen::Face) ? CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)) : nullptr);
    auto pen = [&](RingPen p) -> HPEN {
        switch (p) {
            case RingPen::White:
                return StockPen(WHITE_PEN);
            case RingPen::Black:
                return StockPen(BLACK_PEN);
            case RingPen::Shadow:
                return shadow.get();
            case RingPen::Face:
                return face.get();
            case RingPen::None:
                break;
        }
        return nullptr;
    };
    const bool two_rings = k.inner_tl != RingPen::None;
    RECT3D(hdc, lprc, pen(k.outer_tl), pen(k.outer_br), FALSE, two_rings ? FALSE : fill);
    if (two_rings)
        RECT3D(hdc, lprc, pen(k.inner_tl), pen(k.inner_br), FALSE, fill);
}

int HNCPAINT(HWND hwnd, BOOL bordered) {
    // GetWindowDC(NULL) would be the whole screen.
    if (!IsWindow(hwnd))
        return 0;
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return 0;
    // The client rectangle, from the window's own WM_NCCALCSIZE, made
    // client-relative and widened by the two pixels per side the library's
    // bordered controls take: the whole window in window-DC coordinates.
    RECT r{};
    GetWindowRect(hwnd, &r);
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    RSTOC(hwnd, &r);
    r.right = static_cast<int16_t>(r.right + 4);
    r.bottom = static_cast<int16_t>(r.bottom + 4);
    DRAW3DBORDER(hdc, &r, bordered ? D3B_RAISEDSUNKEN : D3B_WELL, FALSE);
    return ReleaseDC(hwnd, hdc);
}
