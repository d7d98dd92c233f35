// The class converters of FORMATDATA and PARSEDATA for the number classes
// c, i, n and z: money for type M, every other numeric type through a
// double. Class i arrives here already forced to display form.
#include <cstring>

#include "kvlb16/money.h"
#include "kvlb16/number.h"
#include "typeclass.h"

namespace kvlb16 {

namespace {

// The integer and real types NUMTODOUBLE and DOUBLETONUM convert.
bool IsRealOrIntegerType(char type) {
    return type != '\0' && std::strchr("bhisuwlWfd", type) != nullptr;
}

}  // namespace

int FormatNumberClass(LPCVOID data, char, char type, LPCSTR picture, LPSTR out, int size,
                      int* negative, BOOL edit_form) {
    if (type == KVT_MONEY) {
        return MONEYTOSTRING(static_cast<LPCMONEY>(data), picture, out, size, negative, edit_form);
    }
    if (!IsRealOrIntegerType(type)) {
        return 0;
    }
    double value = NUMTODOUBLE(data, static_cast<BYTE>(type));
    if (negative != nullptr && value < 0.0) {
        *negative = 1;
    }
    return DOUBLETOSTRING(value, picture, out, size, edit_form);
}

int ParseNumberClass(LPVOID data, char, char type, LPCSTR, LPCSTR text, BOOL) {
    if (type == KVT_MONEY) {
        STRINGTOMONEY(static_cast<LPMONEY>(data), text);
        return 0;
    }
    // A refused type stores nothing and is the parse error.
    return DOUBLETONUM(data, static_cast<BYTE>(type), STRINGTODOUBLE(text)) ? 0 : 1;
}

}  // namespace kvlb16
