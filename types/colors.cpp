// Colour groups in format strings: GETFORMATCOLORS takes them out of a
// format, STRINGTOCOLOR reads one colour. See kvlb16/colors.h for the forms.
#include <cstddef>
#include <iterator>

#include "kvlb16/colors.h"

namespace kvlb16 {
namespace {

// One colour name: the names are told apart by their first letter and the
// length of their run of letters, nothing else.
struct ColorName {
    BYTE letters;    // length of the run of letters
    char first;      // first letter, lower case
    COLORREF color;  // the colour it names
};

constexpr ColorName kColorNames[] = {
    {3, 'r', RGB(255, 0, 0)},   {4, 'b', RGB(0, 0, 255)},     {4, 'c', RGB(0, 255, 255)},
    {4, 'd', RGB(0, 128, 128)}, {4, 'g', RGB(128, 128, 128)}, {5, 'b', RGB(0, 0, 0)},
    {5, 'd', RGB(128, 0, 0)},   {5, 'g', RGB(0, 255, 0)},     {5, 'l', RGB(192, 192, 192)},
    {5, 'o', RGB(128, 128, 0)}, {5, 'w', RGB(255, 255, 255)}, {6, 'd', RGB(0, 0, 128)},
    {6, 'p', RGB(128, 0, 128)}, {6, 'y', RGB(255, 255, 0)},   {7, 'd', RGB(0, 128, 0)},
    {7, 'm', RGB(255, 0, 255)},
};
static_assert(std::size(kColorNames) == 16);

// One colour group, "[" and "]" included, as read from the format. A longer
// group keeps its first kGroupChars characters (the rest cannot change what
// a name's first letter and short run, or the first three numbers, say).
constexpr size_t kGroupBytes = 128;
constexpr size_t kGroupChars = kGroupBytes - 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Up to three runs of digits, each modulo 256 (taken as the digits come, so
// no run is too long).
COLORREF ReadNumericColor(const char* p) {
    BYTE parts[3] = {0, 0, 0};
    for (BYTE& part : parts) {
        while (*p != '\0' && !IsDigit(*p))
            ++p;
        if (*p == '\0')
            break;
        unsigned value = 0;
        for (; IsDigit(*p); ++p)
            value = (value * 10 + unsigned(*p - '0')) % 256;
        part = static_cast<BYTE>(value);
    }
    return RGB(parts[0], parts[1], parts[2]);
}

bool ReadNamedColor(const char* p, COLORREF* color) {
    size_t letters = 0;
    while (IsLetter(p[letters]))
        ++letters;
    const char first = Lower(p[0]);
    for (const ColorName& name : kColorNames) {
        if (name.letters == letters && name.first == first) {
            *color = name.color;
            return true;
        }
    }
    return false;
}

}  // namespace
}  // namespace kvlb16

using namespace kvlb16;

BOOL STRINGTOCOLOR(LPCSTR text, COLORREF FAR* color) {
    if (text == nullptr || color == nullptr)
        return FALSE;
    if (*text == '[')
        ++text;
    if (IsDigit(*text)) {
        *color = ReadNumericColor(text);
        return TRUE;
    }
    COLORREF named = 0;
    if (!ReadNamedColor(text, &named))
        return FALSE;
    *color = named;
    return TRUE;
}

int GETFORMATCOLORS(COLORREF FAR* first, COLORREF FAR* second, LPSTR format) {
    if (format == nullptr || first == nullptr)
        return 0;
    int result = 0;
    int section = 0;
    char group[kGroupBytes];
    size_t group_length = 0;
    bool in_group = false;
    char* out = format;
    for (const char* in = format; *in != '\0'; ++in) {
        const char c = *in;
        if (in_group) {
            if (group_length < kGroupChars)
                group[group_length++] = c;
            if (c != ']')
                continue;
            in_group = false;
            group[group_length] = '\0';
            if (section == 0) {
                result = (result & ~1) | (STRINGTOCOLOR(group, first) ? 1 : 0);
            } else if (section == 1 && second != nullptr && STRINGTOCOLOR(group, second)) {
                // A bit, not a sum: several recognised groups still say "found".
                result |= 2;
            }
            continue;
        }
        if (c == '\\' && (in[1] == ';' || in[1] == '['))
            continue;  // the escape goes; the character after it counts as usual
        if (c == '[') {
            in_group = true;
            group[0] = c;
            group_length = 1;
            continue;
        }
        // The write position never passes the read position, so copying
        // over the format in place is safe.
        *out++ = c;
        if (c == ';')
            ++section;
    }
    *out = '\0';
    return result;
}
