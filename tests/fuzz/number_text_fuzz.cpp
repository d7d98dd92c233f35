// STRINGTODOUBLE and STRINGTOMONEY on arbitrary text.
//
// Input: one byte of flags (bit 0: "," is the decimal separator), then the
// text. Beyond "no crash, no bad access" it checks the round trips callers
// rely on: an amount read from text and shown with four fraction digits
// reads back as the same amount, and a double read from text and shown with
// every significant digit (where the picture layout shows it) reads back as
// the same double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kvlb16/intl.h"
#include "kvlb16/money.h"
#include "kvlb16/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    INTLINFO* intl = KVGETINTLINFO();
    intl->chDecimalSep = (data[0] & 1) ? ',' : '.';
    intl->chThousandSep = (data[0] & 1) ? '.' : ',';
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    MONEY money;
    STRINGTOMONEY(&money, text.c_str());
    char shown[64];
    if (MONEYTOSTRING(&money, "0.0000", shown, sizeof(shown), nullptr, FALSE) <= 0) {
        std::abort();
    }
    MONEY back;
    STRINGTOMONEY(&back, shown);
    if (MoneyGet(&back) != MoneyGet(&money)) {
        std::abort();
    }

    double value = STRINGTODOUBLE(text.c_str());
    double magnitude = std::fabs(value);
    if (value == 0.0 || (magnitude >= 1e-15 && magnitude <= 1e20)) {
        if (DOUBLETOSTRING(value, nullptr, shown, sizeof(shown), FALSE) <= 0 && value != 0.0) {
            std::abort();
        }
        if (STRINGTODOUBLE(shown) != value) {
            std::abort();
        }
    }
    return 0;
}
