// kv_x11probe: screenshots of an X window read back through the platform's
// PNG code, and the comparisons the gallery's end-to-end test makes.
//
//   kv_x11probe shot WINDOW OUT.png   the window's pixels ($DISPLAY) as a PNG
//   kv_x11probe same A.png B.png      exit 0 when the images are equal, else
//                                     1 with the first difference and the count
//   kv_x11probe count A.png RRGGBB    how many pixels have that colour
//   kv_x11probe pixel A.png X Y       the colour of one pixel, RRGGBB
//
// Exit status 2: bad arguments or an image that cannot be read or written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win16/detail/display.h"
#include "win16/detail/gdi_surface.h"

// After the platform's headers: Xlib's macros would rewrite their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kBadArguments = 2;

int Shot(const char* window_text, const char* out) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "kv_x11probe: no X display\n");
        return kBadArguments;
    }
    const Window w = static_cast<Window>(std::strtoul(window_text, nullptr, 0));
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) {
        std::fprintf(stderr, "kv_x11probe: no window %s\n", window_text);
        return kBadArguments;
    }
    XImage* img = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!img || img->red_mask != 0xFF0000 || img->green_mask != 0xFF00 || img->blue_mask != 0xFF) {
        std::fprintf(stderr, "kv_x11probe: the window's pixels are not 8-bit RGB\n");
        return kBadArguments;
    }
    win16::Surface s;
    s.Reset(a.width, a.height, 32);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            s.Row(y)[x] = static_cast<win16::Pixel>(XGetPixel(img, x, y) & 0xFFFFFF);
    XDestroyImage(img);
    XCloseDisplay(dpy);
    if (!win16::PngWrite(out, s)) {
        std::fprintf(stderr, "kv_x11probe: cannot write %s\n", out);
        return kBadArguments;
    }
    return 0;
}

bool Read(const char* path, win16::Surface* s) {
    if (win16::PngRead(path, s))
        return true;
    std::fprintf(stderr, "kv_x11probe: cannot read %s\n", path);
    return false;
}

int Same(const char* a_path, const char* b_path) {
    win16::Surface a, b;
    if (!Read(a_path, &a) || !Read(b_path, &b))
        return kBadArguments;
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    long differing = 0;
    int fx = -1, fy = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.Row(y)[x] != b.Row(y)[x]) {
                if (differing++ == 0) {
                    fx = x;
                    fy = y;
                }
            }
        }
    }
    if (differing == 0)
        return 0;
    std::printf("%ld pixels differ, the first at %d,%d: %06X and %06X\n", differing, fx, fy,
                a.Row(fy)[fx], b.Row(fy)[fx]);
    return 1;
}

int Count(const char* path, const char* colour) {
    win16::Surface s;
    if (!Read(path, &s))
        return kBadArguments;
    const win16::Pixel want = static_cast<win16::Pixel>(std::strtoul(colour, nullptr, 16));
    long n = 0;
    for (win16::Pixel p : s.pixels)
        n += p == want;
    std::printf("%ld\n", n);
    return 0;
}

int PixelAt(const char* path, const char* xs, const char* ys) {
    win16::Surface s;
    if (!Read(path, &s))
        return kBadArguments;
    const int x = std::atoi(xs), y = std::atoi(ys);
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) {
        std::fprintf(stderr, "kv_x11probe: %d,%d is outside the image\n", x, y);
        return kBadArguments;
    }
    std::printf("%06X\n", s.Row(y)[x]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "shot" && argc == 4)
        return Shot(argv[2], argv[3]);
    if (cmd == "same" && argc == 4)
        return Same(argv[2], argv[3]);
    if (cmd == "count" && argc == 4)
        return Count(argv[2], argv[3]);
    if (cmd == "pixel" && argc == 5)
        return PixelAt(argv[2], argv[3], argv[4]);
    std::fprintf(stderr,
                 "usage: kv_x11probe shot WINDOW OUT.png | same A.png B.png | count A.png RRGGBB"
                 " | pixel A.png X Y\n");
    return kBadArguments;
}
