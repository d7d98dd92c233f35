// The data classes, one row each. See typeclass.h for how a class plugs in:
// a family replaces FormatNotSupported/ParseNotSupported in its own rows with
// its procedures and edits no other row.
#include "typeclass.h"

#include <array>
#include <iterator>

namespace kvlb16 {

// Row fields: letter, storage group, valid types, ordered, display form only,
// format, parse. Keep the rows in class-letter order.
constexpr TypeClass kTypeClasses[] = {
    // a: date and time (dates)
    {'a', StorageGroup::DateTime, "DQTmqsu", true, false, FormatDateTimeClass, ParseDateTimeClass},
    // b: boolean (dates)
    {'b', StorageGroup::Numeric, "Wbhilsuw", true, false, FormatBoolClass, ParseBoolClass},
    // c: number, exactly as n (numbers)
    {'c', StorageGroup::Numeric, "MWbdfhilsuw", true, false, FormatNumberClass, ParseNumberClass},
    // d: date (dates)
    {'d', StorageGroup::Date, "Aadl", true, false, FormatDateTimeClass, ParseDateTimeClass},
    // h: one character
    {'h', StorageGroup::Char, "h", true, false, FormatCharClass, ParseCharClass},
    // i: scientific number, always in display form (numbers)
    {'i', StorageGroup::Numeric, "Wbdfhilsuw", true, true, FormatNumberClass, ParseNumberClass},
    // k: running clock (dates)
    {'k', StorageGroup::DateTime, "T", true, false, FormatDateTimeClass, ParseDateTimeClass},
    // m: masked text (dates)
    {'m', StorageGroup::Text, "s", true, false, FormatMaskClass, ParseMaskClass},
    // n: number (numbers)
    {'n', StorageGroup::Numeric, "MWbdfhilsuw", true, false, FormatNumberClass, ParseNumberClass},
    // s: text
    {'s', StorageGroup::Text, "s", true, false, FormatTextClass, ParseTextClass},
    // t: time (dates)
    {'t', StorageGroup::Time, "Iit", true, false, FormatDateTimeClass, ParseDateTimeClass},
    // z: number typed from the right; no ordering procedure, its callers use
    // their own default order (numbers)
    {'z', StorageGroup::Numeric, "df", false, false, FormatNumberClass, ParseNumberClass},
};
static_assert(std::size(kTypeClasses) == kTypeClassCount, "one row per data class");

namespace {

// Class letter -> row index + 1 (0: no class), built from the rows.
constexpr std::array<uint8_t, 256> MakeIndex() {
    std::array<uint8_t, 256> index{};
    for (size_t i = 0; i < std::size(kTypeClasses); ++i) {
        index[static_cast<uint8_t>(kTypeClasses[i].letter)] = static_cast<uint8_t>(i + 1);
    }
    return index;
}
constexpr std::array<uint8_t, 256> kIndex = MakeIndex();

}  // namespace

const TypeClass* FindTypeClass(WORD cls) {
    uint8_t slot = kIndex[cls & 0xFF];
    return slot == 0 ? nullptr : &kTypeClasses[slot - 1];
}

int FormatNotSupported(LPCVOID, char, char, LPCSTR, LPSTR, int, int*, BOOL) {
    return 0;
}

int ParseNotSupported(LPVOID, char, char, LPCSTR, LPCSTR, BOOL) {
    return 1;
}

}  // namespace kvlb16
