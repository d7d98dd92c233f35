// Fonts and single-line text: CreateFont, metrics, extents, TextOut,
// ExtTextOut, and the glyph drawing they share with DrawText. Built with
// -O3: glyph rows are merged eight pixels at a time through a table that
// turns one bitmap byte into eight pixel masks.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "raster.h"
#include "text.h"

using win16::Box;
using win16::HandleKind;
using win16::Pixel;
using win16::Region;
using win16::Surface;
using namespace win16::gdi;

namespace {

// Four pixels as one vector (SSE2 on x86-64, whatever the target has
// elsewhere); GCC does not find this merge on its own.
typedef Pixel Pixel4 __attribute__((vector_size(16)));

struct MaskTable {
    // For each byte, eight pixel masks (~0 where the bit is set), as two vectors.
    alignas(16) std::array<std::array<Pixel4, 2>, 256> m;
    MaskTable() {
        for (int b = 0; b < 256; ++b)
            for (int j = 0; j < 8; ++j)
                m[size_t(b)][size_t(j / 4)][j % 4] = (b >> (7 - j)) & 1 ? ~Pixel(0) : 0;
    }
};
const MaskTable kMasks;

// One glyph whose box, widened to whole bytes of its bitmap, lies inside
// the surface and the clip: every bitmap byte becomes one eight-pixel
// merge (the padding bits are 0, so those pixels are written back as they
// were).
void GlyphFast(Surface& s, const Glyph& g, int gx, int gy, Pixel color) {
    const Pixel4 c = {color, color, color, color};
    const uint8_t* bits = g.bits.data();
    for (int r = 0; r < g.height; ++r, bits += g.pitch) {
        Pixel* d = s.Row(gy + r) + gx;
        for (int k = 0; k < g.pitch; ++k, d += 8) {
            const uint8_t b = bits[k];
            if (!b)
                continue;
            const auto& m = kMasks.m[b];
            Pixel4 lo, hi;
            std::memcpy(&lo, d, sizeof lo);
            std::memcpy(&hi, d + 4, sizeof hi);
            lo = (c & m[0]) | (lo & ~m[0]);
            hi = (c & m[1]) | (hi & ~m[1]);
            std::memcpy(d, &lo, sizeof lo);
            std::memcpy(d + 4, &hi, sizeof hi);
        }
    }
}

void GlyphClipped(Surface& s, const Region& clip, const Glyph& g, int gx, int gy, Pixel color) {
    for (int r = 0; r < g.height; ++r) {
        const int y = gy + r;
        if (y < 0 || y >= s.height)
            continue;
        const uint8_t* bits = &g.bits[size_t(r) * g.pitch];
        Pixel* row = s.Row(y);
        clip.ForEachSpan(y, std::max(gx, 0), std::min(gx + int(g.width), s.width),
                         [&](int a, int b) {
                             for (int x = a; x < b; ++x) {
                                 const int c = x - gx;
                                 if ((bits[c >> 3] >> (7 - (c & 7))) & 1)
                                     row[x] = color;
                             }
                         });
    }
}

}  // namespace

namespace win16::gdi {

const FontInstance& DcFont(Dc& dc) {
    if (dc.st.font && dc.st.font->instance)
        return *dc.st.font->instance;
    return *static_cast<FontObject*>(Stock(SYSTEM_FONT))->instance;
}

int LayoutRun(Dc& dc, const FontInstance& font, const unsigned char* s, int n, const TabStops* tabs,
              int x, std::vector<int>* pen_x) {
    pen_x->resize(size_t(std::max(n, 0)));
    int breaks_left = dc.st.break_count;
    const int per_break = dc.st.break_count ? dc.st.break_extra / dc.st.break_count : 0;
    int remainder = dc.st.break_count ? dc.st.break_extra % dc.st.break_count : 0;
    for (int i = 0; i < n; ++i) {
        (*pen_x)[size_t(i)] = x;
        const unsigned char c = s[i];
        if (tabs && c == '\t') {
            const int rel = x - tabs->origin;
            int next;
            if (tabs->count <= 1) {
                const int step = tabs->count == 1 && tabs->stops[0] > 0
                                     ? tabs->stops[0]
                                     : std::max(1, tabs->default_width);
                next = (rel / step + 1) * step;
            } else {
                next = -1;
                for (int k = 0; k < tabs->count; ++k)
                    if (tabs->stops[k] > rel) {
                        next = tabs->stops[k];
                        break;
                    }
                if (next < 0)
                    next = rel + font.Advance(' ');
            }
            x = tabs->origin + next;
            continue;
        }
        x += font.Advance(c) + dc.st.char_extra;
        if (c == font.tm.tmBreakChar && breaks_left > 0) {
            x += per_break + (remainder > 0 ? 1 : 0);
            if (remainder > 0)
                --remainder;
            --breaks_left;
        }
    }
    return x;
}

void DrawRun(Dc& dc, const FontInstance& font, const unsigned char* s, int n, const int* pen_x,
             int start_x, int end_x, int baseline, bool opaque, const Box* limit, int mnemonic,
             bool tabs_expanded) {
    Surface& surf = dc.Target();
    Region limited;
    const Region* clip = &dc.Clip();
    if (limit) {
        limited.Combine(*clip, Region(*limit), win16::RegionOp::And);
        clip = &limited;
    }
    if (clip->IsEmpty())
        return;
    const TEXTMETRIC& tm = font.tm;
    const int top = baseline - tm.tmAscent;
    if (opaque) {
        FillBox(surf, *clip,
                Box{std::min(start_x, end_x), top, std::max(start_x, end_x), top + tm.tmHeight},
                SolidPaint(dc.ToPixel(dc.st.bk_color)), 0xF0);
    }
    const Pixel color = dc.ToPixel(dc.st.text_color);
    // Glyphs that fit inside one clip box need no per-pixel test.
    const Box bounds = clip->Bounds();
    const bool simple = clip->Boxes().size() == 1;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        if (tabs_expanded && c == '\t')
            continue;
        const Glyph& g = font.glyphs[c];
        if (g.bits.empty())
            continue;
        const int gx = pen_x[i] + g.left, gy = baseline - g.top;
        if (simple && gx >= bounds.left && gy >= bounds.top && gx + 8 * g.pitch <= bounds.right &&
            gy + g.height <= bounds.bottom)
            GlyphFast(surf, g, gx, gy, color);
        else if (Intersect(Box{gx, gy, gx + g.width, gy + g.height}, bounds) != Box{})
            GlyphClipped(surf, *clip, g, gx, gy, color);
    }
    const Paint ink = SolidPaint(color);
    const int x0 = std::min(start_x, end_x), x1 = std::max(start_x, end_x);
    if (font.underline)
        FillBox(surf, *clip,
                Box{x0, baseline + font.underline_pos, x1,
                    baseline + font.underline_pos + font.underline_size},
                ink, 0xF0);
    if (font.strikeout)
        FillBox(surf, *clip,
                Box{x0, baseline - font.strikeout_pos, x1,
                    baseline - font.strikeout_pos + font.underline_size},
                ink, 0xF0);
    if (mnemonic >= 0 && mnemonic < n) {
        const int a = pen_x[mnemonic], b = a + font.Advance(s[mnemonic]);
        FillBox(surf, *clip,
                Box{a, baseline + font.underline_pos, b,
                    baseline + font.underline_pos + font.underline_size},
                ink, 0xF0);
    }
}

}  // namespace win16::gdi

// ---- Fonts ------------------------------------------------------------------------------------
HFONT CreateFontIndirect(const LOGFONT* lplf) {
    if (!lplf)
        return nullptr;
    auto f = std::make_unique<FontObject>();
    f->log = *lplf;
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    f->instance = MapFont(f->log);
    return Register<HFONT>(std::move(f), HandleKind::Font);
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                 DWORD fdwItalic, DWORD fdwUnderline, DWORD fdwStrikeOut, DWORD fdwCharSet,
                 DWORD fdwOutputPrecision, DWORD fdwClipPrecision, DWORD fdwQuality,
                 DWORD fdwPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT lf{};
    lf.lfHeight = int16_t(nHeight);
    lf.lfWidth = int16_t(nWidth);
    lf.lfEscapement = int16_t(nEscapement);
    lf.lfOrientation = int16_t(nOrientation);
    lf.lfWeight = int16_t(fnWeight);
    lf.lfItalic = BYTE(fdwItalic);
    lf.lfUnderline = BYTE(fdwUnderline);
    lf.lfStrikeOut = BYTE(fdwStrikeOut);
    lf.lfCharSet = BYTE(fdwCharSet);
    lf.lfOutPrecision = BYTE(fdwOutputPrecision);
    lf.lfClipPrecision = BYTE(fdwClipPrecision);
    lf.lfQuality = BYTE(fdwQuality);
    lf.lfPitchAndFamily = BYTE(fdwPitchAndFamily);
    if (lpszFace)
        std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || !lptm)
        return FALSE;
    *lptm = DcFont(*dc).tm;
    return TRUE;
}

int GetTextFace(HDC hdc, int cbBuffer, LPSTR lpszFace) {
    Dc* dc = GetDcObject(hdc);
    if (!dc)
        return 0;
    const std::string& name = DcFont(*dc).face_name;
    if (!lpszFace || cbBuffer <= 0)
        return int(name.size());
    const size_t n = std::min(name.size(), size_t(cbBuffer - 1));
    std::memcpy(lpszFace, name.data(), n);
    lpszFace[n] = '\0';
    return int(n);
}

BOOL GetCharWidth(HDC hdc, UINT iFirstChar, UINT iLastChar, LPINT lpBuffer) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || !lpBuffer || iFirstChar > iLastChar || iLastChar > 255)
        return FALSE;
    const FontInstance& f = DcFont(*dc);
    for (UINT c = iFirstChar; c <= iLastChar; ++c)
        lpBuffer[c - iFirstChar] = f.Advance(uint8_t(c));
    return TRUE;
}

// ---- Extents and output -------------------------------------------------------------------------
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int cbString, LPSIZE lpSize) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || !lpSize || cbString < 0 || (!lpString && cbString > 0))
        return FALSE;
    const FontInstance& f = DcFont(*dc);
    std::vector<int> pen;
    const int w = LayoutRun(*dc, f, reinterpret_cast<const unsigned char*>(lpString), cbString,
                            nullptr, 0, &pen);
    lpSize->cx = int16_t(std::min(w, 32767));
    lpSize->cy = f.tm.tmHeight;
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int cbString) {
    SIZE sz{};
    if (!GetTextExtentPoint(hdc, lpString, cbString, &sz))
        return 0;
    return DWORD(MAKELONG(static_cast<WORD>(sz.cx), static_cast<WORD>(sz.cy)));
}

namespace {

// The start x and baseline of a string of `width` drawn at the reference
// point (x, y), surface coordinates, per the DC's text alignment.
void Align(Dc& dc, const FontInstance& f, int x, int y, int width, int* start, int* baseline) {
    const UINT a = dc.st.text_align;
    if ((a & TA_CENTER) == TA_CENTER)
        *start = x - width / 2;
    else if (a & TA_RIGHT)
        *start = x - width;
    else
        *start = x;
    if ((a & TA_BASELINE) == TA_BASELINE)
        *baseline = y;
    else if (a & TA_BOTTOM)
        *baseline = y - f.tm.tmDescent;
    else
        *baseline = y + f.tm.tmAscent;
}

BOOL TextCommon(Dc& dc, int x, int y, UINT options, const RECT* rc, const unsigned char* s, int n,
                const int* dx) {
    const FontInstance& f = DcFont(dc);
    const bool update_cp = dc.st.text_align & TA_UPDATECP;
    if (update_cp) {
        x = dc.st.cur_x;
        y = dc.st.cur_y;
    }
    Box limit;
    const bool have_rect = rc != nullptr;
    if (have_rect)
        limit =
            Box{dc.SurfX(std::min(rc->left, rc->right)), dc.SurfY(std::min(rc->top, rc->bottom)),
                dc.SurfX(std::max(rc->left, rc->right)), dc.SurfY(std::max(rc->top, rc->bottom))};
    if (have_rect && (options & ETO_OPAQUE))
        FillBox(dc.Target(), dc.Clip(), limit, SolidPaint(dc.ToPixel(dc.st.bk_color)), 0xF0);
    std::vector<int> pen;
    int width;
    if (dx) {
        pen.resize(size_t(n));
        width = 0;
        for (int i = 0; i < n; ++i) {
            pen[size_t(i)] = width;
            width += dx[i];
        }
    } else {
        width = LayoutRun(dc, f, s, n, nullptr, 0, &pen);
    }
    int start, baseline;
    Align(dc, f, dc.SurfX(x), dc.SurfY(y), width, &start, &baseline);
    for (int& p : pen)
        p += start;
    DrawRun(dc, f, s, n, pen.data(), start, start + width, baseline, dc.st.bk_mode == OPAQUE,
            have_rect && (options & ETO_CLIPPED) ? &limit : nullptr, -1, false);
    if (update_cp) {
        const UINT a = dc.st.text_align;
        if ((a & TA_CENTER) == TA_CENTER) {
        } else if (a & TA_RIGHT) {
            dc.st.cur_x = x - width;
        } else {
            dc.st.cur_x = x + width;
        }
    }
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int nCount) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || nCount < 0 || (!lpString && nCount > 0))
        return FALSE;
    return TextCommon(*dc, x, y, 0, nullptr, reinterpret_cast<const unsigned char*>(lpString),
                      nCount, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT fuOptions, LPCRECT lprc, LPCSTR lpString, UINT cbCount,
                const int* lpDx) {
    Dc* dc = GetDcObject(hdc);
    if (!dc || cbCount > 0x7FFF || (!lpString && cbCount > 0))
        return FALSE;
    return TextCommon(*dc, x, y, fuOptions, lprc, reinterpret_cast<const unsigned char*>(lpString),
                      int(cbCount), lpDx);
}
