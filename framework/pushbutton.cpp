// DRAWPUSHBUTTON: a whole push-button face (outline, default frame, bevel,
// then a bitmap or text) composed in a memory bitmap and copied to the
// caller's DC in one blit, so a button never flickers while it repaints
// (see kvlb16/drawing.h).
//
// The face is built from the outside in, with r the part not drawn yet:
//   outline    square (black Rectangle) or rounded (black ring with open
//              corners over the parent's button background)
//   default    one more black frame
//   bevel      raised rings, or shadow lines at the top and left when pressed
//   content    centred in what is left, pushed right and down when pressed
#include <cstring>

#include "framework/draw3d.h"
#include "kvlb16/dialogs.h"
#include "kvlb16/drawing.h"
#include "kvlb16/strings.h"
#include "win16/user.h"

namespace kvlb16 {
namespace {

// The memory DC a face is composed in and the objects it is drawn with.
struct FaceTools {
    HDC dc;             // the memory DC the face is composed in
    HPEN shadow;        // COLOR_BTNSHADOW, 1 pixel
    HPEN face;          // COLOR_BTNFACE, 1 pixel
    HBRUSH face_brush;  // COLOR_BTNFACE
};

// The outline: square, or rounded over the parent's button background.
// Leaves r inside it, the black pen and face brush selected.
void DrawOutline(HWND hwnd, const FaceTools& t, RECT* r, int w, int h, bool square) {
    SelectObject(t.dc, t.face_brush);
    SelectObject(t.dc, StockPen(BLACK_PEN));
    if (square) {
        Rectangle(t.dc, 0, 0, w, h);
        InflateRect(r, -1, -1);
        return;
    }
    HWND parent = hwnd != nullptr ? GetParent(hwnd) : nullptr;
    HBRUSH back = nullptr;
    if (parent != nullptr)
        back = HandleFromWord<HBRUSH>(uintptr_t(SendMessage(
            parent, WM_CTLCOLOR, WordFromHandle(t.dc), MAKELPARAM(hwnd, CTLCOLOR_BTN))));
    // A parent that gives no brush (or no parent at all) leaves the face
    // colour in the corners.
    SelectObject(t.dc, StockPen(NULL_PEN));
    if (back == nullptr || SelectObject(t.dc, back) == nullptr)
        SelectObject(t.dc, t.face_brush);
    Rectangle(t.dc, 0, 0, w + 1, h + 1);
    SelectObject(t.dc, t.face_brush);
    RECT3D(t.dc, r, StockPen(BLACK_PEN), StockPen(BLACK_PEN), TRUE, TRUE);
    SelectObject(t.dc, StockPen(BLACK_PEN));
}

void DrawBevel(const FaceTools& t, RECT* r, int depth, bool pressed) {
    const bool odd = depth % 2 != 0;
    if (pressed) {
        SelectObject(t.dc, t.shadow);
        const int lines = depth + (odd ? 1 : 0) - 1;
        for (int i = 0; i < lines; ++i) {
            MoveTo(t.dc, r->left, r->bottom - 1);
            LineTo(t.dc, r->left, r->top);
            LineTo(t.dc, r->right, r->top);
            ++r->left;
            ++r->top;
        }
        r->left = static_cast<int16_t>(r->left + depth);
        r->top = static_cast<int16_t>(r->top + depth);
        return;
    }
    for (int i = 0; i < (depth > 1 ? depth : 1); ++i)
        RECT3D(t.dc, r, StockPen(WHITE_PEN), t.shadow, FALSE, FALSE);
    if (odd)
        RECT3D(t.dc, r, t.face, t.shadow, FALSE, FALSE);
}

void DrawText3D(const FaceTools& t, const RECT& r, WORD flags, LPCSTR text, HFONT font,
                COLORREF color) {
    // "^" breaks the line, "\" quotes; the result is cut at 255 characters.
    char lines[256];
    std::strncpy(lines, STRINGPARSE(text, 0, KV_FIELD_ESCAPE, KV_FIELD_LINEBREAK, '\n', nullptr),
                 sizeof lines - 1);
    lines[sizeof lines - 1] = '\0';
    if (font != nullptr)
        SelectObject(t.dc, font);
    SetBkMode(t.dc, TRANSPARENT);
    const UINT align = (flags & DPB_RIGHT) ? DT_RIGHT : (flags & DPB_LEFT) ? DT_LEFT : DT_CENTER;
    RECT box = r;
    const int height = HIWORD(MULTILINEEXTENT(t.dc, lines));
    if (height < box.bottom - box.top)
        box.top = static_cast<int16_t>((box.top + box.bottom - height) / 2);
    if (flags & DPB_ENGRAVED) {
        RECT under{int16_t(box.left + 1), int16_t(box.top + 1), box.right, box.bottom};
        SetTextColor(t.dc, RGB(255, 255, 255));
        DrawText(t.dc, lines, -1, &under, align);
    }
    SetTextColor(t.dc, (flags & DPB_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : color);
    DrawText(t.dc, lines, -1, &box, align);
}

// The font the caller's DC draws with, to draw the same text in the memory
// DC when no font is given.
HFONT CurrentFont(HDC hdc) {
    HFONT current = SelectObject(hdc, reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    if (current != nullptr)
        SelectObject(hdc, current);
    return current;
}

}  // namespace
}  // namespace kvlb16

using namespace kvlb16;

void DRAWPUSHBUTTON(HWND hwnd, HDC hdc, LPRECT lprc, int depth, WORD flags, LPCSTR text, HFONT font,
                    HBITMAP bitmap, COLORREF color) {
    if (hdc == nullptr || lprc == nullptr)
        return;
    const int w = lprc->right - lprc->left, h = lprc->bottom - lprc->top;
    if (w <= 0 || h <= 0)
        return;
    // Declared before the DC, so the DC has let go of them when they go.
    const OwnedObject<HBITMAP> canvas(CreateCompatibleBitmap(hdc, w, h));
    const OwnedObject<HBRUSH> face_brush(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    const OwnedObject<HPEN> shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const OwnedObject<HPEN> face(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)));
    MemoryDC memory(hdc);
    if (face_brush.get() == nullptr || shadow.get() == nullptr || face.get() == nullptr ||
        !memory.Select(canvas.get()))
        return;
    const FaceTools tools{memory.get(), shadow.get(), face.get(), face_brush.get()};
    // What the memory DC had, put back before it is deleted so that none
    // of the objects above is still selected anywhere.
    HGDIOBJ old_pen = SelectObject(tools.dc, GetStockObject(BLACK_PEN));
    HGDIOBJ old_brush = SelectObject(tools.dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ old_font = SelectObject(tools.dc, GetStockObject(SYSTEM_FONT));
    if (HFONT dc_font = CurrentFont(hdc))
        SelectObject(tools.dc, dc_font);

    RECT r{0, 0, int16_t(w), int16_t(h)};
    DrawOutline(hwnd, tools, &r, w, h, (flags & DPB_SQUARE) != 0);
    SelectObject(tools.dc, GetStockObject(NULL_BRUSH));
    if (flags & DPB_DEFAULT) {
        Rectangle(tools.dc, r.left, r.top, r.right, r.bottom);
        InflateRect(&r, -1, -1);
    }
    DrawBevel(tools, &r, depth, (flags & DPB_PRESSED) != 0);

    if (bitmap != nullptr) {
        BITMAP bm;
        if (GetObject(bitmap, sizeof bm, &bm) == int(sizeof bm))
            MASKBLT(tools.dc, bitmap, (r.left + r.right - bm.bmWidth) / 2,
                    (r.top + r.bottom - bm.bmHeight) / 2, color);
    } else if (text != nullptr) {
        DrawText3D(tools, r, flags, text, font, color);
    }

    BitBlt(hdc, lprc->left, lprc->top, w, h, tools.dc, 0, 0, SRCCOPY);
    SelectObject(tools.dc, old_pen);
    SelectObject(tools.dc, old_brush);
    SelectObject(tools.dc, old_font);

    // The interior is the inside of the bevels, not the box the text was
    // centred in.
    if (flags & DPB_INTERIOR) {
        OffsetRect(&r, lprc->left, lprc->top);
        *lprc = r;
    }
}
