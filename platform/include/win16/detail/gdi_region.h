// Regions as y-banded rectangle lists.
//
// A region is a list of boxes sorted by top, then left. Boxes with the same
// top form a band; all boxes of a band have the same bottom, do not overlap
// and do not touch. Bands do not overlap, and two bands that touch
// vertically never have the same x-spans (they are merged). So every point
// set has exactly one representation, and equality is list equality.
//
// Coordinates are 32-bit here; the HRGN API clamps to the 16-bit range at
// its edge. The painting layer keeps update and visible regions as Region
// values (no handle needed) and hands them to window DCs.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/windef.h"

namespace win16 {

struct Box {
    int left = 0;    // inclusive
    int top = 0;     // inclusive
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive

    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Box&) const = default;
};
// The common part; an empty result comes back as {0, 0, 0, 0}.
inline Box Intersect(const Box& a, const Box& b) {
    const Box r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return r.Empty() ? Box{} : r;
}
Box BoxFromRect(const RECT& r);
RECT RectFromBox(const Box& b);  // clamped to the 16-bit range

enum class RegionOp { And, Or, Xor, Diff };

class Region {
public:
    Region() = default;
    explicit Region(const Box& b) { Set(b); }

    void Clear() { boxes_.clear(); }
    void Set(const Box& b);
    // A shape given row by row: row top + i covers [first, second) of
    // spans_by_row[i] (an empty pair leaves the row out).
    void SetSpans(int top, const std::vector<std::pair<int, int>>& spans_by_row);

    // *this = a op b; a or b may be *this.
    void Combine(const Region& a, const Region& b, RegionOp op);
    void Offset(int dx, int dy);

    bool IsEmpty() const { return boxes_.empty(); }
    Box Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const Box& b) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Type() const;
    const std::vector<Box>& Boxes() const { return boxes_; }
    bool operator==(const Region& o) const { return boxes_ == o.boxes_; }

    // Calls fn(x0, x1) for each piece of row y between x0 and x1 (exclusive)
    // that lies in the region, left to right.
    template <typename Fn>
    void ForEachSpan(int y, int x0, int x1, Fn&& fn) const;

private:
    size_t FirstBandAtOrBelow(int y) const;  // index of the first box with bottom > y
    std::vector<Box> boxes_;
};

template <typename Fn>
void Region::ForEachSpan(int y, int x0, int x1, Fn&& fn) const {
    for (size_t i = FirstBandAtOrBelow(y); i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        if (b.top > y)
            break;
        if (b.right <= x0)
            continue;
        if (b.left >= x1)
            break;
        fn(b.left > x0 ? b.left : x0, b.right < x1 ? b.right : x1);
    }
}

}  // namespace win16
