// The font mapper and glyph cache (see font.h).
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

#include "win16/detail/codepage.h"

namespace win16::gdi {
namespace {

enum class Family : uint8_t { Sans, Mono, Serif };

struct FaceFile {
    Family family;
    bool bold;
    const char* file;  // in the font directory
    const char* name;  // what GetTextFace reports
};
constexpr FaceFile kFaces[] = {
    {Family::Sans, false, "DejaVuSans.ttf", "DejaVu Sans"},
    {Family::Sans, true, "DejaVuSans-Bold.ttf", "DejaVu Sans"},
    {Family::Mono, false, "DejaVuSansMono.ttf", "DejaVu Sans Mono"},
    {Family::Mono, true, "DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono"},
    {Family::Serif, false, "DejaVuSerif.ttf", "DejaVu Serif"},
    {Family::Serif, true, "DejaVuSerif-Bold.ttf", "DejaVu Serif"},
};
constexpr int kFaceCount = int(std::size(kFaces));
static_assert(kFaceCount == 6);

// Windows face names and the family each maps to.
struct FaceAlias {
    const char* name;
    Family family;
};
constexpr FaceAlias kAliases[] = {
    {"System", Family::Sans},
    {"MS Sans Serif", Family::Sans},
    {"Helv", Family::Sans},
    {"Helvetica", Family::Sans},
    {"Arial", Family::Sans},
    {"MS Shell Dlg", Family::Sans},
    {"Small Fonts", Family::Sans},
    {"DejaVu Sans", Family::Sans},
    {"Courier", Family::Mono},
    {"Courier New", Family::Mono},
    {"Fixedsys", Family::Mono},
    {"Terminal", Family::Mono},
    {"DejaVu Sans Mono", Family::Mono},
    {"Tms Rmn", Family::Serif},
    {"Times New Roman", Family::Serif},
    {"Times", Family::Serif},
    {"MS Serif", Family::Serif},
    {"DejaVu Serif", Family::Serif},
};

// The stock fonts are plain LOGFONTs run through the mapper, so that
// CreateFontIndirect of what GetObject reports gives the same font.
struct StockFontSpec {
    StockFontId id;
    int16_t height;  // cell height
    BYTE charset;
    BYTE pitch_family;
    const char* face;
};
constexpr StockFontSpec kStockFonts[] = {
    {StockFontId::System, 16, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
    {StockFontId::DeviceDefault, 16, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
    {StockFontId::AnsiVar, 13, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "Helv"},
    {StockFontId::AnsiFixed, 13, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"},
    {StockFontId::SystemFixed, 15, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys"},
    {StockFontId::OemFixed, 15, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"},
};
static_assert(std::size(kStockFonts) == 6);

// The em size of a LOGFONT with lfHeight 0: that of the system font.
constexpr int kDefaultPixelsPerEm = 14;
constexpr int kMaxPixelsPerEm = 400;
// Synthesised italics: x += 0.22 y.
constexpr FT_Fixed kItalicShear = 0x3852;

// Code page 437, the OEM character set, upper half.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
static_assert(std::size(kCp437High) == 128);

struct FontLibrary {
    FT_Library lib = nullptr;
    std::array<FT_Face, kFaceCount> faces{};
    std::array<bool, kFaceCount> tried{};
    std::string dir;
};

FontLibrary& Library() {
    static FontLibrary fl = [] {
        FontLibrary l;
        const char* dir = std::getenv("KVLB16_FONT_DIR");
        l.dir = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
        if (FT_Init_FreeType(&l.lib) != 0) {
            l.lib = nullptr;
            return l;
        }
        // Pin the hinting engine so glyphs do not change with the library's
        // compiled-in default.
        FT_UInt version = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(l.lib, "truetype", "interpreter-version", &version);
        return l;
    }();
    return fl;
}

FT_Face Face(int index) {
    FontLibrary& l = Library();
    if (!l.lib)
        return nullptr;
    if (!l.tried[index]) {
        l.tried[index] = true;
        const std::string path = l.dir + "/" + kFaces[index].file;
        if (FT_New_Face(l.lib, path.c_str(), 0, &l.faces[index]) != 0)
            l.faces[index] = nullptr;
    }
    return l.faces[index];
}

// Ascent and descent in font units: the OS/2 Windows metrics, which are
// what Windows measures TrueType cells with.
void CellUnits(FT_Face f, int* asc, int* desc, int* upem) {
    *upem = f ? f->units_per_EM : 2048;
    *asc = f ? f->ascender : 1901;
    *desc = f ? -f->descender : 483;
    if (f) {
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            os2 && os2->usWinAscent + os2->usWinDescent > 0) {
            *asc = os2->usWinAscent;
            *desc = os2->usWinDescent;
        }
    }
    if (*upem <= 0)
        *upem = 2048;
}

int RoundDiv(long num, long den) {
    return int((2 * num + den) / (2 * den));
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (CharToLower(static_cast<unsigned char>(a[i])) !=
            CharToLower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

Family MapFamily(const LOGFONT& lf) {
    const size_t len = strnlen(lf.lfFaceName, LF_FACESIZE);
    const std::string_view face(lf.lfFaceName, len);
    // A request for fixed pitch wins over the face name.
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return Family::Mono;
    for (const FaceAlias& a : kAliases)
        if (SameName(face, a.name))
            return a.family;
    switch (lf.lfPitchAndFamily & 0xF0) {
        case FF_MODERN:
            return Family::Mono;
        case FF_ROMAN:
            return Family::Serif;
        default:
            return Family::Sans;
    }
}

struct Key {
    int face;
    int ppem_x, ppem_y;
    bool italic, underline, strikeout, oem;
    auto operator<=>(const Key&) const = default;
};

char32_t CharToUnicode(unsigned char c, bool oem) {
    if (oem)
        return c < 0x80 ? char32_t(c) : char32_t(kCp437High[c - 0x80]);
    return Cp1252ToUnicode(c);
}

void RenderGlyphs(FT_Face f, const Key& k, FontInstance& fi) {
    FT_Size size = nullptr;
    if (!f || FT_New_Size(f, &size) != 0) {
        for (Glyph& g : fi.glyphs)
            g.advance = int16_t(std::max(1, k.ppem_x / 2));
        return;
    }
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(f, FT_UInt(k.ppem_x), FT_UInt(k.ppem_y));
    FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
    FT_Set_Transform(f, k.italic ? &shear : nullptr, nullptr);
    for (int c = 0; c < 256; ++c) {
        Glyph& g = fi.glyphs[c];
        const FT_UInt index = FT_Get_Char_Index(f, FT_ULong(CharToUnicode(uint8_t(c), k.oem)));
        if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_MONO) != 0)
            continue;
        FT_GlyphSlot slot = f->glyph;
        g.advance = int16_t((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            continue;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.width == 0 || bm.rows == 0)
            continue;
        g.left = int16_t(slot->bitmap_left);
        g.top = int16_t(slot->bitmap_top);
        g.width = int16_t(bm.width);
        g.height = int16_t(bm.rows);
        g.pitch = uint16_t((bm.width + 7) / 8);
        g.bits.assign(size_t(g.pitch) * bm.rows, 0);
        for (unsigned r = 0; r < bm.rows; ++r) {
            const uint8_t* src = bm.buffer + (bm.pitch >= 0 ? long(r) * bm.pitch
                                                            : long(bm.rows - 1 - r) * -bm.pitch);
            std::memcpy(&g.bits[size_t(r) * g.pitch], src, g.pitch);
        }
    }
    FT_Set_Transform(f, nullptr, nullptr);
    FT_Done_Size(size);
}

std::unique_ptr<FontInstance> Build(const Key& k) {
    auto fi = std::make_unique<FontInstance>();
    FT_Face f = Face(k.face);
    int asc_u, desc_u, upem;
    CellUnits(f, &asc_u, &desc_u, &upem);
    fi->face_name = kFaces[k.face].name;
    RenderGlyphs(f, k, *fi);

    TEXTMETRIC& tm = fi->tm;
    tm.tmHeight = int16_t(RoundDiv(long(k.ppem_y) * (asc_u + desc_u), upem));
    tm.tmAscent = int16_t(RoundDiv(long(k.ppem_y) * asc_u, upem));
    tm.tmDescent = int16_t(tm.tmHeight - tm.tmAscent);
    tm.tmInternalLeading = int16_t(std::max(0, tm.tmHeight - k.ppem_y));
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = fi->glyphs['x'].advance;
    int max_w = 0;
    for (int c = 0x20; c < 256; ++c)
        max_w = std::max<int>(max_w, fi->glyphs[c].advance);
    tm.tmMaxCharWidth = int16_t(max_w);
    tm.tmWeight = kFaces[k.face].bold ? FW_BOLD : FW_NORMAL;
    tm.tmItalic = k.italic;
    tm.tmUnderlined = k.underline;
    tm.tmStruckOut = k.strikeout;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    const Family fam = kFaces[k.face].family;
    tm.tmPitchAndFamily =
        BYTE((fam == Family::Mono ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
             (fam == Family::Mono    ? FF_MODERN
              : fam == Family::Serif ? FF_ROMAN
                                     : FF_SWISS));
    tm.tmCharSet = k.oem ? OEM_CHARSET : ANSI_CHARSET;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;

    fi->underline = k.underline;
    fi->strikeout = k.strikeout;
    const long ul_pos = f ? -f->underline_position : upem / 10;
    const long ul_size = f ? f->underline_thickness : upem / 14;
    fi->underline_size = std::max(1, RoundDiv(ul_size * k.ppem_y, upem));
    fi->underline_pos = std::clamp(RoundDiv(ul_pos * k.ppem_y, upem) - fi->underline_size / 2, 1,
                                   std::max(1, int(tm.tmDescent) - fi->underline_size));
    long strike_u = upem / 4;
    if (f) {
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            os2 && os2->yStrikeoutPosition > 0)
            strike_u = os2->yStrikeoutPosition;
    }
    fi->strikeout_pos = std::max(1, RoundDiv(strike_u * k.ppem_y, upem));
    fi->underline_pos = std::max(fi->underline_pos, 1);
    return fi;
}

// The unhinted advance of 'x' in font units, to turn lfWidth into a
// horizontal scale (hinted advances round too coarsely at small sizes).
long XAdvanceUnits(int face, int upem) {
    FT_Face f = Face(face);
    if (f && FT_Load_Char(f, 'x', FT_LOAD_NO_SCALE) == 0 && f->glyph->advance.x > 0)
        return f->glyph->advance.x;
    return upem / 2;
}

}  // namespace

const FontInstance* MapFont(const LOGFONT& lf) {
    static std::map<Key, std::unique_ptr<FontInstance>> cache;
    const Family fam = MapFamily(lf);
    const bool bold = lf.lfWeight >= 600;
    const int face = int(fam) * 2 + (bold ? 1 : 0);
    int asc_u, desc_u, upem;
    CellUnits(Face(face), &asc_u, &desc_u, &upem);
    int ppem;
    if (lf.lfHeight == 0)
        ppem = kDefaultPixelsPerEm;
    else if (lf.lfHeight < 0)
        ppem = -lf.lfHeight;
    else
        ppem = RoundDiv(long(lf.lfHeight) * upem, asc_u + desc_u);
    ppem = std::clamp(ppem, 1, kMaxPixelsPerEm);
    int ppem_x = ppem;
    if (lf.lfWidth > 0)
        ppem_x = std::clamp(RoundDiv(long(lf.lfWidth) * upem, XAdvanceUnits(face, upem)), 1,
                            kMaxPixelsPerEm);
    const Key k{face,
                ppem_x,
                ppem,
                lf.lfItalic != 0,
                lf.lfUnderline != 0,
                lf.lfStrikeOut != 0,
                lf.lfCharSet == OEM_CHARSET};
    auto it = cache.find(k);
    if (it == cache.end())
        it = cache.emplace(k, Build(k)).first;
    return it->second.get();
}

const FontInstance* StockFontInstance(StockFontId id, LOGFONT* log) {
    const StockFontSpec* spec = &kStockFonts[0];
    for (const StockFontSpec& s : kStockFonts)
        if (s.id == id)
            spec = &s;
    LOGFONT lf{};
    lf.lfHeight = spec->height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = spec->charset;
    lf.lfPitchAndFamily = spec->pitch_family;
    std::strncpy(lf.lfFaceName, spec->face, LF_FACESIZE - 1);
    // lfWidth stays 0 (the face's own proportions), so that the LOGFONT
    // recreates exactly this font.
    if (log)
        *log = lf;
    return MapFont(lf);
}

}  // namespace win16::gdi
