// The library-wide international settings record and its setters.
// GETINTLSETTINGS, which fills the record from WIN.INI, is in
// intl_profile.cpp.
#include "kvlb16/intl.h"

#include <cstring>

#include "intl_internal.h"

namespace kvlb16 {

namespace {

// Starts as an empty WIN.INI would fill it, so conversions that run before
// the library's start-up still see real separators instead of zeros.
INTLINFO g_intl = {
    "mm/dd/yyyy", "h:mm:ss ap", ':', '/', ',', '.', 0, "AM", "PM", "$",
};

// A separator stands between digits and date or time fields, so a letter or
// a digit would be read back as part of the value; 0 would end the text it
// is written into; bytes of 0x80 and above are refused as they always were.
bool IsAcceptableSeparator(char sep) {
    unsigned char c = static_cast<unsigned char>(sep);
    if (c == 0 || c >= 0x80) {
        return false;
    }
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    return !letter && !digit;
}

bool ContainsEitherCase(LPCSTR text, char lower) {
    char upper = static_cast<char>(lower - 'a' + 'A');
    for (; *text != '\0'; ++text) {
        if (*text == lower || *text == upper) {
            return true;
        }
    }
    return false;
}

// Copies at most 15 characters of `picture` into a 16-byte picture field,
// lower-cased.
void StorePicture(char (&field)[16], LPCSTR picture) {
    size_t length = std::strlen(picture);
    if (length > sizeof(field) - 1) {
        length = sizeof(field) - 1;
    }
    std::memcpy(field, picture, length);
    field[length] = '\0';
    LowerAsciiInPlace(field);
}

}  // namespace

INTLINFO& Intl() {
    return g_intl;
}

void LowerAsciiInPlace(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'A' && *text <= 'Z') {
            *text = static_cast<char>(*text - 'A' + 'a');
        }
    }
}

}  // namespace kvlb16

LPINTLINFO KVGETINTLINFO() {
    return &kvlb16::Intl();
}

BOOL SETDECIMALSEP(char sep) {
    if (!kvlb16::IsAcceptableSeparator(sep)) {
        return FALSE;
    }
    kvlb16::Intl().chDecimalSep = sep;
    return TRUE;
}

BOOL SETTHOUSANDSSEP(char sep) {
    if (!kvlb16::IsAcceptableSeparator(sep)) {
        return FALSE;
    }
    kvlb16::Intl().chThousandSep = sep;
    return TRUE;
}

BOOL SETDATESEP(char sep) {
    if (!kvlb16::IsAcceptableSeparator(sep)) {
        return FALSE;
    }
    kvlb16::Intl().chDateSep = sep;
    return TRUE;
}

BOOL SETTIMESEP(char sep) {
    if (!kvlb16::IsAcceptableSeparator(sep)) {
        return FALSE;
    }
    kvlb16::Intl().chTimeSep = sep;
    return TRUE;
}

BOOL SETDEFDATEFORMAT(LPCSTR picture) {
    if (picture == nullptr || !kvlb16::ContainsEitherCase(picture, 'd') ||
        !kvlb16::ContainsEitherCase(picture, 'm') || !kvlb16::ContainsEitherCase(picture, 'y')) {
        return FALSE;
    }
    kvlb16::StorePicture(kvlb16::Intl().szDateFormat, picture);
    return TRUE;
}

BOOL SETDEFTIMEFORMAT(LPCSTR picture) {
    if (picture == nullptr || !kvlb16::ContainsEitherCase(picture, 'h') ||
        !kvlb16::ContainsEitherCase(picture, 'm')) {
        return FALSE;
    }
    kvlb16::StorePicture(kvlb16::Intl().szTimeFormat, picture);
    return TRUE;
}
