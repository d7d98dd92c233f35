// MASKBLT: a bitmap copied with one colour left out, through a monochrome
// mask made from that colour (see kvlb16/drawing.h).
//
// The picture is built off-screen and reaches the target in one blit:
//   mask        1 where the image has the transparent colour (BitBlt's
//               colour-to-monochrome rule with that colour as background)
//   background  the target area, cleared where the image is opaque
//   image       a copy of the bitmap, cleared where it is transparent
//   background | image  goes to the target.
// The caller's bitmap is never changed.
#include <initializer_list>

#include "framework/draw3d.h"
#include "kvlb16/drawing.h"

using namespace kvlb16;

void MASKBLT(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent) {
    if ((GetDeviceCaps(hdc, RASTERCAPS) & RC_BITBLT) == 0)
        return;  // also a DC that is not one
    MemoryDC source(hdc);
    if (!source.Select(bitmap))
        return;
    BITMAP bm;
    if (GetObject(bitmap, sizeof bm, &bm) != int(sizeof bm))
        return;
    POINT size{bm.bmWidth, bm.bmHeight};
    DPtoLP(source.get(), &size, 1);
    const int w = size.x, h = size.y;

    const bool monochrome_device = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES) <= 1;
    if (monochrome_device || transparent == RGB(0, 0, 0)) {
        BitBlt(hdc, x, y, w, h, source.get(), 0, 0, SRCCOPY);
        return;
    }

    // Objects before the DCs holding them, so the DCs let go of them first.
    // The image has the device's colour format whatever the bitmap's, so
    // the mask can tell the transparent colour from the others even in a
    // monochrome bitmap; the background has the target's own format.
    const OwnedObject<HBITMAP> image_bitmap(CreateBitmap(
        w, h, UINT(GetDeviceCaps(hdc, PLANES)), UINT(GetDeviceCaps(hdc, BITSPIXEL)), nullptr));
    const OwnedObject<HBITMAP> mask_bitmap(CreateBitmap(w, h, 1, 1, nullptr));
    const OwnedObject<HBITMAP> inverse_bitmap(CreateBitmap(w, h, 1, 1, nullptr));
    const OwnedObject<HBITMAP> background_bitmap(CreateCompatibleBitmap(hdc, w, h));
    MemoryDC image(hdc), mask(hdc), inverse(hdc), background(hdc);
    if (!image.Select(image_bitmap.get()) || !mask.Select(mask_bitmap.get()) ||
        !inverse.Select(inverse_bitmap.get()) || !background.Select(background_bitmap.get()))
        return;
    SetMapMode(image.get(), GetMapMode(hdc));
    // Monochrome sources and masks become colour through these: 1 white,
    // 0 black (the defaults, set again because nothing here may depend on
    // a DC's history).
    for (HDC dc : {image.get(), background.get()}) {
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
    }

    BitBlt(image.get(), 0, 0, w, h, source.get(), 0, 0, SRCCOPY);
    SetBkColor(image.get(), transparent);
    BitBlt(mask.get(), 0, 0, w, h, image.get(), 0, 0, SRCCOPY);
    SetBkColor(image.get(), RGB(255, 255, 255));
    BitBlt(inverse.get(), 0, 0, w, h, mask.get(), 0, 0, NOTSRCCOPY);

    BitBlt(background.get(), 0, 0, w, h, hdc, x, y, SRCCOPY);
    BitBlt(background.get(), 0, 0, w, h, mask.get(), 0, 0, SRCAND);
    BitBlt(image.get(), 0, 0, w, h, inverse.get(), 0, 0, SRCAND);
    BitBlt(background.get(), 0, 0, w, h, image.get(), 0, 0, SRCPAINT);
    BitBlt(hdc, x, y, w, h, background.get(), 0, 0, SRCCOPY);
}
