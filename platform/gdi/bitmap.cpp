// Device-dependent bitmaps: creation, and their bits in the GetBitmapBits
// layout (monochrome: rows of ((width + 15) / 16) * 2 bytes, most
// significant bit leftmost, 1 = white; colour: 4 bytes per pixel in the
// order blue, green, red, 0). Rows are top-down.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "gdi_internal.h"

using win16::HandleKind;
using win16::Pixel;
using win16::Surface;
using namespace win16::gdi;

namespace win16 {

// Gives the surface a new size and depth with all pixels black. Zero width or height is accepted
// and leaves an empty buffer. On failure the surface keeps its old pixels and dimensions, because
// the fields are written only after the new buffer exists.
bool Surface::Reset(int w, int h, int new_depth) {
    if (w < 0 || h < 0 || (new_depth != 1 && new_depth != 32))
        return false;
    // Both factors are widened before multiplying, and negatives are already ruled out, so the
    // product cannot overflow int.
    if (size_t(w) * size_t(h) > kMaxSurfacePixels)
        return false;
    try {
        std::vector<Pixel> fresh(size_t(w) * size_t(h), kPixelBlack);
        // After the swap, the old pixels are freed when fresh leaves scope.
        pixels.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = w;
    height = h;
    depth = new_depth;
    return true;
}

}  // namespace win16

namespace win16::gdi {

// Monochrome rows are padded to whole 16-bit words: width 16 takes 2 bytes, width 17 takes 4.
int BitmapRowBytes(const Surface& s) {
    return s.depth == 1 ? (s.width + 15) / 16 * 2 : s.width * 4;
}

// Copies DDB-layout bits into a surface, up to `bytes` bytes; returns bytes used.
long LoadBits(Surface& s, const uint8_t* bits, long bytes) {
    const int row_bytes = BitmapRowBytes(s);
    long used = 0;
    // Only whole rows are copied. With 4-byte rows and 10 bytes given, two rows load, 8 is
    // returned and later rows keep their pixels.
    for (int y = 0; y < s.height && used + row_bytes <= bytes; ++y, used += row_bytes) {
        const uint8_t* src = bits + used;
        Pixel* row = s.Row(y);
        if (s.depth == 1) {
            // Pixel 10 comes from byte 1, shifted right by 5.
            for (int x = 0; x < s.width; ++x)
                row[x] = (src[x >> 3] >> (7 - (x & 7))) & 1 ? kPixelWhite : 0;
        } else {
            // The fourth source byte of each pixel is ignored.
            for (int x = 0; x < s.width; ++x)
                row[x] =
                    Pixel(src[4 * x]) | Pixel(src[4 * x + 1]) << 8 | Pixel(src[4 * x + 2]) << 16;
        }
    }
    return used;
}

// The inverse of LoadBits, with the same whole-row limit.
long StoreBits(const Surface& s, uint8_t* bits, long bytes) {
    const int row_bytes = BitmapRowBytes(s);
    long used = 0;
    for (int y = 0; y < s.height && used + row_bytes <= bytes; ++y, used += row_bytes) {
        uint8_t* dst = bits + used;
        const Pixel* row = s.Row(y);
        if (s.depth == 1) {
            // The loop below only sets bits, so the row must start cleared; this also zeroes the
            // padding bits.
            std::memset(dst, 0, size_t(row_bytes));
            for (int x = 0; x < s.width; ++x)
                if (row[x])
                    dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
        } else {
            for (int x = 0; x < s.width; ++x) {
                dst[4 * x] = uint8_t(row[x]);
                dst[4 * x + 1] = uint8_t(row[x] >> 8);
                dst[4 * x + 2] = uint8_t(row[x] >> 16);
                dst[4 * x + 3] = 0;
            }
        }
    }
    return used;
}

// Only the checks in Surface::Reset apply here, so callers reject or replace zero sizes
// themselves.
HBITMAP NewBitmap(int width, int height, int depth) {
    auto b = std::make_unique<BitmapObject>();
    if (!b->surface.Reset(width, height, depth))
        return nullptr;
    return Register<HBITMAP>(std::move(b), HandleKind::Bitmap);
}

// The depth a bitmap compatible with this DC has.
int CompatibleDepth(HDC hdc) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return 32;
    // For a memory DC this is the depth of the bitmap selected at the moment.
    return dc->Target().depth;
}

}  // namespace win16::gdi

HBITMAP CreateBitmap(int width, int height, UINT cPlanes, UINT cBitsPerPel, LPCVOID lpvBits) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || cPlanes != 1)
        return nullptr;
    if (cBitsPerPel != 1 && cBitsPerPel != 32)
        return nullptr;
    HBITMAP h = NewBitmap(width, height, int(cBitsPerPel));
    if (h && lpvBits) {
        BitmapObject* b = GetObjectAs<BitmapObject>(h, HandleKind::Bitmap);
        // The caller passes no buffer size, so the count comes from the bitmap's layout: 17 by 3
        // monochrome reads 12 bytes from lpvBits.
        LoadBits(b->surface, static_cast<const uint8_t*>(lpvBits),
                 long(BitmapRowBytes(b->surface)) * height);
    }
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* lpbm) {
    if (!lpbm)
        return nullptr;
    return CreateBitmap(lpbm->bmWidth, lpbm->bmHeight, lpbm->bmPlanes, lpbm->bmBitsPixel,
                        lpbm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (!GetDcObject(hdc) || width < 0 || height < 0 || width > 32767 || height > 32767)
        return nullptr;
    // An empty request still yields a real bitmap, one monochrome pixel, whatever the DC's depth.
    if (width == 0 || height == 0)
        return NewBitmap(1, 1, 1);
    return NewBitmap(width, height, CompatibleDepth(hdc));
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) {
    // Memory is never reclaimed behind the application's back here.
    return CreateCompatibleBitmap(hdc, width, height);
}

LONG GetBitmapBits(HBITMAP hbmp, LONG cbBuffer, LPVOID lpvBits) {
    BitmapObject* b = GetObjectAs<BitmapObject>(hbmp, HandleKind::Bitmap);
    if (!b || cbBuffer < 0)
        return 0;
    // A null buffer asks for the size needed; cbBuffer then matters only in not being negative.
    if (!lpvBits)
        return LONG(long(BitmapRowBytes(b->surface)) * b->surface.height);
    // Whole rows only: a partial last row is left untouched.
    return LONG(StoreBits(b->surface, static_cast<uint8_t*>(lpvBits), cbBuffer));
}

LONG SetBitmapBits(HBITMAP hbmp, DWORD cBytes, LPCVOID lpBits) {
    BitmapObject* b = GetObjectAs<BitmapObject>(hbmp, HandleKind::Bitmap);
    if (!b || !lpBits || b->stock)
        return 0;
    // A count above 0x7FFFFFFF would turn negative where long has 32 bits, and LoadBits would then
    // copy nothing.
    return LONG(LoadBits(b->surface, static_cast<const uint8_t*>(lpBits),
                         long(std::min<DWORD>(cBytes, 0x7FFFFFFF))));
}
