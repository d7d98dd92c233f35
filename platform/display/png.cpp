// PNG files of surfaces (libpng): 8-bit RGB out; most kinds in.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "win16/detail/display.h"

namespace win16 {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool PngWrite(const std::string& path, const Surface& surface, const Box* area) {
    Box b{0, 0, surface.width, surface.height};
    if (area)
        b = Intersect(*area, b);
    if (b.Empty())
        return false;
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(size_t(b.right - b.left) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is
    // created between here and the end of the writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, png_uint_32(b.right - b.left), png_uint_32(b.bottom - b.top), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = b.top; y < b.bottom; ++y) {
        const Pixel* src = surface.Row(y);
        for (int x = b.left; x < b.right; ++x) {
            const Pixel p = src[x];
            png_byte* d = &row[size_t(x - b.left) * 3];
            d[0] = png_byte(p >> 16);
            d[1] = png_byte(p >> 8);
            d[2] = png_byte(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool PngRead(const std::string& path, Surface* out) {
    if (!out)
        return false;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_byte> pixels;
    std::vector<png_bytep> rows;
    Surface result;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    // Everything to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 ||
        png_get_rowbytes(png, info) != size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pixels.resize(size_t(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = &pixels[size_t(y) * w * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!result.Reset(int(w), int(h), 32))
        return false;
    for (png_uint_32 y = 0; y < h; ++y)
        for (png_uint_32 x = 0; x < w; ++x) {
            const png_byte* p = &pixels[(size_t(y) * w + x) * 4];
            result.Row(int(y))[x] = Pixel(p[0]) << 16 | Pixel(p[1]) << 8 | Pixel(p[2]);
        }
    *out = std::move(result);
    return true;
}

}  // namespace win16
