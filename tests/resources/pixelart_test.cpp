// The text pixel-art converter: the files it writes for each depth and
// kind, read back with the platform's own DIB reader, and the sources it
// must refuse with their line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pixelart.h"
#include "win16/detail/resource.h"

namespace {

using kvimg::ImageKind;

// The top byte is cast before the shift because a byte of 0x80 or more, promoted to int, would not
// fit after << 24. Indexing is unchecked, so at + 3 must lie inside v.
uint32_t Le32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | static_cast<uint32_t>(v[at + 3]) << 24;
}

// A refusal is recorded but does not stop the caller, so one that indexes the returned bytes needs
// its own size check first.
std::vector<uint8_t> Convert(const std::string& src, ImageKind kind) {
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_TRUE(kvimg::Convert(src, "t.pix", kind, &file, &error)) << error;
    return file;
}

// The pixel value at (x, y from the top) of a bottom-up DIB.
uint32_t Pixel(const win16::DibView& d, int x, int y) {
    // Memory starts with the bottom row: with height 2, y 0 is the second stored row and y 1 the
    // first.
    const uint8_t* row = d.bits + d.stride * static_cast<size_t>(d.height - 1 - y);
    if (d.bit_count == 24)
        return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    // Packed pixels fill a byte from the high bits down. At 4 bits, x 1 gives bit 4, so byte 0
    // shifted by 0; x 2 gives bit 8, so byte 1 shifted by 4.
    size_t bit = static_cast<size_t>(x) * d.bit_count;
    return (row[bit / 8] >> (8 - d.bit_count - bit % 8)) & ((1u << d.bit_count) - 1);
}

TEST(PixelArt, BitmapsAtEveryDepth) {
    const std::string rows = "image\nab.\n.ba\nend\n";
    struct Case {
        const char* bits_line;
        uint16_t bits;
    };
    // Without a bits line the depth comes from the palette: three colours are too many for 1 bit,
    // and 4 is expected.
    const Case cases[] = {{"", 4}, {"bits 4\n", 4}, {"bits 8\n", 8}, {"bits 24\n", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        std::string src =
            "# three colours\npalette\n  a FF0000\n  b 00FF00  # green\n  . 0000FF\n" +
            std::string(c.bits_line) + rows;
        std::vector<uint8_t> file = Convert(src, ImageKind::Bitmap);
        ASSERT_GE(file.size(), 14u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le32(file, 2), file.size());
        win16::DibView d;
        // The reader takes a DIB without the 14-byte file header. The view's pointers lead into
        // file, which must outlive d.
        ASSERT_TRUE(win16::DibParse(file.data() + 14, file.size() - 14, &d));
        EXPECT_EQ(Le32(file, 10), 14 + static_cast<uint32_t>(d.bits - (file.data() + 14)))
            << "the file header points at the bits";
        EXPECT_EQ(d.width, 3);
        EXPECT_EQ(d.height, 2);
        EXPECT_EQ(d.bit_count, c.bits);
        EXPECT_EQ(d.bits_size, d.stride * 2) << "nothing after the rows";
        if (c.bits == 24) {
            EXPECT_EQ(Pixel(d, 0, 0), 0xFF0000u);  // stored B, G, R
            EXPECT_EQ(Pixel(d, 2, 1), 0xFF0000u);
            EXPECT_EQ(Pixel(d, 1, 0), 0x00FF00u);
        } else {
            // The table has 16 or 256 entries though the palette names three, and indices follow
            // palette order: a is 0, b is 1, '.' is 2.
            EXPECT_EQ(d.color_count, 1u << c.bits) << "a full colour table";
            EXPECT_EQ(Pixel(d, 0, 0), 0u);
            EXPECT_EQ(Pixel(d, 1, 0), 1u);
            EXPECT_EQ(Pixel(d, 2, 0), 2u);
            EXPECT_EQ(Pixel(d, 0, 1), 2u);
            EXPECT_EQ(d.colors[4 * 2], 0xFF) << "'.' is blue: B first";
        }
    }
    // Two colours fit in one bit.
    std::vector<uint8_t> mono =
        Convert("palette\nX 000000\n. FFFFFF\nimage\nX.X.X.X.X\nend\n", ImageKind::Bitmap);
    win16::DibView d;
    ASSERT_TRUE(win16::DibParse(mono.data() + 14, mono.size() - 14, &d));
    // X is 0 and '.' is 1, so the first eight pixels read 01010101, or 0x55. The ninth opens a
    // second byte, and the 9 bits are padded to a row of 4 bytes.
    EXPECT_EQ(d.bit_count, 1);
    EXPECT_EQ(d.stride, 4u);
    EXPECT_EQ(d.bits[0], 0x55);
    EXPECT_EQ(d.bits[1], 0x00) << "the ninth pixel";
}

// The first image has no bits line and gets 1 bit: red plus the black that stands under
// transparent pixels make two entries. The bits line between the images sets the depth of the
// second.
TEST(PixelArt, IconDirectoryAndMasks) {
    std::vector<uint8_t> file =
        Convert("palette\n R FF0000\n _ transparent\nimage\nR_\n_R\nend\nbits 8\nimage\nR\nend\n",
                ImageKind::Icon);
    ASSERT_GE(file.size(), 6u + 32);
    EXPECT_EQ(file[2], 1) << "type 1: icon";
    EXPECT_EQ(file[4], 2) << "two images";
    const uint8_t* e = file.data() + 6;
    EXPECT_EQ(e[0], 2);
    EXPECT_EQ(e[1], 2);
    EXPECT_EQ(e[2], 2) << "colour count of a 1-bit image";
    EXPECT_EQ(e[6], 1) << "bit count";
    // An entry keeps the image's size at its byte 8 and the file offset at its byte 12.
    uint32_t size = Le32(file, 6 + 8), offset = Le32(file, 6 + 12);
    ASSERT_LE(offset + size, file.size());
    win16::IconImage img;
    ASSERT_TRUE(win16::IconImageParse(file.data() + offset, size, false, &img));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 2);
    // Mask rows are stored bottom-up too. "_R" sets the leftmost bit, 0x80; the row above it,
    // "R_", sets the next one, 0x40.
    EXPECT_EQ(img.and_bits[0], 0x80) << "bottom row \"_R\": the first pixel shows the screen";
    EXPECT_EQ(img.and_bits[img.and_stride], 0x40);
    // Where the AND bit is 1 the screen is kept and then XORed with this colour, so the colour
    // must be black to leave the screen unchanged. Red is entry 0, which makes the row 10 in
    // binary.
    EXPECT_EQ(img.xor_bits[0], 0x80) << "the transparent pixel takes the black entry (1)";
    EXPECT_EQ(img.colors[4] | img.colors[5] | img.colors[6], 0) << "entry 1 is black";
    EXPECT_EQ(file[6 + 16 + 6], 8) << "the second image is 8 bits";
}

TEST(PixelArt, CursorIsMonochromeWithHotSpot) {
    std::vector<uint8_t> file = Convert(
        "palette\n X 000000\n . FFFFFF\n _ transparent\nhotspot 1 0\nimage\n_X_\n_._\nend\n",
        ImageKind::Cursor);
    EXPECT_EQ(file[2], 2) << "type 2: cursor";
    // In a cursor entry the words at bytes 4 and 6 hold the hot spot, where an icon entry has
    // planes and bit count.
    const uint8_t* e = file.data() + 6;
    EXPECT_EQ(e[4], 1) << "hot spot x";
    EXPECT_EQ(e[6], 0) << "hot spot y";
    win16::IconImage img;
    ASSERT_TRUE(win16::IconImageParse(file.data() + Le32(file, 18), Le32(file, 14), false, &img));
    EXPECT_EQ(img.bit_count, 1);
    EXPECT_EQ(img.colors[4], 0xFF) << "index 1 is white";
    // The outer pixels take 0 here and 1 in the AND mask: 010 gives 0x40, and 101 gives 0xA0.
    EXPECT_EQ(img.xor_bits[0], 0x40) << "bottom row \"_._\": white in the middle";
    EXPECT_EQ(img.and_bits[0], 0xA0);
}

TEST(PixelArt, RefusedSourcesNameTheLine) {
    struct Case {
        const char* source;
        ImageKind kind;
        const char* expected;
    };
    const Case cases[] = {
        {"palette\nX 000000\nimage\nXX\nX\nend\n", ImageKind::Bitmap,
         "t.pix:5: error: row is 1 pixels wide, the first is 2"},
        {"palette\nX 000000\nimage\nXq\nend\n", ImageKind::Bitmap,
         "t.pix:4: error: 'q' at column 2 is not in the palette"},
        {"palette\nX 000000\nimage\nX\n", ImageKind::Bitmap,
         "t.pix:3: error: the image started here has no \"end\""},
        {"palette\nX 00000\n", ImageKind::Bitmap,
         "t.pix:2: error: a colour is RRGGBB in hexadecimal, transparent or inverse"},
        {"palette\nX 000000\nX FFFFFF\n", ImageKind::Bitmap,
         "t.pix:3: error: 'X' is already in the palette"},
        {"palette\nX 000000\n_ transparent\nimage\nX_\nend\n", ImageKind::Bitmap,
         "t.pix:4: error: bitmaps have no mask: give every palette character a colour"},
        {"palette\nX FF0000\nimage\nX\nend\n", ImageKind::Cursor,
         "t.pix:3: error: cursors are black and white only"},
        {"palette\nX 000000\nbits 4\nimage\nX\nend\n", ImageKind::Cursor,
         "t.pix:4: error: 4 bits per pixel is not possible for a cursor (1)"},
        {"palette\nX 000000\nbits 24\nimage\nX\nend\n", ImageKind::Icon,
         "t.pix:4: error: 24 bits per pixel is not possible for an icon (1, 4 or 8)"},
        {"palette\na 000001\nb 000002\nc 000003\nbits 1\nimage\nabc\nend\n", ImageKind::Bitmap,
         "t.pix:6: error: 3 colours do not fit in 1 bits per pixel"},
        {"palette\nX 000000\nhotspot 5 0\nimage\nX\nend\n", ImageKind::Cursor,
         "t.pix:4: error: the hot spot lies outside the cursor"},
        {"palette\nX 000000\nimage\nX\nend\nimage\nX\nend\n", ImageKind::Bitmap,
         "t.pix:6: error: a bitmap holds exactly one image"},
        {"image\nX\nend\n", ImageKind::Bitmap,
         "t.pix:1: error: an image needs a palette before it"},
        {"palette\nX 000000\nimage\nend\n", ImageKind::Bitmap,
         "t.pix:4: error: the image has no rows"},
        {"palette\nX 000000\nimage\n\nend\n", ImageKind::Bitmap,
         "t.pix:4: error: empty row in an image"},
        {"# nothing\n", ImageKind::Icon, "t.pix:1: error: no image"},
        {"colours\n", ImageKind::Icon, "t.pix:1: error: unknown line 'colours'"},
        {"bits many\n", ImageKind::Icon,
         "t.pix:1: error: expected a number for bits, found 'many'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(kvimg::Convert(c.source, "t.pix", c.kind, &file, &error));
        EXPECT_EQ(error.substr(0, std::strlen(c.expected)), c.expected) << error;
    }
    std::string wide = "palette\nX 000000\nimage\n" + std::string(257, 'X') + "\nend\n";
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(kvimg::Convert(wide, "t.pix", ImageKind::Icon, &file, &error));
    EXPECT_EQ(error, "t.pix:3: error: icons are at most 256 pixels a side");
}

TEST(PixelArt, KindFromExtension) {
    ImageKind k;
    EXPECT_TRUE(kvimg::KindFromFileName("dir/a.BMP", &k));
    EXPECT_EQ(k, ImageKind::Bitmap);
    EXPECT_TRUE(kvimg::KindFromFileName("x.cur", &k));
    EXPECT_EQ(k, ImageKind::Cursor);
    EXPECT_FALSE(kvimg::KindFromFileName("x.png", &k));
    EXPECT_FALSE(kvimg::KindFromFileName("noext", &k));
}

}  // namespace
