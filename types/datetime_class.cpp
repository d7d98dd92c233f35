// The class a, d, k and t step of FORMATDATA and PARSEDATA: a stored date
// or time goes through a DATETIME to text and back, and text read back is
// validated (and corrected) before it is stored.
#include "datetime_picture.h"
#include "typeclass.h"

namespace kvlb16 {
namespace {

// Only the layouts of the class's own size table are read or written: a
// pair outside it (d with Q) has no stored size to stay within.
bool HasLayout(char cls, char type) {
    return GETDATASIZE(static_cast<BYTE>(cls), static_cast<BYTE>(type)) > 0;
}

bool HasDate(char cls) {
    return cls != KVC_TIME;
}
bool HasTime(char cls) {
    return cls != KVC_DATE;
}

// Does the picture show the field of this letter (either case)?
bool Shows(LPCSTR picture, char lower) {
    const char upper = static_cast<char>(lower - 'a' + 'A');
    for (; *picture != '\0'; ++picture) {
        if (*picture == lower || *picture == upper) {
            return true;
        }
    }
    return false;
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
        const bool all = picture == nullptr || picture[0] == '\0';
        if (has_date && !VALIDDATE(&value, TRUE, all || Shows(picture, 'y'),
                                   all || Shows(picture, 'm'), all || Shows(picture, 'd'))) {
            invalid = true;
        }
        if (has_time && !VALIDTIME(&value, TRUE, FALSE, all || Shows(picture, 'h'),
                                   all || Shows(picture, 'm'), all || Shows(picture, 's'))) {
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
