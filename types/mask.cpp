// Masked text: merging the raw characters into a mask for display, taking
// a display text apart into its raw characters, and the class m step of
// FORMATDATA and PARSEDATA.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "kvlb16/boolmask.h"
#include "mask_internal.h"
#include "typeclass.h"

namespace kvlb16 {
namespace {

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsPrintable(char c) {
    return c >= 0x20 && c <= 0x7E;
}

// One row per placeholder character of a mask.
struct Placeholder {
    char mask_char;         // the character in the mask
    bool (*accepts)(char);  // the raw characters it takes
    char filler;            // what it shows once the raw text has run out
};

constexpr Placeholder kPlaceholders[] = {
    {'@', [](char c) { return IsLetter(c); }, ' '},
    {'#', [](char c) { return IsDigit(c); }, '_'},
    {'!', [](char c) { return IsPrintable(c) && c != ' ' && !IsLetter(c) && !IsDigit(c); }, '-'},
    {'&', [](char c) { return IsLetter(c) || IsDigit(c); }, ' '},
    {'*', [](char c) { return IsPrintable(c); }, ' '},
};
static_assert(std::size(kPlaceholders) == 5);

const Placeholder* FindPlaceholder(char c) {
    for (const Placeholder& p : kPlaceholders) {
        if (p.mask_char == c) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

bool NextMaskCell(const char** mask, MaskCell* cell) {
    const char* m = *mask;
    while (*m == '[') {
        const char* close = std::strchr(m + 1, ']');
        m = close != nullptr ? close + 1 : m + std::strlen(m);
    }
    if (*m == '\0' || (*m == '\\' && m[1] == '\0')) {
        *mask = m + std::strlen(m);
        return false;  // a backslash that ends the mask ends it
    }
    const Placeholder* p = nullptr;
    char c = *m++;
    if (c == '\\') {
        c = *m++;
    } else {
        p = FindPlaceholder(c);
    }
    *mask = m;
    *cell = {c, p != nullptr, p != nullptr ? p->accepts : nullptr,
             p != nullptr ? p->filler : '\0'};
    return true;
}

int FormatMaskClass(LPCVOID data, char, char, LPCSTR picture, LPSTR out, int size, int*, BOOL) {
    return MASKTOSTRING(static_cast<LPCSTR>(data), picture, out, size, FALSE);
}

int ParseMaskClass(LPVOID data, char, char, LPCSTR picture, LPCSTR text, BOOL) {
    // The raw text is never longer than the caller's room for the text.
    size_t room = std::strlen(text) + 1;
    MASKTOSTRING(text, picture, static_cast<LPSTR>(data),
                 room > INT32_MAX ? INT32_MAX : static_cast<int>(room), TRUE);
    return 0;
}

}  // namespace kvlb16

using namespace kvlb16;

int MASKTOSTRING(LPCSTR source, LPCSTR mask, LPSTR out, int size, BOOL strip) {
    if (source == nullptr || out == nullptr || size <= 0) {
        return 0;
    }
    const int limit = size - 1;
    int count = 0;
    if (mask == nullptr || mask[0] == '\0') {
        while (count < limit && source[count] != '\0') {
            out[count] = source[count];
            ++count;
        }
        out[count] = '\0';
        return count;
    }
    const char* src = source;
    const char* m = mask;
    MaskCell cell;
    while (count < limit && NextMaskCell(&m, &cell)) {
        const char c = cell.ch;
        if (cell.placeholder) {
            if (!strip) {
                while (*src != '\0' && !cell.accepts(*src)) {
                    ++src;
                }
            } else if (*src != '\0' && !cell.accepts(*src)) {
                // The display text stops fitting here: the raw text ends and
                // the count says so by being one more than its length.
                out[count] = '\0';
                return count + 1;
            }
            out[count++] = *src != '\0' ? *src++ : cell.filler;
            continue;
        }
        // A literal. Shown, and the raw text's copy of it skipped when it is
        // punctuation (a typed "-" in a phone number); taken apart, it is
        // consumed from the display text whatever it is.
        if (!strip) {
            out[count++] = c;
            if (*src == c && !IsLetter(c) && !IsDigit(c)) {
                ++src;
            }
        } else if (*src == c) {
            ++src;
        }
    }
    out[count] = '\0';
    return count;
}
