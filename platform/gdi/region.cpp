// Regions (see win16/detail/gdi_region.h) and the HRGN API.
//
// Combining sweeps the y edges of both operands: between two consecutive
// edges each operand is one band (or nothing), the two span lists are
// merged under the operation, and the resulting band is appended, or
// merged into the band above when it continues it with the same spans.
// That keeps the canonical form without a separate coalescing pass.
#include <algorithm>
#include <climits>
#include <memory>

#include "gdi_internal.h"
#include "win16/detail/gdi_dc.h"

namespace win16 {

Box BoxFromRect(const RECT& r) {
    return Box{r.left, r.top, r.right, r.bottom};
}

RECT RectFromBox(const Box& b) {
    auto clamp16 = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    return RECT{clamp16(b.left), clamp16(b.top), clamp16(b.right), clamp16(b.bottom)};
}

namespace {

using Span = std::pair<int, int>;

bool OpKeeps(RegionOp op, bool in_a, bool in_b) {
    switch (op) {
        case RegionOp::And:
            return in_a && in_b;
        case RegionOp::Or:
            return in_a || in_b;
        case RegionOp::Xor:
            return in_a != in_b;
        case RegionOp::Diff:
            return in_a && !in_b;
    }
    return false;
}

// Merges two sorted, disjoint span lists under op.
void MergeSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionOp op,
                std::vector<Span>& out) {
    out.clear();
    size_t ia = 0, ib = 0;
    bool in_a = false, in_b = false;
    int x = INT_MIN;
    int start = 0;
    bool inside = false;
    // Walk all span edges left to right, toggling membership.
    while (ia < a.size() * 2 || ib < b.size() * 2) {
        const int ea = ia < a.size() * 2 ? (ia % 2 ? a[ia / 2].second : a[ia / 2].first) : INT_MAX;
        const int eb = ib < b.size() * 2 ? (ib % 2 ? b[ib / 2].second : b[ib / 2].first) : INT_MAX;
        x = std::min(ea, eb);
        if (ea == x) {
            in_a = !in_a;
            ++ia;
        }
        if (eb == x) {
            in_b = !in_b;
            ++ib;
        }
        const bool now = OpKeeps(op, in_a, in_b);
        if (now && !inside) {
            start = x;
            inside = true;
        } else if (!now && inside) {
            if (!out.empty() && out.back().second == start)
                out.back().second = x;
            else if (x > start)
                out.push_back({start, x});
            inside = false;
        }
    }
}

// Spans of the band of `boxes` (starting at index i) that covers y, or none.
void BandSpans(const std::vector<Box>& boxes, size_t& i, int y, std::vector<Span>& out) {
    out.clear();
    while (i < boxes.size() && boxes[i].bottom <= y)
        ++i;
    if (i >= boxes.size() || boxes[i].top > y)
        return;
    for (size_t j = i; j < boxes.size() && boxes[j].top == boxes[i].top; ++j)
        out.push_back({boxes[j].left, boxes[j].right});
}

void AppendBand(std::vector<Box>& out, size_t& last_band, int top, int bottom,
                const std::vector<Span>& spans) {
    if (spans.empty())
        return;
    // Continue the band above when it ends here with the same spans.
    if (last_band < out.size() && out[last_band].bottom == top &&
        out.size() - last_band == spans.size()) {
        bool same = true;
        for (size_t k = 0; k < spans.size() && same; ++k)
            same = out[last_band + k].left == spans[k].first &&
                   out[last_band + k].right == spans[k].second;
        if (same) {
            for (size_t k = last_band; k < out.size(); ++k)
                out[k].bottom = bottom;
            return;
        }
    }
    last_band = out.size();
    for (const Span& s : spans)
        out.push_back(Box{s.first, top, s.second, bottom});
}

}  // namespace

void Region::Set(const Box& b) {
    boxes_.clear();
    if (!b.Empty())
        boxes_.push_back(b);
}

void Region::SetSpans(int top, const std::vector<std::pair<int, int>>& spans_by_row) {
    std::vector<Box> out;
    size_t last_band = SIZE_MAX;
    std::vector<Span> one;
    for (size_t i = 0; i < spans_by_row.size(); ++i) {
        one.clear();
        if (spans_by_row[i].first < spans_by_row[i].second)
            one.push_back(spans_by_row[i]);
        if (one.empty())
            continue;
        AppendBand(out, last_band, top + int(i), top + int(i) + 1, one);
    }
    boxes_ = std::move(out);
}

void Region::Combine(const Region& a, const Region& b, RegionOp op) {
    std::vector<int> ys;
    ys.reserve((a.boxes_.size() + b.boxes_.size()) * 2);
    for (const Box& x : a.boxes_)
        ys.insert(ys.end(), {x.top, x.bottom});
    for (const Box& x : b.boxes_)
        ys.insert(ys.end(), {x.top, x.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Box> out;
    size_t last_band = SIZE_MAX;
    size_t ia = 0, ib = 0;
    std::vector<Span> sa, sb, merged;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        BandSpans(a.boxes_, ia, ys[k], sa);
        BandSpans(b.boxes_, ib, ys[k], sb);
        MergeSpans(sa, sb, op, merged);
        AppendBand(out, last_band, ys[k], ys[k + 1], merged);
    }
    boxes_ = std::move(out);
}

void Region::Offset(int dx, int dy) {
    for (Box& b : boxes_) {
        b.left += dx;
        b.right += dx;
        b.top += dy;
        b.bottom += dy;
    }
}

Box Region::Bounds() const {
    if (boxes_.empty())
        return Box{};
    Box r{INT_MAX, boxes_.front().top, INT_MIN, boxes_.back().bottom};
    for (const Box& b : boxes_) {
        r.left = std::min(r.left, b.left);
        r.right = std::max(r.right, b.right);
    }
    return r;
}

size_t Region::FirstBandAtOrBelow(int y) const {
    // Boxes are sorted by top and bands do not overlap, so bottoms ascend too.
    return size_t(std::partition_point(boxes_.begin(), boxes_.end(),
                                       [y](const Box& b) { return b.bottom <= y; }) -
                  boxes_.begin());
}

bool Region::Contains(int x, int y) const {
    bool hit = false;
    ForEachSpan(y, x, x + 1, [&](int, int) { hit = true; });
    return hit;
}

bool Region::Intersects(const Box& r) const {
    if (r.Empty())
        return false;
    for (size_t i = FirstBandAtOrBelow(r.top); i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        if (b.top >= r.bottom)
            break;
        if (b.left < r.right && b.right > r.left)
            return true;
    }
    return false;
}

int Region::Type() const {
    if (boxes_.empty())
        return NULLREGION;
    return boxes_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace win16

// ---- The HRGN API ------------------------------------------------------------------
using win16::Box;
using win16::HandleKind;
using win16::Region;
using win16::gdi::GetObjectAs;
using win16::gdi::RegionObject;

namespace {

RegionObject* Rgn(HRGN h) {
    return GetObjectAs<RegionObject>(h, HandleKind::Region);
}

// Windows normalises reversed corners; an empty box gives an empty region.
Box Normalised(int left, int top, int right, int bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return Box{left, top, right, bottom};
}

HRGN NewRegion(Region r) {
    auto obj = std::make_unique<RegionObject>();
    obj->region = std::move(r);
    return win16::gdi::Register<HRGN>(std::move(obj), HandleKind::Region);
}

// Rows of the ellipse inscribed in b (the same shape Ellipse fills).
Region EllipseRegion(const Box& b);

}  // namespace

namespace win16::gdi {
// Spans of the ellipse inscribed in box b, one per row (draw.cpp shares it).
std::vector<std::pair<int, int>> EllipseSpans(const Box& b);
}  // namespace win16::gdi

namespace {
Region EllipseRegion(const Box& b) {
    Region r;
    if (!b.Empty())
        r.SetSpans(b.top, win16::gdi::EllipseSpans(b));
    return r;
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return NewRegion(Region(Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(LPCRECT lprc) {
    if (!lprc)
        return nullptr;
    return CreateRectRgn(lprc->left, lprc->top, lprc->right, lprc->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return NewRegion(EllipseRegion(Normalised(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(LPCRECT lprc) {
    if (!lprc)
        return nullptr;
    return CreateEllipticRgn(lprc->left, lprc->top, lprc->right, lprc->bottom);
}

void SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    if (RegionObject* r = Rgn(hrgn))
        r->region.Set(Normalised(left, top, right, bottom));
}

int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode) {
    RegionObject* dst = Rgn(hrgnDest);
    RegionObject* a = Rgn(hrgnSrc1);
    if (!dst || !a)
        return ERROR;
    if (fnCombineMode == RGN_COPY) {
        dst->region = a->region;
        return dst->region.Type();
    }
    RegionObject* b = Rgn(hrgnSrc2);
    if (!b)
        return ERROR;
    win16::RegionOp op;
    switch (fnCombineMode) {
        case RGN_AND:
            op = win16::RegionOp::And;
            break;
        case RGN_OR:
            op = win16::RegionOp::Or;
            break;
        case RGN_XOR:
            op = win16::RegionOp::Xor;
            break;
        case RGN_DIFF:
            op = win16::RegionOp::Diff;
            break;
        default:
            return ERROR;
    }
    dst->region.Combine(a->region, b->region, op);
    return dst->region.Type();
}

int OffsetRgn(HRGN hrgn, int dx, int dy) {
    RegionObject* r = Rgn(hrgn);
    if (!r)
        return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Type();
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
    RegionObject* r = Rgn(hrgn);
    if (!r || !lprc)
        return ERROR;
    *lprc = win16::RectFromBox(r->region.Bounds());
    return r->region.Type();
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
    RegionObject* r = Rgn(hrgn);
    return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN hrgn, LPCRECT lprc) {
    RegionObject* r = Rgn(hrgn);
    if (!r || !lprc)
        return FALSE;
    return r->region.Intersects(Normalised(lprc->left, lprc->top, lprc->right, lprc->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = Rgn(a);
    RegionObject* rb = Rgn(b);
    if (!ra || !rb)
        return ERROR;
    return ra->region == rb->region;
}

namespace win16 {

bool GdiRegionGet(HRGN hrgn, Region* out) {
    RegionObject* r = Rgn(hrgn);
    if (!r || !out)
        return false;
    *out = r->region;
    return true;
}

bool GdiRegionSet(HRGN hrgn, const Region& region) {
    RegionObject* r = Rgn(hrgn);
    if (!r)
        return false;
    r->region = region;
    return true;
}

}  // namespace win16
