// Far string primitives and the field parser.
//
// The parser's results live in one library-wide buffer, as callers expect
// (they copy the result before parsing again). A result that would not fit
// is cut at 255 characters; the source is still read to its stop character,
// so `next` lands where it would without the cut.
#include "kvlb16/strings.h"

#include <cstring>

namespace {

constexpr int kParseBufferSize = 256;

// Shared by STRINGPARSE and UNSTRINGPARSE.
char g_parse_buffer[kParseBufferSize];

// Appends to the parse buffer while there is room for the terminator. Once
// something did not fit, nothing more is stored, so a cut result is always a
// prefix of the full one.
struct ParseWriter {
    int length = 0;     // characters stored, < kParseBufferSize
    bool full = false;  // a character was dropped
    void Put(char c) {
        if (!full && length < kParseBufferSize - 1) {
            g_parse_buffer[length++] = c;
        } else {
            full = true;
        }
    }
    // An escape and the character it quotes go in together or not at all.
    void PutPair(char first, char second) {
        if (!full && length < kParseBufferSize - 2) {
            g_parse_buffer[length++] = first;
            g_parse_buffer[length++] = second;
        } else {
            full = true;
        }
    }
    LPSTR Finish() {
        g_parse_buffer[length] = '\0';
        return g_parse_buffer;
    }
};

}  // namespace

int _FSTRNZCPY(LPSTR destination, LPCSTR source, int size) {
    if (size == 0 || destination == nullptr || source == nullptr)
        return 0;
    size_t length = std::strlen(source);
    if (size > 0 && length > static_cast<size_t>(size - 1))
        length = static_cast<size_t>(size - 1);
    std::memmove(destination, source, length);
    destination[length] = '\0';
    return static_cast<int>(length);
}

LPSTR _FSTRCINS(LPSTR text, char c, int count, int position) {
    if (text == nullptr || count <= 0 || position < 0)
        return text;
    size_t tail = std::strlen(text + position) + 1;
    std::memmove(text + position + count, text + position, tail);
    std::memset(text + position, c, static_cast<size_t>(count));
    return text;
}

LPSTR STRINGPARSE(LPCSTR source, char stop, char escape, char special, char replacement,
                  LPCSTR FAR* next) {
    ParseWriter out;
    LPCSTR p = source;
    if (p != nullptr) {
        while (*p != '\0') {
            char c = *p++;
            if (special != '\0' && c == special) {
                if (replacement != '\0')
                    out.Put(replacement);
            } else if (escape != '\0' && c == escape) {
                if (*p == '\0')
                    break;  // an escape at the very end ends the field
                out.Put(*p++);
            } else if (stop != '\0' && c == stop) {
                break;
            } else {
                out.Put(c);
            }
        }
    }
    if (next != nullptr)
        *next = p;
    return out.Finish();
}

LPSTR UNSTRINGPARSE(LPCSTR source, char escape, char special, char replacement) {
    ParseWriter out;
    for (LPCSTR p = source; p != nullptr && *p != '\0'; ++p) {
        char c = *p;
        if (replacement != '\0' && c == replacement) {
            out.Put(special);
        } else if (escape != '\0' && ((special != '\0' && c == special) || c == escape)) {
            out.PutPair(escape, c);
        } else {
            out.Put(c);
        }
    }
    return out.Finish();
}
