// The rectangle helpers. Results are stored in the 16-bit RECT fields;
// arithmetic is done in int, so an overflow wraps as a 16-bit store does.
#include <algorithm>

#include "win16/gdi.h"

namespace {
int16_t W(int v) {
    return static_cast<int16_t>(v);
}
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
}  // namespace

void SetRect(LPRECT lprc, int left, int top, int right, int bottom) {
    if (lprc)
        *lprc = RECT{W(left), W(top), W(right), W(bottom)};
}

void SetRectEmpty(LPRECT lprc) {
    if (lprc)
        *lprc = RECT{0, 0, 0, 0};
}

void CopyRect(LPRECT dst, LPCRECT src) {
    if (dst && src)
        *dst = *src;
}

void InflateRect(LPRECT lprc, int dx, int dy) {
    if (!lprc)
        return;
    *lprc = RECT{W(lprc->left - dx), W(lprc->top - dy), W(lprc->right + dx), W(lprc->bottom + dy)};
}

void OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc)
        return;
    *lprc = RECT{W(lprc->left + dx), W(lprc->top + dy), W(lprc->right + dx), W(lprc->bottom + dy)};
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b)
        return FALSE;
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (Empty(r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b)
        return FALSE;
    const bool ea = Empty(*a), eb = Empty(*b);
    if (ea && eb) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (ea)
        *dst = *b;
    else if (eb)
        *dst = *a;
    else
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        // Only a cut that spans a whole side leaves a rectangle.
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    if (Empty(r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT lprc) {
    return !lprc || Empty(*lprc);
}

BOOL PtInRect(LPCRECT lprc, POINT pt) {
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
           pt.y < lprc->bottom;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
