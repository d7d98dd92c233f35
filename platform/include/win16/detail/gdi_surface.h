// Pixel surfaces: the memory that GDI draws on.
//
// Every surface stores 32-bit pixels 0x00RRGGBB, rows top-down without
// padding. A monochrome bitmap is a surface of depth 1 whose pixels are
// only 0 (black, bit 0) or 0xFFFFFF (white, bit 1): bitwise raster
// operations on such pixels give such pixels again, so one set of
// rasteriser loops serves both depths, and the 1-bit layout appears only
// where bits cross the API (GetBitmapBits, DIBs, icons). The top byte of a
// pixel is always 0, so surfaces compare with memcmp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win16/windef.h"

namespace win16 {

using Pixel = uint32_t;  // 0x00RRGGBB
constexpr Pixel kPixelMask = 0x00FFFFFF;
constexpr Pixel kPixelWhite = 0x00FFFFFF;
constexpr Pixel kPixelBlack = 0;

constexpr Pixel PixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorFromPixel(Pixel p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// The monochrome pixel for a colour: white when its luminance is at least
// half (Y = 0.30 R + 0.59 G + 0.11 B >= 128), as pens, brushes and text
// colours are realized on a monochrome bitmap.
constexpr Pixel MonoPixelFromColor(COLORREF c) {
    return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) >= 12800 ? kPixelWhite
                                                                                : kPixelBlack;
}

// Largest surface accepted (pixels): keeps width * height * 4 far from
// overflow and a hostile DIB header from asking for gigabytes.
constexpr size_t kMaxSurfacePixels = size_t(1) << 26;

struct Surface {
    int width = 0;              // pixels, >= 0
    int height = 0;             // pixels, >= 0
    int depth = 32;             // 1 (monochrome) or 32
    std::vector<Pixel> pixels;  // width * height, row y at y * width

    Pixel* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    // Reallocates as w x h of `depth`, all black; false (surface unchanged)
    // when the size is out of range or memory runs out.
    bool Reset(int w, int h, int new_depth);
};

}  // namespace win16
