// Row kernels of the ternary raster operations.
//
// A kernel combines one row of pattern (P), source (S) and destination (D)
// pixels under one of the 256 ROP3 truth tables and writes D. The truth
// table's bit (P << 2 | S << 1 | D) is the result for those input bits; the
// same function applies to every bit of a pixel. Each table has its own
// kernel, generated from the table at compile time, so no operation pays
// for the generic case; the file is built with -O3 so the loops vectorise.
#pragma once

#include <cstdint>

#include "win16/detail/gdi_surface.h"

namespace win16::gdi {

// d[i] = rop(p[i] or p_const, s[i], d[i]) for i < n. s may be null when
// the operation ignores the source, p when it ignores the pattern or the
// pattern is constant. d may equal s (the same row); other overlaps are not
// allowed.
using RopRowFn = void (*)(Pixel* d, const Pixel* s, const Pixel* p, Pixel p_const, int n);

// The kernel for a truth table, with a per-pixel pattern row or a constant one.
RopRowFn RopRow(uint8_t rop, bool constant_pattern);

constexpr bool RopUsesSource(uint8_t rop) {
    return ((rop >> 2) & 0x33) != (rop & 0x33);
}
constexpr bool RopUsesPattern(uint8_t rop) {
    return ((rop >> 4) & 0x0F) != (rop & 0x0F);
}
constexpr bool RopUsesDest(uint8_t rop) {
    return ((rop >> 1) & 0x55) != (rop & 0x55);
}

// The ROP3 truth table of a ROP2 code (R2_BLACK .. R2_WHITE), with the pen
// or brush as the pattern; R2_COPYPEN for codes out of range.
uint8_t Rop3FromRop2(int rop2);

// The truth table of a full ROP3 code (the DWORD passed to BitBlt).
constexpr uint8_t RopIndex(uint32_t rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}

// Fills n pixels with one value at memset speed.
void FillPixels(Pixel* d, Pixel value, int n);

// Per-pixel reference used by tests and the benchmark's baseline: the truth
// table evaluated bit by bit.
Pixel RopReference(uint8_t rop, Pixel p, Pixel s, Pixel d);

}  // namespace win16::gdi
