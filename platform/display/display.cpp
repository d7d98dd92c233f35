// The headless screen: one surface in memory, pixel moves for scrolling,
// saved areas for CS_SAVEBITS, and snapshots (see win16/detail/display.h).
#include "win16/detail/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace win16 {
namespace {

constexpr int kMaxScreenSide = 16384;

struct Screen {
    Surface surface;
    bool ready = false;
    std::map<uint32_t, std::pair<Box, Surface>> saved;  // id -> area and its pixels
    uint32_t next_id = 1;
};

Screen& TheScreen() {
    static Screen s;
    return s;
}

// KVLB16_SCREEN_SIZE=WIDTHxHEIGHT, else the default.
void DefaultSize(int* w, int* h) {
    *w = kDefaultScreenWidth;
    *h = kDefaultScreenHeight;
    if (const char* v = std::getenv("KVLB16_SCREEN_SIZE")) {
        int a = 0, b = 0;
        if (std::sscanf(v, "%dx%d", &a, &b) == 2 && a >= 1 && b >= 1 && a <= kMaxScreenSide &&
            b <= kMaxScreenSide) {
            *w = a;
            *h = b;
        }
    }
}

void Fill(Surface& s, Pixel p) {
    std::fill(s.pixels.begin(), s.pixels.end(), p);
}

}  // namespace

Surface& DisplaySurface() {
    Screen& s = TheScreen();
    if (!s.ready) {
        int w, h;
        DefaultSize(&w, &h);
        s.surface.Reset(w, h, 32);
        Fill(s.surface, kPixelWhite);
        s.ready = true;
    }
    return s.surface;
}

int DisplayWidth() {
    return DisplaySurface().width;
}
int DisplayHeight() {
    return DisplaySurface().height;
}

bool DisplaySetSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide)
        return false;
    Screen& s = TheScreen();
    Surface fresh;
    if (!fresh.Reset(width, height, 32))
        return false;
    Fill(fresh, kPixelWhite);
    s.surface = std::move(fresh);
    s.ready = true;
    return true;
}

void DisplayScroll(const Box& source, int dx, int dy, const Region* clip) {
    Surface& s = DisplaySurface();
    const Box screen{0, 0, s.width, s.height};
    const Box src = Intersect(source, screen);
    Box dst{src.left + dx, src.top + dy, src.right + dx, src.bottom + dy};
    dst = Intersect(dst, screen);
    if (dst.Empty())
        return;
    Region area(dst);
    if (clip)
        area.Combine(area, *clip, RegionOp::And);
    if (area.IsEmpty())
        return;
    // Copy the source rows aside first: the destination boxes may overlap it
    // in any order.
    const Box from{dst.left - dx, dst.top - dy, dst.right - dx, dst.bottom - dy};
    const int w = from.right - from.left;
    std::vector<Pixel> copy(size_t(w) * size_t(from.bottom - from.top));
    for (int y = from.top; y < from.bottom; ++y)
        std::memcpy(&copy[size_t(y - from.top) * w], s.Row(y) + from.left,
                    size_t(w) * sizeof(Pixel));
    for (const Box& b : area.Boxes())
        for (int y = b.top; y < b.bottom; ++y)
            std::memcpy(s.Row(y) + b.left,
                        &copy[size_t(y - dy - from.top) * w + size_t(b.left - dx - from.left)],
                        size_t(b.right - b.left) * sizeof(Pixel));
}

uint32_t DisplaySaveBits(const Box& area) {
    Screen& sc = TheScreen();
    Surface& s = DisplaySurface();
    const Box b = Intersect(area, Box{0, 0, s.width, s.height});
    if (b.Empty())
        return 0;
    Surface copy;
    if (!copy.Reset(b.right - b.left, b.bottom - b.top, 32))
        return 0;
    for (int y = 0; y < copy.height; ++y)
        std::memcpy(copy.Row(y), s.Row(b.top + y) + b.left, size_t(copy.width) * sizeof(Pixel));
    const uint32_t id = sc.next_id++;
    if (sc.next_id == 0)
        sc.next_id = 1;
    sc.saved.emplace(id, std::make_pair(b, std::move(copy)));
    return id;
}

bool DisplayRestoreBits(uint32_t id, const Region* clip) {
    Screen& sc = TheScreen();
    auto it = sc.saved.find(id);
    if (it == sc.saved.end())
        return false;
    Surface& s = DisplaySurface();
    const Box b = it->second.first;
    const Surface& copy = it->second.second;
    Region area(Intersect(b, Box{0, 0, s.width, s.height}));
    if (clip)
        area.Combine(area, *clip, RegionOp::And);
    for (const Box& r : area.Boxes())
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(s.Row(y) + r.left, copy.Row(y - b.top) + (r.left - b.left),
                        size_t(r.right - r.left) * sizeof(Pixel));
    sc.saved.erase(it);
    return true;
}

void DisplayDiscardBits(uint32_t id) {
    TheScreen().saved.erase(id);
}

bool DisplaySnapshot(const std::string& path, const Box* area) {
    return PngWrite(path, DisplaySurface(), area);
}

}  // namespace win16
