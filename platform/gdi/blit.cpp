// PatBlt, BitBlt and StretchBlt. Built with -O3.
//
// A blit runs clip box by clip box and row by row: the source row is taken
// straight from the source surface when the formats match, or converted
// into a scratch row (monochrome 1 -> the destination's background colour,
// 0 -> its text colour; colour -> monochrome: the source DC's background
// colour -> 1, anything else -> 0), then the ROP3 row kernel combines it
// with the pattern row and the destination. Overlapping source and
// destination on one surface (scrolling) run rows in the safe order and
// go through a scratch row; with a clip of several boxes the source is
// copied aside first, because one box's output could be another's input.
// StretchBlt maps columns and rows by their centres; when it shrinks under
// BLACKONWHITE or WHITEONBLACK the dropped pixels are ANDed or ORed in.
#include <algorithm>
#include <cstring>
#include <vector>

#include "raster.h"

using win16::Box;
using win16::Pixel;
using win16::Region;
using win16::Surface;
using namespace win16::gdi;

namespace {

enum class Convert : uint8_t { None, MonoToColor, ColorToMono };

struct SourceFormat {
    Convert convert = Convert::None;
    Pixel zero = 0;  // MonoToColor: what a 0 bit becomes (destination text colour)
    Pixel one = 0;   // MonoToColor: what a 1 bit becomes (destination background)
    Pixel key = 0;   // ColorToMono: the source pixel that becomes white
};

SourceFormat FormatFor(Dc& dst, Dc& src) {
    SourceFormat f;
    const bool dm = dst.Mono(), sm = src.Mono();
    if (sm && !dm) {
        f.convert = Convert::MonoToColor;
        f.zero = dst.ToPixel(dst.st.text_color);
        f.one = dst.ToPixel(dst.st.bk_color);
    } else if (!sm && dm) {
        f.convert = Convert::ColorToMono;
        f.key = src.ToPixel(src.st.bk_color);
    }
    return f;
}

void ConvertRow(const SourceFormat& f, const Pixel* s, Pixel* out, int n) {
    if (f.convert == Convert::MonoToColor) {
        const Pixel one = f.one, zero = f.zero;
        for (int i = 0; i < n; ++i)
            out[i] = (s[i] & one) | (~s[i] & zero & win16::kPixelMask);
    } else {
        const Pixel key = f.key;
        for (int i = 0; i < n; ++i)
            out[i] = s[i] == key ? win16::kPixelWhite : 0;
    }
}

Pixel* Scratch(int which, size_t n) {
    static thread_local std::vector<Pixel> buffers[3];
    if (buffers[which].size() < n)
        buffers[which].resize(n);
    return buffers[which].data();
}

// The pattern input of a kernel for one row.
struct PatternRow {
    const Paint& paint;
    bool constant;
    const Pixel* Row(int y, int x0, int n) const {
        if (constant)
            return nullptr;
        Pixel* out = Scratch(2, size_t(n));
        ExpandPatternRow(paint, y, x0, n, out);
        return out;
    }
};

// Whether the ROP can run; false means the blit draws nothing (a null brush
// under a ROP that reads the pattern).
bool PreparePattern(Dc& dc, uint8_t rop, Paint* paint) {
    if (!RopUsesPattern(rop)) {
        *paint = SolidPaint(0);
        return true;
    }
    *paint = RealizeBrush(dc, dc.st.brush);
    return paint->kind != Paint::Kind::Null;
}

void BlitBox(Surface& d, const Box& piece, const Surface& s, int dx, int dy,
             const SourceFormat& fmt, uint8_t rop, const Paint& paint, bool overlap) {
    const int n = piece.right - piece.left;
    const bool pconst = paint.kind == Paint::Kind::Solid;
    const RopRowFn fn = RopRow(rop, pconst);
    const PatternRow pat{paint, pconst};
    // Rows from the bottom up when the source lies above the destination on
    // the same surface, so no row is read after it has been written.
    const bool upward = overlap && dy < 0;
    for (int k = 0; k < piece.bottom - piece.top; ++k) {
        const int y = upward ? piece.bottom - 1 - k : piece.top + k;
        Pixel* drow = d.Row(y) + piece.left;
        const Pixel* srow = s.Row(y + dy) + piece.left + dx;
        if (fmt.convert == Convert::None && rop == 0xCC) {
            std::memmove(drow, srow, size_t(n) * sizeof(Pixel));
            continue;
        }
        if (fmt.convert != Convert::None) {
            Pixel* tmp = Scratch(0, size_t(n));
            ConvertRow(fmt, srow, tmp, n);
            srow = tmp;
        } else if (overlap && dy == 0 && srow != drow) {
            Pixel* tmp = Scratch(0, size_t(n));
            std::memcpy(tmp, srow, size_t(n) * sizeof(Pixel));
            srow = tmp;
        }
        fn(drow, srow, pat.Row(y, piece.left, n), paint.color, n);
    }
}

Box MakeBox(int x, int y, int w, int h) {
    return Box{x, y, x + w, y + h};
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD dwRop) {
    Dc* dc = GetDcObject(hdc);
    const uint8_t rop = RopIndex(dwRop);
    if (!dc || RopUsesSource(rop))
        return FALSE;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    Paint paint;
    if (!PreparePattern(*dc, rop, &paint))
        return TRUE;
    FillBox(dc->Target(), dc->Clip(), MakeBox(dc->SurfX(x), dc->SurfY(y), width, height), paint,
            rop);
    return TRUE;
}

BOOL BitBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc,
            int ySrc, DWORD dwRop) {
    const uint8_t rop = RopIndex(dwRop);
    if (!RopUsesSource(rop))
        return PatBlt(hdcDest, xDest, yDest, width, height, dwRop);
    Dc* dst = GetDcObject(hdcDest);
    Dc* src = GetDcObject(hdcSrc);
    if (!dst || !src)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    Paint paint;
    if (!PreparePattern(*dst, rop, &paint))
        return TRUE;
    Surface& d = dst->Target();
    const Surface& s = src->Target();
    const SourceFormat fmt = FormatFor(*dst, *src);
    Box box = MakeBox(dst->SurfX(xDest), dst->SurfY(yDest), width, height);
    const int dx = src->SurfX(xSrc) - box.left, dy = src->SurfY(ySrc) - box.top;
    // Only where the source exists: its surface, moved onto the destination.
    box = Intersect(box, Box{-dx, -dy, s.width - dx, s.height - dy});
    box = Intersect(box, Box{0, 0, d.width, d.height});
    if (box.Empty())
        return TRUE;
    const Region& clip = dst->Clip();
    const bool same = &d == &s;
    const bool overlap = same && Intersect(box, Box{box.left + dx, box.top + dy, box.right + dx,
                                                    box.bottom + dy}) != Box{};
    if (overlap && clip.Boxes().size() > 1) {
        // Copy the source aside so that the boxes cannot feed each other.
        Surface copy;
        if (!copy.Reset(box.right - box.left, box.bottom - box.top, s.depth))
            return FALSE;
        for (int y = 0; y < copy.height; ++y)
            std::memcpy(copy.Row(y), s.Row(box.top + dy + y) + box.left + dx,
                        size_t(copy.width) * sizeof(Pixel));
        for (const Box& c : clip.Boxes()) {
            const Box piece = Intersect(c, box);
            if (!piece.Empty())
                BlitBox(d, piece, copy, -box.left, -box.top, fmt, rop, paint, false);
        }
        return TRUE;
    }
    for (const Box& c : clip.Boxes()) {
        if (c.top >= box.bottom)
            break;
        const Box piece = Intersect(c, box);
        if (!piece.Empty())
            BlitBox(d, piece, s, dx, dy, fmt, rop, paint, overlap);
    }
    return TRUE;
}

namespace {

// Destination index i of n maps to source index floor((i + 0.5) * m / n);
// the source span of i (for the AND/OR modes) is [i * m / n, (i + 1) * m / n).
struct AxisMap {
    int dst_first = 0;     // surface coordinate of the first destination pixel
    std::vector<int> src;  // per destination pixel: the sampled source coordinate
    std::vector<int> span_lo,
        span_hi;  // per destination pixel: source coordinates combined (inclusive)
};

// dst: origin and signed extent on the destination surface; likewise src.
// Keeps only destination pixels whose source lies inside [0, src_limit).
AxisMap MapAxis(int d0, int dn, int s0, int sn, int src_limit) {
    AxisMap m;
    const int nd = std::abs(dn), ns = std::abs(sn);
    const size_t count = static_cast<size_t>(nd);
    std::vector<int> phys_src(count), lo(count), hi(count);
    auto src_at = [&](long j) { return sn > 0 ? s0 + int(j) : s0 - 1 - int(j); };
    for (int i = 0; i < nd; ++i) {
        const long j = (2L * i + 1) * ns / (2L * nd);
        long a = long(i) * ns / nd, b = (long(i) + 1) * ns / nd - 1;
        if (b < a)
            b = a;
        phys_src[size_t(i)] = src_at(j);
        lo[size_t(i)] = std::min(src_at(a), src_at(b));
        hi[size_t(i)] = std::max(src_at(a), src_at(b));
    }
    // Destination pixels left to right.
    const int first = dn > 0 ? d0 : d0 + dn;
    for (int k = 0; k < nd; ++k) {
        const int i = dn > 0 ? k : nd - 1 - k;
        const int sc = phys_src[size_t(i)];
        const bool ok = sc >= 0 && sc < src_limit;
        if (!ok) {
            if (m.src.empty())
                continue;
            break;
        }
        if (m.src.empty())
            m.dst_first = first + k;
        m.src.push_back(sc);
        m.span_lo.push_back(std::max(lo[size_t(i)], 0));
        m.span_hi.push_back(std::min(hi[size_t(i)], src_limit - 1));
    }
    return m;
}

}  // namespace

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD dwRop) {
    if (wDest == wSrc && hDest == hSrc && wDest > 0 && hDest > 0)
        return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, dwRop);
    const uint8_t rop = RopIndex(dwRop);
    if (!RopUsesSource(rop))
        return PatBlt(hdcDest, xDest, yDest, wDest, hDest, dwRop);
    Dc* dst = GetDcObject(hdcDest);
    Dc* src = GetDcObject(hdcSrc);
    if (!dst || !src)
        return FALSE;
    if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0)
        return TRUE;
    Paint paint;
    if (!PreparePattern(*dst, rop, &paint))
        return TRUE;
    Surface& d = dst->Target();
    const Surface* s = &src->Target();
    const SourceFormat fmt = FormatFor(*dst, *src);
    const AxisMap xm = MapAxis(dst->SurfX(xDest), wDest, src->SurfX(xSrc), wSrc, s->width);
    const AxisMap ym = MapAxis(dst->SurfY(yDest), hDest, src->SurfY(ySrc), hSrc, s->height);
    if (xm.src.empty() || ym.src.empty())
        return TRUE;
    // Reading and writing one surface: sample from a copy.
    Surface copy;
    if (s == &d) {
        copy = *s;
        s = &copy;
    }
    const int mode = dst->st.stretch_mode;
    const bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    const Box box = Box{xm.dst_first, ym.dst_first, xm.dst_first + int(xm.src.size()),
                        ym.dst_first + int(ym.src.size())};
    const bool pconst = paint.kind == Paint::Kind::Solid;
    const RopRowFn fn = RopRow(rop, pconst);
    const PatternRow pat{paint, pconst};
    const Region& clip = dst->Clip();
    const int n_all = int(xm.src.size());
    Pixel* gathered = Scratch(0, size_t(n_all));
    Pixel* converted = Scratch(1, size_t(n_all));
    for (int k = 0; k < int(ym.src.size()); ++k) {
        const int y = ym.dst_first + k;
        if (y < 0 || y >= d.height)
            continue;
        const int r_lo = combine ? ym.span_lo[size_t(k)] : ym.src[size_t(k)];
        const int r_hi = combine ? ym.span_hi[size_t(k)] : ym.src[size_t(k)];
        for (int i = 0; i < n_all; ++i) {
            const int c_lo = combine ? xm.span_lo[size_t(i)] : xm.src[size_t(i)];
            const int c_hi = combine ? xm.span_hi[size_t(i)] : xm.src[size_t(i)];
            Pixel acc = s->Row(r_lo)[c_lo];
            for (int r = r_lo; r <= r_hi; ++r)
                for (int c = c_lo; c <= c_hi; ++c)
                    acc = mode == BLACKONWHITE ? (acc & s->Row(r)[c]) : (acc | s->Row(r)[c]);
            gathered[i] = acc;
        }
        const Pixel* row = gathered;
        if (fmt.convert != Convert::None) {
            ConvertRow(fmt, gathered, converted, n_all);
            row = converted;
        }
        clip.ForEachSpan(y, std::max(box.left, 0), std::min(box.right, d.width), [&](int a, int b) {
            fn(d.Row(y) + a, row + (a - box.left), pat.Row(y, a, b - a), paint.color, b - a);
        });
    }
    return TRUE;
}
