// Fill primitives of the rasteriser (see raster.h). Built with -O3.
//
// Solid PATCOPY fills go to FillPixels (memset speed); every other fill
// runs the ROP3 row kernel with a constant or an expanded pattern row.
// Transparent hatches compute the row aside and merge it under the mask.
#include "raster.h"

#include <algorithm>
#include <vector>

namespace win16::gdi {
namespace {

std::vector<Pixel>& Scratch(int which) {
    static thread_local std::vector<Pixel> buffers[3];
    return buffers[which];
}

Pixel* ScratchRow(int which, size_t n) {
    std::vector<Pixel>& v = Scratch(which);
    if (v.size() < n)
        v.resize(n);
    return v.data();
}

void FillUnclipped(Surface& s, const Box& b, const Paint& paint, uint8_t rop) {
    const int n = b.right - b.left;
    if (paint.kind == Paint::Kind::Solid) {
        if (rop == 0xF0) {
            // Narrow boxes: a plain loop beats the call into the C library.
            if (n <= 16) {
                for (int y = b.top; y < b.bottom; ++y) {
                    Pixel* d = s.Row(y) + b.left;
                    for (int x = 0; x < n; ++x)
                        d[x] = paint.color;
                }
                return;
            }
            for (int y = b.top; y < b.bottom; ++y)
                FillPixels(s.Row(y) + b.left, paint.color, n);
            return;
        }
        const RopRowFn fn = RopRow(rop, true);
        for (int y = b.top; y < b.bottom; ++y)
            fn(s.Row(y) + b.left, nullptr, nullptr, paint.color, n);
        return;
    }
    // Pattern: the (up to) eight distinct rows are expanded once per box.
    const int rows = std::min(8, b.bottom - b.top);
    Pixel* pat = ScratchRow(0, size_t(rows) * n);
    Pixel* mask = paint.masked ? ScratchRow(1, size_t(rows) * n) : nullptr;
    for (int i = 0; i < rows; ++i) {
        const int y = b.top + i;
        ExpandPatternRow(paint, y, b.left, n, pat + size_t(i) * n);
        if (mask) {
            const uint8_t bits = paint.mask[(y - paint.org_y) & 7];
            Pixel* m = mask + size_t(i) * n;
            for (int x = 0; x < n; ++x) {
                const int col = (b.left + x - paint.org_x) & 7;
                m[x] = (bits >> (7 - col)) & 1 ? ~Pixel(0) : 0;
            }
        }
    }
    const RopRowFn fn = RopRow(rop, false);
    Pixel* tmp = mask ? ScratchRow(2, n) : nullptr;
    for (int y = b.top; y < b.bottom; ++y) {
        const size_t k = size_t((y - b.top) % rows) * n;
        Pixel* d = s.Row(y) + b.left;
        if (!mask) {
            fn(d, nullptr, pat + k, 0, n);
            continue;
        }
        std::copy(d, d + n, tmp);
        fn(tmp, nullptr, pat + k, 0, n);
        const Pixel* m = mask + k;
        for (int x = 0; x < n; ++x)
            d[x] = (tmp[x] & m[x]) | (d[x] & ~m[x]);
    }
}

}  // namespace

Paint SolidPaint(Pixel color) {
    Paint p;
    p.kind = Paint::Kind::Solid;
    p.color = color;
    return p;
}

void ExpandPatternRow(const Paint& paint, int y, int x0, int n, Pixel* out) {
    const Pixel* row = paint.pat.data() + ((y - paint.org_y) & 7) * 8;
    int phase = (x0 - paint.org_x) & 7;
    // One period first, then doubling copies: the wide rows of a full-screen
    // pattern fill cost a few memcpy calls.
    const int first = std::min(n, 8);
    for (int i = 0; i < first; ++i)
        out[i] = row[(phase + i) & 7];
    int have = first;
    while (have < n) {
        const int take = std::min(have - have % 8, n - have);
        std::copy(out, out + take, out + have);
        have += take;
    }
}

void FillBox(Surface& s, const Region& clip, const Box& box, const Paint& paint, uint8_t rop) {
    if (paint.kind == Paint::Kind::Null)
        return;
    const Box area = Intersect(box, Box{0, 0, s.width, s.height});
    if (area.Empty())
        return;
    for (const Box& c : clip.Boxes()) {
        if (c.top >= area.bottom)
            break;
        const Box piece = Intersect(c, area);
        if (!piece.Empty())
            FillUnclipped(s, piece, paint, rop);
    }
}

void FillSpan(Surface& s, const Region& clip, int y, int x0, int x1, const Paint& paint,
              uint8_t rop) {
    if (paint.kind == Paint::Kind::Null || y < 0 || y >= s.height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s.width);
    if (x0 >= x1)
        return;
    clip.ForEachSpan(y, x0, x1, [&](int a, int b) {
        FillUnclipped(s, Box{a, y, b, y + 1}, paint, rop);
    });
}

void FillRegion(Surface& s, const Region& clip, const Region& area, const Paint& paint,
                uint8_t rop) {
    if (paint.kind == Paint::Kind::Null)
        return;
    Region r;
    r.Combine(area, clip, RegionOp::And);
    const Box bounds{0, 0, s.width, s.height};
    for (const Box& b : r.Boxes()) {
        const Box piece = Intersect(b, bounds);
        if (!piece.Empty())
            FillUnclipped(s, piece, paint, rop);
    }
}

}  // namespace win16::gdi
