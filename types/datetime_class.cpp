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

// The fields a picture shows, by their letters in either case.
struct ShownFields {
    bool year = false, month_or_minute = false, day = false, hour = false, second = false;
};

ShownFields FieldsShownBy(LPCSTR picture) {
    ShownFields f;
    for (; *picture != '\0'; ++picture) {
        switch (*picture | 0x20) {  // ASCII letters to lower case
            case 'y':
                f.year = true;
                break;
            case 'm':
                f.month_or_minute = true;
                break;
            case 'd':
                f.day = true;
                break;
            case 'h':
                f.hour = true;
                break;
            case 's':
                f.second = true;
                break;
        }
    }
    return f;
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
        ShownFields f;
        if (picture == nullptr || picture[0] == '\0') {
            f = {true, true, true, true, true};
        } else {
            f = FieldsShownBy(picture);
        }
        if (has_date && !VALIDDATE(&value, TRUE, f.year, f.month_or_minute, f.day)) {
            invalid = true;
        }
        if (has_time && !VALIDTIME(&value, TRUE, FALSE, f.hour, f.month_or_minute, f.second)) {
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
