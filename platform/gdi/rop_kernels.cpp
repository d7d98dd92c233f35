// Row kernels of the 256 ternary raster operations (see rop_kernels.h).
//
// The expression for each truth table is found at compile time by Shannon
// expansion on D, then S, then P; at each step the common shapes (no
// dependence, AND, OR, XOR with the variable) are recognised, so SRCCOPY
// compiles to a copy, SRCINVERT to one XOR and PATINVERT to one XOR with a
// constant. Only tables without such a shape pay for a full multiplexer
// (three operations).
#include "rop_kernels.h"

#include <array>
#include <cwchar>
#include <utility>

namespace win16::gdi {
namespace {

// A function of P alone: bit 0 is the result for P = 0, bit 1 for P = 1.
template <unsigned T>
inline Pixel OfP(Pixel p) {
    if constexpr (T == 0)
        return 0;
    else if constexpr (T == 1)
        return ~p;
    else if constexpr (T == 2)
        return p;
    else
        return ~Pixel(0);
}

// A function of P and S: bit (P << 1 | S).
template <unsigned T>
inline Pixel OfPS(Pixel p, Pixel s) {
    constexpr unsigned s0 = (T & 1) | ((T >> 1) & 2);         // S = 0: bits 0 and 2
    constexpr unsigned s1 = ((T >> 1) & 1) | ((T >> 2) & 2);  // S = 1: bits 1 and 3
    if constexpr (s0 == s1)
        return OfP<s0>(p);
    else if constexpr (s1 == (~s0 & 3))
        return s ^ OfP<s0>(p);
    else if constexpr (s0 == 0)
        return s & OfP<s1>(p);
    else if constexpr (s1 == 0)
        return ~s & OfP<s0>(p);
    else if constexpr (s1 == 3)
        return s | OfP<s0>(p);
    else
        return ~s | OfP<s1>(p);  // s0 == 3: the only case left
}

// A function of P, S and D: bit (P << 2 | S << 1 | D).
template <unsigned T>
inline Pixel OfPSD(Pixel p, Pixel s, Pixel d) {
    constexpr unsigned d0 = (T & 1) | ((T >> 1) & 2) | ((T >> 2) & 4) | ((T >> 3) & 8);
    constexpr unsigned d1 = ((T >> 1) & 1) | ((T >> 2) & 2) | ((T >> 3) & 4) | ((T >> 4) & 8);
    if constexpr (d0 == d1)
        return OfPS<d0>(p, s);
    else if constexpr (d1 == (~d0 & 15))
        return d ^ OfPS<d0>(p, s);
    else if constexpr (d0 == 0)
        return d & OfPS<d1>(p, s);
    else if constexpr (d1 == 0)
        return ~d & OfPS<d0>(p, s);
    else if constexpr (d1 == 15)
        return d | OfPS<d0>(p, s);
    else if constexpr (d0 == 15)
        return ~d | OfPS<d1>(p, s);
    else {
        const Pixel a = OfPS<d0>(p, s);
        return a ^ (d & (a ^ OfPS<d1>(p, s)));
    }
}

template <unsigned T, bool kConstantPattern>
void RowKernel(Pixel* d, const Pixel* s, const Pixel* p, Pixel p_const, int n) {
    constexpr bool kUsesS = RopUsesSource(T);
    constexpr bool kUsesP = RopUsesPattern(T);
    if constexpr (kUsesS) {
        // d may alias s exactly (a row combined with itself); the loop reads
        // s[i] before writing d[i], so that stays correct.
        for (int i = 0; i < n; ++i) {
            const Pixel pv = kUsesP ? (kConstantPattern ? p_const : p[i]) : 0;
            d[i] = OfPSD<T>(pv, s[i], d[i]) & kPixelMask;
        }
    } else {
        Pixel* __restrict dr = d;
        for (int i = 0; i < n; ++i) {
            const Pixel pv = kUsesP ? (kConstantPattern ? p_const : p[i]) : 0;
            dr[i] = OfPSD<T>(pv, 0, dr[i]) & kPixelMask;
        }
    }
}

template <bool kConstantPattern, size_t... I>
constexpr std::array<RopRowFn, 256> MakeTable(std::index_sequence<I...>) {
    return {&RowKernel<I, kConstantPattern>...};
}

constexpr std::array<RopRowFn, 256> kRowKernels = MakeTable<false>(std::make_index_sequence<256>{});
constexpr std::array<RopRowFn, 256> kConstRowKernels =
    MakeTable<true>(std::make_index_sequence<256>{});
static_assert(kRowKernels.size() == 256 && kConstRowKernels.size() == 256);

// ROP2 code - 1 is a truth table over (pen << 1 | destination).
constexpr std::array<uint8_t, 16> MakeRop2Table() {
    std::array<uint8_t, 16> t{};
    for (unsigned code = 0; code < 16; ++code) {
        uint8_t r = 0;
        for (unsigned i = 0; i < 8; ++i) {
            const unsigned p = (i >> 2) & 1, d = i & 1;
            if ((code >> (p << 1 | d)) & 1)
                r |= uint8_t(1u << i);
        }
        t[code] = r;
    }
    return t;
}
constexpr std::array<uint8_t, 16> kRop2ToRop3 = MakeRop2Table();
static_assert(kRop2ToRop3[12] == 0xF0, "R2_COPYPEN is PATCOPY");
static_assert(kRop2ToRop3[5] == 0x55, "R2_NOT is DSTINVERT");
static_assert(kRop2ToRop3[6] == 0x5A, "R2_XORPEN is PATINVERT");

}  // namespace

RopRowFn RopRow(uint8_t rop, bool constant_pattern) {
    return constant_pattern ? kConstRowKernels[rop] : kRowKernels[rop];
}

uint8_t Rop3FromRop2(int rop2) {
    if (rop2 < 1 || rop2 > 16)
        rop2 = 13;
    return kRop2ToRop3[rop2 - 1];
}

void FillPixels(Pixel* d, Pixel value, int n) {
    // wchar_t is 32 bits on this platform, and the C library's wmemset uses
    // the same vector stores as memset.
    static_assert(sizeof(wchar_t) == sizeof(Pixel));
    if (n > 0)
        wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(value), n);
}

Pixel RopReference(uint8_t rop, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned i = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
        r |= Pixel((rop >> i) & 1) << bit;
    }
    return r;
}

}  // namespace win16::gdi
