// DrawIcon: USER's icon and cursor records drawn with the Windows rule,
// destination AND mask, then XOR image.
#include <algorithm>

#include "gdi_internal.h"
#include "win16/detail/user_cursor.h"

using win16::Pixel;
using namespace win16::gdi;

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) {
    Dc* dc = GetDcObject(hdc);
    const win16::CursorIcon* icon = win16::CursorIconFromHandle(hIcon);
    if (!dc || !icon)
        return FALSE;
    win16::Surface& s = dc->Target();
    const bool mono = s.depth == 1;
    const int ox = dc->SurfX(x), oy = dc->SurfY(y);
    for (int r = 0; r < icon->height; ++r) {
        const int sy = oy + r;
        if (sy < 0 || sy >= s.height)
            continue;
        Pixel* row = s.Row(sy);
        const uint32_t* image = icon->image.data() + static_cast<size_t>(r) * icon->width;
        dc->Clip().ForEachSpan(
            sy, std::max(ox, 0), std::min(ox + icon->width, s.width), [&](int a, int b) {
                for (int sx = a; sx < b; ++sx) {
                    const int c = sx - ox;
                    const Pixel keep = win16::MaskBit(*icon, c, r) ? row[sx] : 0;
                    const Pixel ink =
                        mono ? win16::MonoPixelFromColor(win16::ColorFromPixel(image[c]))
                             : image[c];
                    row[sx] = (keep ^ ink) & win16::kPixelMask;
                }
            });
    }
    return TRUE;
}
