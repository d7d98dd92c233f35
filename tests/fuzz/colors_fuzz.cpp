// Colour groups taken out of arbitrary formats, and single colours read
// from arbitrary texts.
//
// Input: the format (cut at its first NUL), held in a buffer of exactly its
// size so that AddressSanitizer sees any write past the terminator. Beyond
// "no crash, no bad access", it checks what callers rely on: the format
// never grows, the answer has only bits 0 and 1 (bit 1 only when a second
// colour was asked for), no "[" is ever left (each one opens a group, an
// escaped one too), and every colour written is a COLORREF (top byte 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "kvlb16/colors.h"

namespace {

constexpr COLORREF kUnset = 0xFF000000;  // not a COLORREF: shows a colour was written

void Check(const std::string& input, bool want_second) {
    const size_t n = input.size();
    std::unique_ptr<char[]> format(new char[n + 1]);
    std::memcpy(format.get(), input.c_str(), n + 1);
    COLORREF first = kUnset, second = kUnset;
    const int result = GETFORMATCOLORS(&first, want_second ? &second : nullptr, format.get());
    if (result < 0 || result > 3 || (!want_second && (result & 2)))
        std::abort();
    if (std::strlen(format.get()) > n)
        std::abort();
    if ((result & 1) && (first >> 24) != 0)
        std::abort();
    if ((result & 2) && (second >> 24) != 0)
        std::abort();
    if (std::strchr(format.get(), '[') != nullptr)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    input.resize(std::strlen(input.c_str()));
    Check(input, true);
    Check(input, false);

    COLORREF color = kUnset;
    if (STRINGTOCOLOR(input.c_str(), &color)) {
        if ((color >> 24) != 0)
            std::abort();
    } else if (color != kUnset) {
        std::abort();  // an unknown colour leaves the target alone
    }
    return 0;
}
