// Number and money pictures on arbitrary bytes.
//
// Input: 8 bytes of a double's bits, 8 bytes of a money amount, one byte of
// buffer size, one byte of flags (bit 0 edit form, bit 1 "," as the decimal
// separator and "." for thousands, bit 2 no thousands separator), then the
// picture. Each output buffer is allocated at exactly its size, so a write
// past it is caught; the text must be the length reported, or a "#" field
// with result 0. For a plain picture the one-pass layout must write what the
// general layout writes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kvlb16/intl.h"
#include "kvlb16/money.h"
#include "kvlb16/number.h"
#include "number_digits.h"
#include "number_picture.h"

namespace {

void CheckText(const char* out, int size, int result) {
    size_t length = std::strlen(out);
    if (result > 0) {
        if (static_cast<int>(length) != result || result >= size) {
            std::abort();
        }
        return;
    }
    // Either an empty text ("#" of a zero) or the field of size - 1 "#".
    if (length != 0 && static_cast<int>(length) != size - 1) {
        std::abort();
    }
    for (size_t i = 0; i < length; ++i) {
        if (out[i] != '#') {
            std::abort();
        }
    }
}

// Lays the value out with both layouts of a plain picture; they must agree.
void CompareLayouts(double value, const char* picture, bool edit, int size) {
    kvlb16::NumberPicture pic;
    kvlb16::ParseNumberPicture(picture, value < 0, edit, &pic);
    double magnitude = std::fabs(value);
    if (!(pic.flags & kvlb16::kPicPlain) || !(magnitude <= 1e20) || size < 2) {
        return;
    }
    kvlb16::DecimalDigits d;
    if (pic.frac_limit == kvlb16::kUnlimited) {
        kvlb16::ShortestDigits(magnitude, &d);
    } else {
        kvlb16::FixedDigits(magnitude, pic.frac_limit, &d);
    }
    std::string plain(static_cast<size_t>(size), '@'), general(static_cast<size_t>(size), '@');
    int a = kvlb16::LayoutNumber(pic, d, 0, edit, plain.data(), size);
    pic.flags &= static_cast<uint8_t>(~kvlb16::kPicPlain);
    int b = kvlb16::LayoutNumber(pic, d, 0, edit, general.data(), size);
    if (a != b || plain != general) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 18) {
        return 0;
    }
    double value;
    int64_t amount;
    std::memcpy(&value, data, 8);
    std::memcpy(&amount, data + 8, 8);
    int buffer_size = data[16];
    uint8_t flags = data[17];
    std::string picture(reinterpret_cast<const char*>(data + 18), size - 18);

    INTLINFO* intl = KVGETINTLINFO();
    intl->chDecimalSep = (flags & 2) ? ',' : '.';
    intl->chThousandSep = (flags & 4) ? '\0' : ((flags & 2) ? '.' : ',');
    BOOL edit = (flags & 1) ? TRUE : FALSE;

    // Exactly sized buffers; size 0 and 1 must write nothing at all.
    char* out = static_cast<char*>(std::malloc(buffer_size > 0 ? buffer_size : 1));
    int result = DOUBLETOSTRING(value, picture.c_str(), out, buffer_size, edit);
    if (buffer_size >= 2) {
        CheckText(out, buffer_size, result);
    } else if (result != 0) {
        std::abort();
    }

    CompareLayouts(value, picture.c_str(), edit, buffer_size);

    MONEY money;
    MoneySet(&money, amount);
    int negative = -1;
    result = MONEYTOSTRING(&money, picture.c_str(), out, buffer_size, &negative, edit);
    if (buffer_size >= 2) {
        CheckText(out, buffer_size, result);
        if (negative != (amount < 0 ? 1 : 0)) {
            std::abort();
        }
    } else if (result != 0) {
        std::abort();
    }
    std::free(out);
    return 0;
}
