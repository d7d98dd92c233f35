// Cursors and icons as device-free records: an AND mask and an XOR image,
// which the GDI draws and the X11 back end turns into host cursors.
//
// Drawing rule (Windows): screen = (screen AND mask) XOR image, per pixel,
// where a set mask bit keeps the screen and a clear one clears it. For a
// monochrome cursor that gives black (mask 0, image black), white (0, white),
// transparent (1, black) and inverted screen (1, white).
#pragma once

#include <cstdint>
#include <vector>

#include "win16/user.h"

namespace win16 {

struct CursorIcon {
    bool is_cursor = false;       // a cursor (the hot spot counts) or an icon
    int width = 0;                // pixels
    int height = 0;               // pixels
    POINT hotspot{};              // cursors: the pixel that points, from the top-left
    int source_bpp = 1;           // bits per pixel of the image it was made from (1, 4, 8, 24)
    std::vector<BYTE> and_mask;   // 1 bit per pixel, top row first, rows of MaskStride(width) bytes
    std::vector<uint32_t> image;  // XOR image as 0x00RRGGBB, width * height, top row first
};

// Bytes per row of a monochrome mask: rows padded to 16 bits, as Windows 3.x
// device bitmaps are.
constexpr int MaskStride(int width) {
    return ((width + 15) / 16) * 2;
}
inline bool MaskBit(const CursorIcon& c, int x, int y) {
    return (c.and_mask[static_cast<size_t>(y) * MaskStride(c.width) + x / 8] >> (7 - x % 8)) & 1;
}

// The record of a cursor or icon handle; null for a handle that is not one.
const CursorIcon* CursorIconFromHandle(HANDLE handle);

// Builds a record from the bytes of one RT_CURSOR or RT_ICON resource entry
// (a cursor begins with its hot spot: two 16-bit words), in the Windows
// format: a BITMAPINFOHEADER with a doubled height, the colour table, the XOR
// bits and the AND bits, rows bottom-up and padded to 32 bits. False (and
// `out` untouched) when the bytes are malformed or truncated.
bool CursorIconFromResource(const BYTE* bits, size_t size, bool is_cursor, CursorIcon* out);

}  // namespace win16
