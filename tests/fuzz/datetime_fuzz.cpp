// Date/time pictures and typed date text on arbitrary bytes.
//
// Input: one byte of flags (bit 0 date, bit 1 time, bit 2 edit form, bit 3
// skip validation), one byte choosing the stored type, one byte of output
// size, the date and time separators, 16 + 16 bytes written over the
// default date and time pictures (not necessarily terminated, as an
// application may leave them), one byte of picture length, the picture,
// and the text. The text is read under the picture (STRINGTODATETIME and
// PARSEDATA) and the result shown again (FORMATDATA, both forms); every
// output buffer is allocated at exactly its size, so a write past it is
// caught, and the reported lengths must match the texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvlb16/datetime.h"
#include "kvlb16/intl.h"
#include "kvlb16/types.h"

namespace {

struct Pair {
    char cls, type;
};
constexpr Pair kPairs[] = {{'a', 'D'}, {'a', 'Q'}, {'a', 'T'}, {'a', 'm'}, {'a', 'q'},
                           {'a', 's'}, {'a', 'u'}, {'k', 'T'}, {'d', 'A'}, {'d', 'a'},
                           {'d', 'd'}, {'d', 'l'}, {'t', 'I'}, {'t', 'i'}, {'t', 't'}};

void CheckText(const char* out, int size, int result) {
    size_t length = strnlen(out, static_cast<size_t>(size));
    if (static_cast<int>(length) >= size || static_cast<int>(length) != result) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 38) {
        return 0;
    }
    const uint8_t flags = data[0];
    const Pair pair = kPairs[data[1] % std::size(kPairs)];
    const int out_size = 1 + data[2] % 96;
    INTLINFO* intl = KVGETINTLINFO();
    intl->chDateSep = static_cast<char>(data[3]);
    intl->chTimeSep = static_cast<char>(data[4]);
    std::memcpy(intl->szDateFormat, data + 5, 16);
    std::memcpy(intl->szTimeFormat, data + 21, 16);
    size_t picture_length = data[37];
    size_t rest = size - 38;
    if (picture_length > rest) {
        picture_length = rest;
    }
    const std::string picture(reinterpret_cast<const char*>(data + 38), picture_length);
    const std::string text(reinterpret_cast<const char*>(data + 38 + picture_length),
                           rest - picture_length);
    const char* pic = (flags & 0x10) ? nullptr : picture.c_str();

    DATETIME value;
    STRINGTODATETIME(&value, text.c_str(), pic, flags & 1, flags & 2);
    std::vector<char> out(static_cast<size_t>(out_size));
    CheckText(out.data(), out_size,
              DATETIMETOSTRING(&value, pic, out.data(), out_size, flags & 4, flags & 1, flags & 2));

    std::vector<uint8_t> stored(static_cast<size_t>(GETDATASIZE(pair.cls, pair.type)));
    int result = PARSEDATA(stored.data(), pair.cls, pair.type, pic, text.c_str(), flags & 8);
    if (result != 0 && result != 1) {
        std::abort();
    }
    for (BOOL edit : {FALSE, TRUE}) {
        int negative = 0;
        int n = FORMATDATA(stored.data(), pair.cls, pair.type, pic, out.data(), out_size, &negative,
                           edit);
        if (out_size >= 2 && n > 0) {
            CheckText(out.data(), out_size, n);
        }
    }
    return 0;
}
