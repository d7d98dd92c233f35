// Text layout and glyph drawing shared by TextOut, ExtTextOut, DrawText,
// TabbedTextOut and GrayString.
#pragma once

#include <vector>

#include "font.h"
#include "gdi_internal.h"

namespace win16::gdi {

const FontInstance& DcFont(Dc& dc);

// Tab expansion: stops in pixels from `origin` (same units as the layout's
// x). No stops: every `default_width`; one: that distance repeated; more:
// each in turn, and past the last a tab advances like a space.
struct TabStops {
    int origin = 0;
    const int* stops = nullptr;
    int count = 0;
    int default_width = 8;
};

// Lays out n characters from x: pen_x receives each character's pen
// position (n entries); returns the x after the last. Character extra and
// justification of the DC apply; tabs expand when `tabs` is given, else
// they are ordinary characters.
int LayoutRun(Dc& dc, const FontInstance& font, const unsigned char* s, int n, const TabStops* tabs,
              int x, std::vector<int>* pen_x);

// Draws a laid-out run (surface coordinates): the cell background from
// start_x to end_x when `opaque`, the glyphs in the DC's text colour, the
// font's underline and strike-out, and an underline under character
// `mnemonic` (-1: none). `limit` (surface coordinates) clips further.
void DrawRun(Dc& dc, const FontInstance& font, const unsigned char* s, int n, const int* pen_x,
             int start_x, int end_x, int baseline, bool opaque, const Box* limit, int mnemonic,
             bool tabs_expanded);

}  // namespace win16::gdi
