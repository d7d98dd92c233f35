// Type pairs: the vocabulary of classes and types, the type prefix, and the
// generic entry points that dispatch on a pair (FORMATDATA, PARSEDATA,
// DATACOPY, DATACOMP, GETCOMPPROC, GETDATASIZE, VALIDCLASS, VALIDTYPE).
//
// The class rows (types/typeclass.cpp) say which storage group a class
// reads; the tables below give each group's type letters with their sizes
// and ordering procedures. The class-specific conversions are reached
// through the class rows.
#include "typepair.h"

#include <cstring>
#include <iterator>

#include "kvlb16/strings.h"

namespace kvlb16 {

namespace {

// Integers, reals and MONEY (classes b, c, i, n, z).
constexpr StoredType kNumericTypes[] = {
    {'b', 1, CompareUnsigned8},   // unsigned 8-bit
    {'h', 1, CompareSigned8},     // signed 8-bit
    {'i', 2, CompareSigned16},    // signed 16-bit
    {'s', 2, CompareSigned16},    // signed 16-bit
    {'u', 2, CompareUnsigned16},  // unsigned 16-bit
    {'w', 2, CompareUnsigned16},  // unsigned 16-bit
    {'l', 4, CompareSigned32},    // signed 32-bit
    {'W', 4, CompareUnsigned32},  // unsigned 32-bit
    {'f', 4, CompareSingle},      // IEEE single
    {'d', 8, CompareDouble},      // IEEE double
    {'M', 8, CompareMoney},       // MONEY, high half first
};
static_assert(std::size(kNumericTypes) == 11);

// Date and time (classes a and k).
constexpr StoredType kDateTimeTypes[] = {
    {'D', 10, CompareDateTimeRecord},  // DATETIME
    {'Q', 8, CompareDayMsec},          // days since 1900, msec since midnight
    {'T', 4, CompareSigned32},         // seconds since 1970 UTC
    {'m', 18, CompareTm},              // struct tm as nine shorts
    {'q', 4, CompareDayMinutes},       // days since 1900, minutes since midnight
    {'s', 16, CompareDateTimeWords},   // eight words
    {'u', 8, CompareDouble},           // days since 1899-12-30 with the day's fraction
};
static_assert(std::size(kDateTimeTypes) == 7);

// Dates (class d).
constexpr StoredType kDateTypes[] = {
    {'A', 2, CompareDatePacked},  // packed word
    {'a', 6, CompareDateDmy},     // day, month bytes; year word
    {'d', 6, CompareDateYmd},     // year, month, day words
    {'l', 4, CompareSigned32},    // yyyymmdd
};
static_assert(std::size(kDateTypes) == 4);

// Times (class t).
constexpr StoredType kTimeTypes[] = {
    {'I', 2, CompareTimePacked},  // packed word
    {'i', 4, CompareTimeHmsc},    // hour, minute, second, hundredths
    {'t', 6, CompareTimeHms},     // hour, minute, second words
};
static_assert(std::size(kTimeTypes) == 3);

// Classes h, m and s store the same way whatever the type letter.
constexpr StoredType kCharType = {'h', 1, CompareSigned8};
constexpr StoredType kTextType = {'s', KV_SIZE_TEXT, CompareText};

template <size_t N>
const StoredType* FindIn(const StoredType (&table)[N], char letter) {
    for (const StoredType& t : table) {
        if (t.letter == letter)
            return &t;
    }
    return nullptr;
}

char Letter(WORD w) {
    return static_cast<char>(w & 0xFF);
}

}  // namespace

const StoredType* FindStoredType(const TypeClass& cls, WORD type) {
    char letter = Letter(type);
    switch (cls.storage) {
        case StorageGroup::Numeric:
            return FindIn(kNumericTypes, letter);
        case StorageGroup::DateTime:
            return FindIn(kDateTimeTypes, letter);
        case StorageGroup::Date:
            return FindIn(kDateTypes, letter);
        case StorageGroup::Time:
            return FindIn(kTimeTypes, letter);
        case StorageGroup::Char:
            return &kCharType;
        case StorageGroup::Text:
            return &kTextType;
    }
    return nullptr;
}

}  // namespace kvlb16

using kvlb16::FindStoredType;
using kvlb16::FindTypeClass;
using kvlb16::StoredType;
using kvlb16::TypeClass;

BOOL VALIDCLASS(WORD cls) {
    return FindTypeClass(cls) != nullptr;
}

BOOL VALIDTYPE(WORD cls, WORD type) {
    const TypeClass* row = FindTypeClass(cls);
    char letter = static_cast<char>(type & 0xFF);
    return row != nullptr && letter != '\0' && std::strchr(row->valid_types, letter) != nullptr;
}

LPCSTR GETDATATYPES(LPCSTR format, LPSTR cls, LPSTR type, LPSTR cls2, LPSTR type2) {
    if (cls)
        *cls = KVC_TEXT;
    if (type)
        *type = KVT_TEXT;
    if (cls2)
        *cls2 = '\0';
    if (type2)
        *type2 = '\0';
    if (format == nullptr)
        return format;
    // "%", a class and a valid type for it; reads no further than the first
    // terminator, so a short format is never read past its end.
    auto is_prefix = [](LPCSTR p) {
        return p[0] == '%' && p[1] != '\0' && p[2] != '\0' && VALIDCLASS(p[1]) &&
               VALIDTYPE(p[1], p[2]);
    };
    if (!is_prefix(format))
        return format;
    if (cls)
        *cls = format[1];
    if (type)
        *type = format[2];
    if (is_prefix(format + 3)) {
        if (cls2)
            *cls2 = format[4];
        if (type2)
            *type2 = format[5];
        return format + 6;
    }
    return format + 3;
}

int GETDATASIZE(WORD cls, WORD type) {
    const TypeClass* row = FindTypeClass(cls);
    const StoredType* stored = row ? FindStoredType(*row, type) : nullptr;
    return stored ? stored->size : 0;
}

int FORMATDATA(LPCVOID data, WORD cls, WORD type, LPCSTR picture, LPSTR out, int size,
               int FAR* negative, BOOL edit_form) {
    if (data == nullptr || out == nullptr || size < 2)
        return 0;
    if (negative)
        *negative = 0;
    const TypeClass* row = FindTypeClass(cls);
    if (row == nullptr)
        return 0;
    if (row->display_form_only)
        edit_form = FALSE;
    return row->format(data, row->letter, static_cast<char>(type & 0xFF), picture, out, size,
                       negative, edit_form);
}

int PARSEDATA(LPVOID data, WORD cls, WORD type, LPCSTR picture, LPCSTR text, BOOL skip_validation) {
    if (data == nullptr || text == nullptr)
        return 0;
    const TypeClass* row = FindTypeClass(cls);
    if (row == nullptr)
        return 1;
    return row->parse(data, row->letter, static_cast<char>(type & 0xFF), picture, text,
                      skip_validation);
}

int DATACOPY(LPVOID destination, LPCVOID source, WORD cls, WORD type, int capacity) {
    if (destination == nullptr || source == nullptr)
        return 0;
    int size = GETDATASIZE(cls, type);
    if (size == KV_SIZE_TEXT) {
        return _FSTRNZCPY(static_cast<LPSTR>(destination), static_cast<LPCSTR>(source), capacity);
    }
    std::memmove(destination, source, static_cast<size_t>(size));
    return size;
}

int DATACOMP(LPCVOID left, LPCVOID right, WORD cls, WORD type) {
    if (left == nullptr || right == nullptr)
        return 0;
    int size = GETDATASIZE(cls, type);
    if (size == KV_SIZE_TEXT) {
        return std::strcmp(static_cast<LPCSTR>(left), static_cast<LPCSTR>(right)) != 0;
    }
    return std::memcmp(left, right, static_cast<size_t>(size)) != 0;
}

COMPPROC GETCOMPPROC(WORD cls, WORD type) {
    const TypeClass* row = FindTypeClass(cls);
    if (row == nullptr || !row->ordered)
        return nullptr;
    const StoredType* stored = FindStoredType(*row, type);
    return stored ? stored->compare : nullptr;
}
