// Masks on arbitrary bytes: MASKTOSTRING in both directions.
//
// Input: one byte of output size, one byte of mask length, the mask, then
// the source text. The output is allocated at exactly its size, so a write
// past it is caught. The text written must be shorter than the buffer and
// its length the count returned (or the count less one when taking a
// display text apart stopped at a misfit). Showing a raw text and taking
// the shown text apart again must give back a text no longer than the mask
// has placeholders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvlb16/boolmask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int out_size = data[0];
    size_t mask_length = data[1];
    if (mask_length > size - 2) {
        mask_length = size - 2;
    }
    const std::string mask(reinterpret_cast<const char*>(data + 2), mask_length);
    const std::string source(reinterpret_cast<const char*>(data + 2 + mask_length),
                             size - 2 - mask_length);
    std::vector<char> out(static_cast<size_t>(out_size == 0 ? 1 : out_size));
    for (BOOL strip : {FALSE, TRUE}) {
        int n = MASKTOSTRING(source.c_str(), mask.c_str(), out.data(), out_size, strip);
        if (out_size == 0) {
            if (n != 0) {
                std::abort();
            }
            continue;
        }
        int length = static_cast<int>(strnlen(out.data(), out.size()));
        if (length >= out_size || (n != length && !(strip && n == length + 1))) {
            std::abort();
        }
    }
    // Shown, then taken apart, under a buffer that holds everything.
    std::vector<char> shown(mask.size() + source.size() + 1);
    MASKTOSTRING(source.c_str(), mask.c_str(), shown.data(), static_cast<int>(shown.size()), FALSE);
    std::vector<char> raw(shown.size());
    MASKTOSTRING(shown.data(), mask.c_str(), raw.data(), static_cast<int>(raw.size()), TRUE);
    // (A mask that is empty up to its terminator copies the text instead.)
    const size_t mask_chars = std::strlen(mask.c_str());
    if (mask_chars != 0 && std::strlen(raw.data()) > mask_chars) {
        std::abort();
    }
    return 0;
}
