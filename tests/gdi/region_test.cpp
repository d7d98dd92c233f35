// Regions and rectangle helpers: every combine mode checked point by point
// against a plain membership model, the canonical form (EqualRgn), boxes,
// types, and the rectangle helpers' edge cases.
#include <gtest/gtest.h>

#include <random>

#include "gdi_test_support.h"

namespace {

constexpr int kGrid = 28;  // covers every random box (corners below 20, sides below 9)

// Membership of every grid point.
std::vector<bool> Mask(HRGN r) {
    std::vector<bool> m(kGrid * kGrid);
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            m[size_t(y * kGrid + x)] = PtInRegion(r, x, y);
    return m;
}

HRGN RandomRegion(std::mt19937& rng) {
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    const int n = 1 + int(rng() % 4);
    for (int i = 0; i < n; ++i) {
        const int l = int(rng() % 20), t = int(rng() % 20);
        HRGN piece = CreateRectRgn(l, t, l + 1 + int(rng() % 8), t + 1 + int(rng() % 8));
        CombineRgn(r, r, piece, i % 3 == 2 ? RGN_XOR : RGN_OR);
        DeleteObject(piece);
    }
    return r;
}

TEST(CombineRgn, EveryModeMatchesPointMembership) {
    std::mt19937 rng(99);
    const size_t before = kvtest::LiveGdiObjects();
    for (int round = 0; round < 200; ++round) {
        HRGN a = RandomRegion(rng), b = RandomRegion(rng), out = CreateRectRgn(0, 0, 0, 0);
        const auto ma = Mask(a), mb = Mask(b);
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
            const int type = CombineRgn(out, a, b, mode);
            const auto m = Mask(out);
            bool any = false;
            for (size_t i = 0; i < m.size(); ++i) {
                bool want = false;
                switch (mode) {
                    case RGN_AND:
                        want = ma[i] && mb[i];
                        break;
                    case RGN_OR:
                        want = ma[i] || mb[i];
                        break;
                    case RGN_XOR:
                        want = ma[i] != mb[i];
                        break;
                    case RGN_DIFF:
                        want = ma[i] && !mb[i];
                        break;
                    default:
                        want = ma[i];
                        break;
                }
                any = any || want;
                ASSERT_EQ(m[i], want) << "round " << round << " mode " << mode << " point "
                                      << i % kGrid << ", " << i / kGrid;
            }
            EXPECT_EQ(type == NULLREGION, !any);
            // The same point set built another way compares equal.
            HRGN rebuilt = CreateRectRgn(0, 0, 0, 0);
            for (int y = 0; y < kGrid; ++y)
                for (int x = 0; x < kGrid; ++x)
                    if (m[size_t(y * kGrid + x)]) {
                        HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
                        CombineRgn(rebuilt, rebuilt, dot, RGN_OR);
                        DeleteObject(dot);
                    }
            EXPECT_TRUE(EqualRgn(rebuilt, out)) << "one representation per point set";
            DeleteObject(rebuilt);
        }
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(out);
    }
    EXPECT_EQ(kvtest::LiveGdiObjects(), before);
}

TEST(Regions, BoxesTypesOffsetsAndTests) {
    HRGN r = CreateRectRgn(10, 10, 2, 4);  // corners reversed
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 10);
    HRGN hole = CreateRectRgn(4, 5, 6, 7);
    EXPECT_EQ(CombineRgn(r, r, hole, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(r, 4, 5));
    EXPECT_TRUE(PtInRegion(r, 3, 5));
    EXPECT_FALSE(PtInRegion(r, 10, 5)) << "right edge excluded";
    RECT in_hole{4, 5, 6, 7}, touching{5, 6, 7, 8};
    EXPECT_FALSE(RectInRegion(r, &in_hole));
    EXPECT_TRUE(RectInRegion(r, &touching));
    EXPECT_EQ(OffsetRgn(r, -2, -4), COMPLEXREGION);
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    SetRectRgn(r, 0, 0, 0, 5);
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_EQ(CombineRgn(r, hole, nullptr, 77), ERROR);
    DeleteObject(hole);
    EXPECT_EQ(CombineRgn(r, hole, r, RGN_OR), ERROR) << "stale source";
    DeleteObject(r);
    EXPECT_EQ(GetRgnBox(r, &box), ERROR);
    EXPECT_FALSE(PtInRegion(r, 0, 0));

    HRGN e = CreateEllipticRgn(0, 0, 10, 6);
    EXPECT_TRUE(PtInRegion(e, 5, 3));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 10);
    DeleteObject(e);
}

TEST(Regions, FillFrameInvertAndPaint) {
    kvtest::Canvas c(6, 4);
    HRGN r = CreateRectRgn(1, 0, 5, 4);
    HRGN cut = CreateRectRgn(2, 1, 4, 3);
    CombineRgn(r, r, cut, RGN_DIFF);
    FillRgn(c.dc(), r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    using Rows = std::vector<std::string>;
    EXPECT_EQ(kvtest::Picture(c.surface(), kvtest::BasicLegend()),
              (Rows{".####.", ".#..#.", ".#..#.", ".####."}));
    InvertRgn(c.dc(), cut);
    EXPECT_EQ(kvtest::Picture(c.surface(), kvtest::BasicLegend()),
              (Rows{".####.", ".####.", ".####.", ".####."}));
    c.Fill(RGB(255, 255, 255));
    HRGN whole = CreateRectRgn(0, 0, 6, 4);
    FrameRgn(c.dc(), whole, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
    EXPECT_EQ(kvtest::Picture(c.surface(), kvtest::BasicLegend()),
              (Rows{"######", "##..##", "##..##", "######"}));
    for (HRGN h : {r, cut, whole})
        DeleteObject(h);
}

TEST(Rects, HelpersFollowWindowsEdgeRules) {
    RECT a, b, out;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 15, 15);
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.right, 10);
    SetRect(&b, 10, 0, 20, 10);  // touching only
    EXPECT_FALSE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_EQ(out.right, 20);
    RECT empty;
    SetRectEmpty(&empty);
    EXPECT_TRUE(UnionRect(&out, &empty, &a));
    EXPECT_TRUE(EqualRect(&out, &a)) << "an empty rectangle adds nothing";
    SetRect(&b, 0, 0, 4, 10);  // cuts the whole left side
    EXPECT_TRUE(SubtractRect(&out, &a, &b));
    EXPECT_EQ(out.left, 4);
    SetRect(&b, 2, 2, 4, 4);  // a hole: no rectangle remains, a comes back
    EXPECT_TRUE(SubtractRect(&out, &a, &b));
    EXPECT_TRUE(EqualRect(&out, &a));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    InflateRect(&a, 2, -1);
    EXPECT_EQ(a.left, -2);
    EXPECT_EQ(a.top, 1);
    OffsetRect(&a, 32767, 0);  // stores wrap as 16-bit fields do
    EXPECT_EQ(a.left, 32765);
    EXPECT_EQ(a.right, int16_t(32767 + 12));
    CopyRect(&b, &a);
    EXPECT_TRUE(EqualRect(&a, &b));
}

}  // namespace
