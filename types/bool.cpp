// Booleans: reading and writing the stored integer, the two texts of a
// boolean picture, and the class b step of FORMATDATA and PARSEDATA.
#include <cstring>

#include "kvlb16/boolmask.h"
#include "typeclass.h"

namespace kvlb16 {
namespace {

constexpr const char kDefaultBoolPicture[] = "TRUE;FALSE";

// Bytes of the integer a boolean of `type` is stored in; 0 for a type that
// is not an integer type.
int BoolWidth(WORD type) {
    switch (static_cast<char>(type & 0xFF)) {
        case KVT_DWORD:
        case KVT_LONG:
            return 4;
        case KVT_BYTE:
        case KVT_CHAR:
            return 1;
        case KVT_INT:
        case KVT_SHORT:
        case KVT_UINT:
        case KVT_WORD:
            return 2;
        default:
            return 0;
    }
}

const char* BoolPicture(LPCSTR picture) {
    return picture == nullptr || picture[0] == '\0' ? kDefaultBoolPicture : picture;
}

}  // namespace

int FormatBoolClass(LPCVOID data, char, char type, LPCSTR picture, LPSTR out, int size,
                    int* negative, BOOL) {
    if (BoolWidth(static_cast<BYTE>(type)) == 0) {
        return 0;  // not an integer type: nothing to show
    }
    BOOL value = ISBOOLTRUE(static_cast<BYTE>(type), data);
    if (negative != nullptr && !value) {
        *negative = 1;  // a false value shows in the second colour
    }
    return BOOLTOSTRING(value, picture, out, size);
}

int ParseBoolClass(LPVOID data, char, char type, LPCSTR picture, LPCSTR text, BOOL) {
    // Any text reads as true or false; only a type that is no integer
    // type fails, with nothing stored.
    return SETBOOL(static_cast<BYTE>(type), data, STRINGTOBOOL(picture, text)) ? 0 : 1;
}

}  // namespace kvlb16

using namespace kvlb16;

BOOL ISBOOLTRUE(WORD type, LPCVOID data) {
    int width = BoolWidth(type);
    if (data == nullptr || width == 0) {
        return FALSE;
    }
    // Stored values may sit at any address; any nonzero byte is a nonzero
    // integer whatever its signedness.
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (int k = 0; k < width; ++k) {
        if (bytes[k] != 0) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL SETBOOL(WORD type, LPVOID data, BOOL value) {
    int width = BoolWidth(type);
    if (data == nullptr || width == 0) {
        return FALSE;
    }
    BYTE* bytes = static_cast<BYTE*>(data);
    std::memset(bytes, 0, static_cast<size_t>(width));
    bytes[0] = value ? 1 : 0;  // little-endian: the low byte first
    return TRUE;
}

int BOOLTOSTRING(LONG value, LPCSTR picture, LPSTR out, int size) {
    if (out == nullptr || size <= 0) {
        return 0;
    }
    const char* text = BoolPicture(picture);
    const char* semicolon = std::strchr(text, ';');
    size_t length;
    if (semicolon == nullptr) {
        length = std::strlen(text);
    } else if (value != 0) {
        length = static_cast<size_t>(semicolon - text);
    } else {
        text = semicolon + 1;
        length = std::strlen(text);
    }
    if (length > static_cast<size_t>(size - 1)) {
        length = static_cast<size_t>(size - 1);
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
    return static_cast<int>(length);
}

BOOL STRINGTOBOOL(LPCSTR picture, LPCSTR text) {
    if (text == nullptr) {
        return FALSE;
    }
    const char* pic = BoolPicture(picture);
    const char* semicolon = std::strchr(pic, ';');
    if (semicolon == nullptr) {
        return TRUE;
    }
    // Agreement over the shorter of the two: what the user typed so far of
    // the true text, or the true text followed by anything.
    for (const char* t = pic; t < semicolon && *text != '\0'; ++t, ++text) {
        if (*t != *text) {
            return FALSE;
        }
    }
    return TRUE;
}
