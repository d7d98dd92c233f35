// The rasteriser against pixman and the memory floors, in one process.
//
// Every case runs on a 1280 x 1024 x 32 frame. Each benchmark reports its
// time; the *_Ratio counters print ours / peer measured side by side in the
// same benchmark (so both see the same caches and clock), which is the
// number docs/PERFORMANCE.md records. Peers: pixman (when built with it),
// memset/memcpy/memmove, a 3-stream XOR loop, and for the generic ROPs a
// straightforward per-pixel truth-table loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "win16/detail/gdi_dc.h"
#include "win16/gdi.h"

#ifdef KV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 1280, kH = 1024;
constexpr size_t kPixels = size_t(kW) * kH;

struct Frame {
    HDC dc;
    HBITMAP bm;
    HBITMAP old;
    Frame() {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(kW, kH, 1, 32, nullptr);
        old = SelectObject(dc, bm);
        PatBlt(dc, 0, 0, kW, kH, WHITENESS);
    }
    ~Frame() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
    }
    uint32_t* Bits() const {
        return const_cast<uint32_t*>(win16::GdiBitmapSurface(bm)->pixels.data());
    }
};

Frame& Dst() {
    static Frame f;
    return f;
}
Frame& Src() {
    static Frame f;
    static bool init = [] {
        std::mt19937 rng(1);
        uint32_t* p = f.Bits();
        for (size_t i = 0; i < kPixels; ++i)
            p[i] = rng() & 0xFFFFFF;
        return true;
    }();
    (void)init;
    return f;
}

// Times fn once per iteration in the benchmark loop, and `peer` once per
// iteration too; reports both and the ratio.
template <typename Ours, typename Peer>
void SideBySide(benchmark::State& state, Ours ours, Peer peer) {
    using clock = std::chrono::steady_clock;
    double t_ours = 0, t_peer = 0;
    for (auto _ : state) {
        auto a = clock::now();
        ours();
        auto b = clock::now();
        peer();
        auto c = clock::now();
        t_ours += std::chrono::duration<double>(b - a).count();
        t_peer += std::chrono::duration<double>(c - b).count();
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = t_ours / n * 1e6;
    state.counters["peer_us"] = t_peer / n * 1e6;
    state.counters["Ratio"] = t_peer > 0 ? t_ours / t_peer : 0;
}

std::vector<uint32_t>& Scratch() {
    static std::vector<uint32_t> v(kPixels, 0x123456);
    return v;
}
std::vector<uint32_t>& Scratch2() {
    static std::vector<uint32_t> v(kPixels, 0x654321);
    return v;
}

// ---- Fills ----------------------------------------------------------------------------------
void BM_FillFullFrame_vs_memset(benchmark::State& state) {
    HBRUSH b = CreateSolidBrush(RGB(0x5A, 0x5A, 0x5A));
    RECT r{0, 0, int16_t(kW), int16_t(kH)};
    SideBySide(
        state, [&] { FillRect(Dst().dc, &r, b); },
        [&] { std::memset(Scratch().data(), 0x5A, kPixels * 4); });
    DeleteObject(b);
}
BENCHMARK(BM_FillFullFrame_vs_memset);

#ifdef KV_HAVE_PIXMAN
void BM_FillFullFrame_vs_pixman(benchmark::State& state) {
    HBRUSH b = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    RECT r{0, 0, int16_t(kW), int16_t(kH)};
    SideBySide(
        state, [&] { FillRect(Dst().dc, &r, b); },
        [&] { pixman_fill(Scratch().data(), kW, 32, 0, 0, kW, kH, 0x563412); });
    DeleteObject(b);
}
BENCHMARK(BM_FillFullFrame_vs_pixman);

void BM_FillSmall_vs_pixman(benchmark::State& state) {
    const int side = int(state.range(0));
    HBRUSH b = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    std::mt19937 rng(2);
    std::vector<RECT> rects(1024);
    for (RECT& r : rects) {
        const int x = int(rng() % (kW - side)), y = int(rng() % (kH - side));
        r = RECT{int16_t(x), int16_t(y), int16_t(x + side), int16_t(y + side)};
    }
    size_t i = 0, j = 0;
    SideBySide(
        state, [&] { FillRect(Dst().dc, &rects[i++ % rects.size()], b); },
        [&] {
            const RECT& r = rects[j++ % rects.size()];
            pixman_fill(Scratch().data(), kW, 32, r.left, r.top, side, side, 0x563412);
        });
    DeleteObject(b);
}
BENCHMARK(BM_FillSmall_vs_pixman)->Arg(8)->Arg(64);

void BM_BlitFullFrame_vs_pixman(benchmark::State& state) {
    SideBySide(
        state, [&] { BitBlt(Dst().dc, 0, 0, kW, kH, Src().dc, 0, 0, SRCCOPY); },
        [&] { pixman_blt(Src().Bits(), Scratch().data(), kW, kW, 32, 32, 0, 0, 0, 0, kW, kH); });
}
BENCHMARK(BM_BlitFullFrame_vs_pixman);
#endif

void BM_BlitFullFrame_vs_memcpy(benchmark::State& state) {
    SideBySide(
        state, [&] { BitBlt(Dst().dc, 0, 0, kW, kH, Src().dc, 0, 0, SRCCOPY); },
        [&] { std::memcpy(Scratch().data(), Src().Bits(), kPixels * 4); });
}
BENCHMARK(BM_BlitFullFrame_vs_memcpy);

void BM_ScrollOverlapping_vs_memmove(benchmark::State& state) {
    SideBySide(
        state, [&] { BitBlt(Dst().dc, 0, 16, kW, kH - 16, Dst().dc, 0, 0, SRCCOPY); },
        [&] {
            std::memmove(Scratch().data() + 16 * kW, Scratch().data(), (kPixels - 16 * kW) * 4);
        });
}
BENCHMARK(BM_ScrollOverlapping_vs_memmove);

// ---- Raster operations --------------------------------------------------------------------------
// The 3-stream floor: d ^= s over the frame.
void XorFloor() {
    uint32_t* __restrict d = Scratch().data();
    const uint32_t* __restrict s = Scratch2().data();
    for (size_t i = 0; i < kPixels; ++i)
        d[i] ^= s[i];
}

void BM_NamedRop_vs_xor_floor(benchmark::State& state) {
    const DWORD rop = DWORD(state.range(0));
    HBRUSH b = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 10, 10));
    HBRUSH old = SelectObject(Dst().dc, b);
    SideBySide(
        state, [&] { BitBlt(Dst().dc, 0, 0, kW, kH, Src().dc, 0, 0, rop); }, XorFloor);
    SelectObject(Dst().dc, old);
    DeleteObject(b);
}
BENCHMARK(BM_NamedRop_vs_xor_floor)
    ->Arg(SRCINVERT)
    ->Arg(SRCAND)
    ->Arg(PATINVERT)
    ->Arg(DSTINVERT)
    ->Arg(MERGEPAINT);

// The baseline no library provides: one truth-table lookup per bit group,
// the way a straightforward implementation evaluates any ROP3.
void NaiveRop(uint8_t rop, uint32_t* d, const uint32_t* s, uint32_t p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t r = 0;
        for (int bit = 0; bit < 24; ++bit) {
            const unsigned k =
                ((p >> bit) & 1) << 2 | ((s[i] >> bit) & 1) << 1 | ((d[i] >> bit) & 1);
            r |= uint32_t((rop >> k) & 1) << bit;
        }
        d[i] = r;
    }
}

void BM_AllRops_vs_xor_floor(benchmark::State& state) {
    HBRUSH b = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
    HBRUSH old = SelectObject(Dst().dc, b);
    double worst = 0;
    using clock = std::chrono::steady_clock;
    double t_all = 0, t_floor = 0;
    for (auto _ : state) {
        auto a = clock::now();
        XorFloor();
        auto f = clock::now();
        t_floor += std::chrono::duration<double>(f - a).count();
        for (int rop = 0; rop < 256; ++rop) {
            auto s = clock::now();
            BitBlt(Dst().dc, 0, 0, kW, kH, Src().dc, 0, 0, DWORD(rop) << 16);
            const double t = std::chrono::duration<double>(clock::now() - s).count();
            t_all += t;
            worst = std::max(worst, t);
        }
    }
    const double n = double(state.iterations());
    state.counters["floor_us"] = t_floor / n * 1e6;
    state.counters["mean_rop_us"] = t_all / n / 256 * 1e6;
    state.counters["MeanRatio"] = t_all / 256 / t_floor;
    state.counters["WorstRatio"] = worst / (t_floor / n);
    SelectObject(Dst().dc, old);
    DeleteObject(b);
}
BENCHMARK(BM_AllRops_vs_xor_floor)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GenericRop_vs_naive_loop(benchmark::State& state) {
    const uint8_t rop = 0xB8;  // a table without a named shortcut
    HBRUSH b = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
    HBRUSH old = SelectObject(Dst().dc, b);
    const size_t rows = 64;  // the naive loop is slow: a band of the frame
    SideBySide(
        state, [&] { BitBlt(Dst().dc, 0, 0, kW, int(rows), Src().dc, 0, 0, DWORD(rop) << 16); },
        [&] { NaiveRop(rop, Scratch().data(), Src().Bits(), 0x336699, rows * kW); });
    SelectObject(Dst().dc, old);
    DeleteObject(b);
}
BENCHMARK(BM_GenericRop_vs_naive_loop);

// ---- Text ------------------------------------------------------------------------------------
// A screen of the system font: 64 lines of 160 characters (10,240 glyphs).
std::vector<std::string> ScreenText() {
    std::vector<std::string> lines(64);
    std::mt19937 rng(3);
    for (std::string& l : lines)
        for (int i = 0; i < 160; ++i)
            l += char(33 + rng() % 94);
    return lines;
}

void DrawScreen(HDC dc, const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        TextOut(dc, 0, int(i) * 16, lines[i].data(), int(lines[i].size()));
}

#ifdef KV_HAVE_PIXMAN
struct PixmanText {
    pixman_glyph_cache_t* cache = pixman_glyph_cache_create();
    std::vector<pixman_glyph_t> glyphs;
    pixman_image_t* dest = nullptr;
    pixman_image_t* solid = nullptr;
    pixman_image_t* bg = nullptr;

    // Glyph masks of the same font, rendered by GDI into a monochrome cell.
    explicit PixmanText(const std::vector<std::string>& lines) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP cell = CreateBitmap(16, 16, 1, 1, nullptr);
        HBITMAP old = SelectObject(dc, cell);
        pixman_glyph_cache_freeze(cache);
        for (int c = 33; c < 127; ++c) {
            PatBlt(dc, 0, 0, 16, 16, WHITENESS);
            const char ch = char(c);
            TextOut(dc, 0, 0, &ch, 1);
            const win16::Surface& s = *win16::GdiBitmapSurface(cell);
            pixman_image_t* a8 = pixman_image_create_bits(PIXMAN_a8, 16, 16, nullptr, 0);
            auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(a8));
            const int stride = pixman_image_get_stride(a8);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    bits[y * stride + x] = s.Row(y)[x] ? 0 : 0xFF;
            pixman_glyph_cache_insert(cache, reinterpret_cast<void*>(uintptr_t(c)), nullptr, 0, 0,
                                      a8);
            pixman_image_unref(a8);
        }
        SelectObject(dc, old);
        DeleteObject(cell);
        DeleteDC(dc);
        int widths[256];
        pixman_glyph_cache_thaw(cache);
        HDC screen = GetDC(nullptr);
        GetCharWidth(screen, 0, 255, widths);
        ReleaseDC(nullptr, screen);
        pixman_glyph_cache_freeze(cache);  // lookups are done frozen too
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = 0;
            for (unsigned char ch : lines[i]) {
                glyphs.push_back(
                    pixman_glyph_t{x, int(i * 16),
                                   pixman_glyph_cache_lookup(
                                       cache, reinterpret_cast<void*>(uintptr_t(ch)), nullptr)});
                x += widths[ch];
            }
        }
        pixman_glyph_cache_thaw(cache);
        dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, Scratch().data(), kW * 4);
        pixman_color_t black{0, 0, 0, 0xFFFF}, white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        solid = pixman_image_create_solid_fill(&black);
        bg = pixman_image_create_solid_fill(&white);
    }
    ~PixmanText() {
        pixman_image_unref(dest);
        pixman_image_unref(solid);
        pixman_image_unref(bg);
        pixman_glyph_cache_destroy(cache);
    }
    void Draw(bool opaque) {
        if (opaque)
            pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dest, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_composite_glyphs(PIXMAN_OP_OVER, solid, dest, PIXMAN_a8, 0, 0, 0, 0, 0, 0, kW, kH,
                                cache, int(glyphs.size()), glyphs.data());
    }
};

void BM_ScreenOfText_vs_pixman_glyphs(benchmark::State& state) {
    const bool opaque = state.range(0) != 0;
    static const std::vector<std::string> lines = ScreenText();
    static PixmanText peer(lines);
    SetBkMode(Dst().dc, opaque ? OPAQUE : TRANSPARENT);
    SideBySide(
        state, [&] { DrawScreen(Dst().dc, lines); }, [&] { peer.Draw(opaque); });
    SetBkMode(Dst().dc, OPAQUE);
}
BENCHMARK(BM_ScreenOfText_vs_pixman_glyphs)->Arg(1)->Arg(0);
#endif

void BM_ScreenOfText_vs_frame_write(benchmark::State& state) {
    static const std::vector<std::string> lines = ScreenText();
    SideBySide(
        state, [&] { DrawScreen(Dst().dc, lines); },
        [&] { std::memset(Scratch().data(), 0xFF, kPixels * 4); });
}
BENCHMARK(BM_ScreenOfText_vs_frame_write);

}  // namespace

BENCHMARK_MAIN();
