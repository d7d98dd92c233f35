// BitBlt, PatBlt and StretchBlt: all 256 ternary operations against a
// per-bit reference, the colour/monochrome conversions, the transparent
// copy built from them, overlapping copies and stretching.
#include <gtest/gtest.h>

#include <random>

#include "gdi_test_support.h"

using kvtest::BasicLegend;
using kvtest::Canvas;
using kvtest::Picture;
using Rows = std::vector<std::string>;

namespace {

// The result of a ROP3 truth table on one pixel, bit by bit.
COLORREF Reference(int rop, COLORREF p, COLORREF s, COLORREF d) {
    COLORREF r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = int((p >> bit) & 1) << 2 | int((s >> bit) & 1) << 1 | int((d >> bit) & 1);
        r |= COLORREF((rop >> index) & 1) << bit;
    }
    return r;
}

// Fills a canvas with random colours (or black and white for depth 1).
void Randomise(Canvas& c, std::mt19937& rng) {
    const win16::Surface& s = c.surface();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const COLORREF v =
                s.depth == 1 ? ((rng() & 1) ? RGB(255, 255, 255) : 0) : COLORREF(rng() & 0xFFFFFF);
            SetPixel(c.dc(), x, y, v);
        }
}

DWORD RopCode(int index) {
    return DWORD(index) << 16;
}

void SweepAllRops(int depth, bool pattern_brush) {
    std::mt19937 rng(1234 + depth + (pattern_brush ? 7 : 0));
    const int w = 19, h = 11;  // not multiples of the vector width or the pattern
    Canvas src(w, h, depth), dst(w, h, depth), pat(8, 8, depth);
    Randomise(src, rng);
    Randomise(pat, rng);
    HBRUSH brush = pattern_brush
                       ? CreatePatternBrush(pat.bitmap())
                       : CreateSolidBrush(depth == 1 ? RGB(255, 255, 255) : RGB(0x12, 0x9A, 0xF0));
    HBRUSH old = SelectObject(dst.dc(), brush);
    if (depth == 1) {
        // A monochrome pattern keeps its bits with the default colours.
        SetTextColor(dst.dc(), RGB(0, 0, 0));
        SetBkColor(dst.dc(), RGB(255, 255, 255));
    }
    Canvas start(w, h, depth);
    Randomise(start, rng);
    for (int rop = 0; rop < 256; ++rop) {
        BitBlt(dst.dc(), 0, 0, w, h, start.dc(), 0, 0, SRCCOPY);
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, w, h, src.dc(), 0, 0, RopCode(rop)));
        int bad = 0;
        for (int y = 0; y < h && bad < 3; ++y)
            for (int x = 0; x < w && bad < 3; ++x) {
                const COLORREF p = pattern_brush
                                       ? pat.At(x & 7, y & 7)
                                       : (depth == 1 ? RGB(255, 255, 255) : RGB(0x12, 0x9A, 0xF0));
                const COLORREF want = Reference(rop, p, src.At(x, y), start.At(x, y));
                if (dst.At(x, y) != want) {
                    ++bad;
                    ADD_FAILURE() << "ROP 0x" << std::hex << rop << " at (" << std::dec << x << ", "
                                  << y << "): got 0x" << std::hex << dst.At(x, y) << ", want 0x"
                                  << want;
                }
            }
    }
    SelectObject(dst.dc(), old);
    DeleteObject(brush);
}

TEST(BitBlt, EveryRopMatchesTheReferenceOnColourSurfaces) {
    SweepAllRops(32, true);
    SweepAllRops(32, false);
}

TEST(BitBlt, EveryRopMatchesTheReferenceOnMonochromeSurfaces) {
    SweepAllRops(1, true);
    SweepAllRops(1, false);
}

TEST(PatBlt, RefusesSourceRopsAndNormalisesNegativeSizes) {
    Canvas c(4, 2);
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 4, 2, SRCCOPY));
    SelectObject(c.dc(), reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(PatBlt(c.dc(), 3, 2, -2, -1, PATCOPY));
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"....", ".##."}));
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 4, 2, DSTINVERT));
    EXPECT_EQ(Picture(c.surface(), BasicLegend()), (Rows{"####", "#..#"}));
}

TEST(BitBlt, ColourToMonochromeMakesTheBackgroundColourWhite) {
    Canvas colour(4, 1);
    SetPixel(colour.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(colour.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(colour.dc(), 2, 0, RGB(255, 0, 0));
    SetPixel(colour.dc(), 3, 0, RGB(255, 255, 255));
    SetBkColor(colour.dc(), RGB(255, 0, 0));
    Canvas mono(4, 1, 1, RGB(0, 0, 0));
    BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(mono.surface(), BasicLegend()), Rows{".#.#"})
        << "only the background colour becomes 1";
}

TEST(BitBlt, MonochromeToColourUsesTheDestinationColours) {
    Canvas mono(2, 1, 1, RGB(0, 0, 0));
    SetPixel(mono.dc(), 1, 0, RGB(255, 255, 255));
    Canvas colour(2, 1);
    BitBlt(colour.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(colour.surface(), BasicLegend()), Rows{"#."})
        << "defaults: 0 -> black text, 1 -> white";
    SetTextColor(colour.dc(), RGB(255, 0, 0));
    SetBkColor(colour.dc(), RGB(0, 0, 255));
    BitBlt(colour.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(colour.surface(), BasicLegend()), Rows{"rb"});
}

TEST(BitBlt, TransparentCopyRecipeKeepsTheBackgroundUnderTheKeyColour) {
    // An image whose green pixels are transparent, copied onto a striped
    // background with a monochrome mask and its inverse.
    const int w = 5, h = 3;
    Canvas image(w, h), target(w, h);
    const COLORREF key = RGB(0, 255, 0);
    const char* art[h] = {"rgrgr", "ggbgg", "rgrgr"};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SetPixel(image.dc(), x, y,
                     art[y][x] == 'r'   ? RGB(255, 0, 0)
                     : art[y][x] == 'b' ? RGB(0, 0, 255)
                                        : key);
            SetPixel(target.dc(), x, y, y % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
    Canvas mask(w, h, 1), inverse(w, h, 1), background(w, h), work(w, h);
    BitBlt(work.dc(), 0, 0, w, h, image.dc(), 0, 0, SRCCOPY);
    SetBkColor(work.dc(), key);
    BitBlt(mask.dc(), 0, 0, w, h, work.dc(), 0, 0, SRCCOPY);        // key -> 1
    BitBlt(inverse.dc(), 0, 0, w, h, mask.dc(), 0, 0, NOTSRCCOPY);  // key -> 0
    BitBlt(background.dc(), 0, 0, w, h, target.dc(), 0, 0, SRCCOPY);
    BitBlt(background.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND);  // keep target under the key
    SetBkColor(work.dc(), RGB(255, 255, 255));  // 1 bits must come in as white again
    BitBlt(work.dc(), 0, 0, w, h, inverse.dc(), 0, 0, SRCAND);  // clear the key pixels
    BitBlt(background.dc(), 0, 0, w, h, work.dc(), 0, 0, SRCPAINT);
    BitBlt(target.dc(), 0, 0, w, h, background.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(target.surface(), BasicLegend()), (Rows{"r.r.r", "##b##", "r.r.r"}));
}

TEST(BitBlt, OverlappingCopiesOnOneSurfaceScrollCorrectly) {
    struct Case {
        const char* name;
        int dx, dy;
        bool split_clip;  // a clip of several boxes takes the copy-aside path
    } cases[] = {{"down", 0, 2, false},
                 {"up", 0, -2, false},
                 {"right", 3, 0, false},
                 {"left", -3, 0, false},
                 {"down-right", 2, 1, false},
                 {"up, split clip", 0, -2, true},
                 {"right, split clip", 3, 0, true}};
    const int w = 12, h = 8;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(c.dc(), x, y, RGB(x * 20, y * 30, 7));
        if (k.split_clip)
            ExcludeClipRect(c.dc(), 5, 0, 6, h);
        BitBlt(c.dc(), 2 + k.dx, 2 + k.dy, 6, 4, c.dc(), 2, 2, SRCCOPY);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= 2 + k.dx && x < 8 + k.dx && y >= 2 + k.dy &&
                                    y < 6 + k.dy && !(k.split_clip && x == 5);
                const COLORREF want =
                    inside ? RGB((x - k.dx) * 20, (y - k.dy) * 30, 7) : RGB(x * 20, y * 30, 7);
                ASSERT_EQ(c.At(x, y), want) << "at " << x << ", " << y;
            }
    }
}

TEST(StretchBlt, ScalesMirrorsAndCombinesWhenShrinking) {
    Canvas src(2, 2);
    SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc(), 1, 1, RGB(0, 0, 255));
    Canvas big(4, 4);
    StretchBlt(big.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(Picture(big.surface(), BasicLegend()), (Rows{"rr..", "rr..", "..bb", "..bb"}));
    StretchBlt(big.dc(), 0, 0, 4, 4, src.dc(), 2, 0, -2, 2, SRCCOPY);  // mirrored left to right
    EXPECT_EQ(Picture(big.surface(), BasicLegend()), (Rows{"..rr", "..rr", "bb..", "bb.."}));

    Canvas line(4, 1);
    SetPixel(line.dc(), 0, 0, RGB(0, 0, 0));
    Canvas half(2, 1);
    SetStretchBltMode(half.dc(), COLORONCOLOR);
    StretchBlt(half.dc(), 0, 0, 2, 1, line.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(Picture(half.surface(), BasicLegend()), Rows{".."})
        << "sampling drops the black pixel";
    SetStretchBltMode(half.dc(), BLACKONWHITE);
    StretchBlt(half.dc(), 0, 0, 2, 1, line.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(Picture(half.surface(), BasicLegend()), Rows{"#."}) << "ANDing keeps it";
}

TEST(BitBlt, ClipsToTheSourceAndFailsForBadDcs) {
    Canvas src(2, 2, 32, RGB(0, 0, 0)), dst(4, 4);
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(dst.surface(), BasicLegend()), (Rows{"....", ".##.", ".##.", "...."}));
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS)) << "no source needed";
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 0));
}

}  // namespace
