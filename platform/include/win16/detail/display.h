// The screen: one 32-bit surface, kept in memory by the headless back end.
//
// Windows paint straight into it through their DCs, as on Windows 3.x. The
// size is 1024 x 768 unless KVLB16_SCREEN_SIZE ("WIDTHxHEIGHT") says
// otherwise or a test sets it before drawing. The painting layer moves
// pixels here for ScrollWindow/ScrollDC and keeps copies of the areas under
// CS_SAVEBITS windows. Snapshots of the screen, part of it or any surface
// are written as PNG files.
//
// An interactive back end (win16/detail/display_backend.h) shows this
// surface in a host window and asks which parts changed since it last
// looked (DisplayTakeDamage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/detail/gdi_region.h"
#include "win16/detail/gdi_surface.h"

namespace win16 {

constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

// The screen surface, created (white) on first use.
Surface& DisplaySurface();
int DisplayWidth();
int DisplayHeight();
// Re-creates the screen at a new size (white); false for a size out of
// range (each side 1..16384). DCs already on the screen keep drawing,
// clipped to the new bounds.
bool DisplaySetSize(int width, int height);

// Copies the pixels of `source` (screen coordinates) by (dx, dy), writing
// only where the destination lies on the screen and inside `clip` (null:
// anywhere). Overlapping source and destination are handled.
void DisplayScroll(const Box& source, int dx, int dy, const Region* clip);

// CS_SAVEBITS: a copy of a screen area; 0 when nothing could be saved.
// Restoring writes it back (only inside `clip` when given) and frees it.
uint32_t DisplaySaveBits(const Box& area);
bool DisplayRestoreBits(uint32_t id, const Region* clip);
void DisplayDiscardBits(uint32_t id);

// PNG files (8-bit RGB) of a surface or part of it (`area` null: all).
bool PngWrite(const std::string& path, const Surface& surface, const Box* area = nullptr);
// Reads an 8-bit or 16-bit RGB(A), grey or palette PNG into a 32-bit surface.
bool PngRead(const std::string& path, Surface* out);
// The screen, or a part of it, as a PNG file.
bool DisplaySnapshot(const std::string& path, const Box* area = nullptr);

// Damage: the parts of the screen whose pixels changed since the previous
// call, as boxes that do not overlap, top to bottom (the whole screen on the
// first call and after a size change). Every writer of the screen counts,
// whatever path it takes, because the screen is compared with a copy of
// what the previous call saw; that copy exists only once a back end asks.
void DisplayTakeDamage(std::vector<Box>* changed);
// Drops the copy: the next call reports the whole screen.
void DisplayDamageReset();

}  // namespace win16
