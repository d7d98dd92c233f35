// The class a, d, k and t step of FORMATDATA and PARSEDATA: a stored date
// or time goes through a DATETIME to text and back, and text read back is
// validated (and corrected) before it is stored.
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "datetime_picture.h"
#include "typeclass.h"

namespace kvlb16 {
namespace {

// Only the layouts of the class's own size table are read or written: a
// pair outside it (d with Q) has no stored size to stay within. Class k
// answers for sizes as class a does.
bool HasLayout(char cls, char type) {
    const char* types = cls == KVC_DATE ? "Aadl" : cls == KVC_TIME ? "Iit" : "DQTmqsu";
    for (; *types != '\0'; ++types) {
        if (*types == type) {
            return true;
        }
    }
    return false;
}

bool HasDate(char cls) {
    return cls != KVC_TIME;
}
bool HasTime(char cls) {
    return cls != KVC_DATE;
}

// The fields a picture shows, by their letters in either case: one bit
// per letter, looked up in a table so that scanning a picture costs no
// branch per character.
enum ShownField : uint8_t {
    kShowsYear = 1,
    kShowsMonthOrMinute = 2,  // m stands for both
    kShowsDay = 4,
    kShowsHour = 8,
    kShowsSecond = 16,
    kShowsAll = 31,
};

constexpr std::array<uint8_t, 256> MakeShownTable() {
    std::array<uint8_t, 256> table{};
    const std::pair<char, uint8_t> letters[] = {{'y', kShowsYear},
                                                {'m', kShowsMonthOrMinute},
                                                {'d', kShowsDay},
                                                {'h', kShowsHour},
                                                {'s', kShowsSecond}};
    for (auto [letter, bit] : letters) {
        table[static_cast<uint8_t>(letter)] = bit;
        table[static_cast<uint8_t>(letter - 32)] = bit;
    }
    return table;
}
constexpr std::array<uint8_t, 256> kShownBy = MakeShownTable();

uint8_t FieldsShownBy(LPCSTR picture) {
    uint8_t shown = 0;
    for (; *picture != '\0'; ++picture) {
        shown |= kShownBy[static_cast<uint8_t>(*picture)];
    }
    return shown;
}

}  // namespace

int FormatDateTimeClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                        int*, BOOL edit_form) {
    DATETIME value;
    if (!HasLayout(cls, type) || !DATATODATETIME(&value, data, static_cast<BYTE>(type))) {
        return 0;
    }
    return FormatDateTime(value, picture, out, size, edit_form != 0, HasDate(cls), HasTime(cls),
                          CurrentDateTimeSettings());
}

int ParseDateTimeClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                       BOOL skip_validation) {
    if (!HasLayout(cls, type)) {
        return 1;
    }
    const bool has_date = HasDate(cls), has_time = HasTime(cls);
    DATETIME value;
    ParseDateTime(value, text, picture, has_date, has_time, CurrentDateTimeSettings());
    bool invalid = false;
    if (!skip_validation) {
        // Only the fields the picture shows are checked. An empty picture
        // reads text under the default pictures, which show every field,
        // so it is checked like no picture at all.
        const uint8_t f =
            picture == nullptr || picture[0] == '\0' ? uint8_t{kShowsAll} : FieldsShownBy(picture);
        if (has_date &&
            !VALIDDATE(&value, TRUE, f & kShowsYear, f & kShowsMonthOrMinute, f & kShowsDay)) {
            invalid = true;
        }
        if (has_time && !VALIDTIME(&value, TRUE, FALSE, f & kShowsHour, f & kShowsMonthOrMinute,
                                   f & kShowsSecond)) {
            invalid = true;
        }
    }
    // The corrected value is stored even when a check failed.
    if (!DATETIMETODATA(&value, data, static_cast<BYTE>(type))) {
        invalid = true;
    }
    return invalid ? 1 : 0;
}

}  // namespace kvlb16
