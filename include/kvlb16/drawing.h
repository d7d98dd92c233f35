// The drawing helpers every control shares for its 3-D look: one-pixel
// bevel rings, double borders, the border in a control's non-client area,
// complete push-button faces, and bitmaps with a transparent colour.
//
// Colours are read from the system colours at each call (COLOR_BTNFACE,
// COLOR_BTNSHADOW, COLOR_GRAYTEXT) with the stock white and black pens.
// Every pen, brush, DC and bitmap a helper creates is deleted before it
// returns, and the DC given gets back the objects it had selected (RECT3D
// moves its current position).
#pragma once

#include "win16/gdi.h"
#include "win16/windef.h"

// ---- Bevels and borders (name, ordinal) ----------------------------------------------
// RECT3D 302: a one-pixel ring on the edge of *lprc: left and top in penTL
// (0: the stock white pen), right and bottom in penBR (0: the stock black
// pen; it also takes the top-right and bottom-left corners). With `open`
// the four corner pixels are left alone, which makes the corners look
// rounded. With `fill` the inside of the ring is filled with the DC's
// brush first. *lprc then shrinks by 1 on every side, so repeated calls
// draw concentric rings. Nothing happens for a null DC or rectangle.
void RECT3D(HDC hdc, LPRECT lprc, HPEN penTL, HPEN penBR, BOOL open, BOOL fill);

// DRAW3DBORDER kinds: outer ring, then inner ring (top-left / bottom-right).
#define D3B_SUNKEN 0        // shadow / white
#define D3B_RAISED 1        // white / shadow
#define D3B_RAISEDSUNKEN 2  // white / shadow, then shadow / white
#define D3B_WELL 3          // shadow / white, then black / face (the edit-field border)
#define D3B_RAISED2 4       // white / shadow twice

// DRAW3DBORDER 148: one or two RECT3D rings (closed corners) of the kind;
// `fill` fills inside the last ring with the DC's brush. *lprc shrinks by
// the rings drawn; another kind draws nothing and leaves it as it was.
void DRAW3DBORDER(HDC hdc, LPRECT lprc, int kind, BOOL fill);

// HNCPAINT 244: the 3-D border of a control whose WM_NCCALCSIZE takes two
// pixels on every side, drawn on its window DC: D3B_RAISEDSUNKEN when
// `bordered` (the window has WS_BORDER), else D3B_WELL. Returns
// ReleaseDC's result; 0 when the window has no DC.
int HNCPAINT(HWND hwnd, BOOL bordered);

// ---- Push-button faces ----------------------------------------------------------------
// DRAWPUSHBUTTON flags.
#define DPB_DISABLED 0x01  // the text in COLOR_GRAYTEXT instead of the colour given
#define DPB_DEFAULT 0x02   // an extra black frame inside the outline
#define DPB_PRESSED 0x04   // shadow on the top and left only; the content moves right and down
#define DPB_LEFT 0x08      // text aligned left
#define DPB_RIGHT 0x10     // text aligned right (wins over DPB_LEFT); neither: centred
#define DPB_ENGRAVED 0x20  // a white copy of the text one pixel right and down under it
#define DPB_SQUARE \
    0x40  // a square black outline; without it the corners are rounded and
          // show the parent's WM_CTLCOLOR(CTLCOLOR_BTN) background
#define DPB_INTERIOR \
    0x80  // on return *lprc is the inside of the bevels (moved by the pressed
          // offset), in the DC's coordinates

// DRAWPUSHBUTTON 149: a whole button face over *lprc, composed in a memory
// bitmap and copied to the DC in one blit. `depth` is the bevel's width
// (0 and 1 draw one ring; an odd depth adds a ring of face colour inside
// the shadow). The content is the bitmap (centred, `color` its transparent
// colour) when one is given, else the text (may be NULL) in `color`, drawn
// with `font` (0: the DC's font). In the text "^" breaks the line and "\"
// takes the next character as it is; the text is centred vertically and
// broken only where it says. `hwnd` is the button window; its parent is
// asked for the background of rounded corners (no parent: the face
// colour). Nothing happens for a null DC or rectangle or an empty one.
void DRAWPUSHBUTTON(HWND hwnd, HDC hdc, LPRECT lprc, int depth, WORD flags, LPCSTR text, HFONT font,
                    HBITMAP bitmap, COLORREF color);

// ---- Transparent bitmaps ----------------------------------------------------------------
// MASKBLT 54: copies the whole bitmap to (x, y) of the DC, leaving the DC's
// pixels where the bitmap has the colour `transparent`. Black (0) cannot be
// transparent: it copies the bitmap as it is, as does a device with one
// bit per pixel. On a monochrome memory bitmap the opaque pixels follow
// the colour-to-monochrome rule of BitBlt (white becomes white, all else
// black). Nothing happens for a DC that cannot blit or a bitmap that is not
// one or is selected into another DC.
void MASKBLT(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent);
