// Fonts: the font mapper and the glyph cache over FreeType.
//
// A LOGFONT maps to one of three DejaVu families (sans, sans mono, serif)
// in regular or bold, at a pixel size; italics are the regular or bold
// outline sheared by a fixed matrix (only the fonts of Debian's
// fonts-dejavu-core package are used, so rendering does not depend on
// which extra packages a machine has). Glyphs are hinted for monochrome
// output (FT_LOAD_TARGET_MONO, TrueType interpreter version 40) and
// rendered as 1-bit bitmaps, all 256 characters of the code page when the
// instance is first made; an instance lives for the rest of the session
// and is shared by every HFONT that maps to it.
//
// Missing font files do not fail font creation: such an instance has the
// requested metrics and draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace win16::gdi {

enum class StockFontId : uint8_t {
    System,
    DeviceDefault,
    AnsiVar,
    AnsiFixed,
    SystemFixed,
    OemFixed
};

struct Glyph {
    int16_t left = 0;           // first bitmap column, relative to the pen position
    int16_t top = 0;            // first bitmap row, rows above the baseline (positive = up)
    int16_t width = 0;          // bitmap columns
    int16_t height = 0;         // bitmap rows
    int16_t advance = 0;        // pen movement, pixels
    uint16_t pitch = 0;         // bytes per bitmap row
    std::vector<uint8_t> bits;  // 1 bit per pixel, most significant bit leftmost
};

struct FontInstance {
    std::string face_name;   // what GetTextFace reports
    TEXTMETRIC tm{};         // metrics, pixels
    int underline_pos = 0;   // rows below the baseline of the underline's top row
    int underline_size = 1;  // underline and strike-out thickness, rows
    int strikeout_pos = 0;   // rows above the baseline of the strike-out's top row
    bool underline = false;
    bool strikeout = false;
    std::array<Glyph, 256> glyphs;  // by code page byte

    int Advance(unsigned char c) const { return glyphs[c].advance; }
};

// The stock font's instance; fills *log with the LOGFONT GetObject reports.
const FontInstance* StockFontInstance(StockFontId id, LOGFONT* log);
// The instance a LOGFONT maps to; never null.
const FontInstance* MapFont(const LOGFONT& lf);

}  // namespace win16::gdi
