// Date/time pictures: showing a DATETIME under a picture, building the
// effective picture from the application's picture and the user's default
// pictures, and reading typed text back under the effective picture.
//
// Pictures are walked as they are, without a parsed form: a date picture is
// a handful of characters, and the walk is cheaper than any cache lookup
// keyed by the picture and the international settings it depends on.
//
// A value without a date part (class t) has no month, so there "m" always
// means minutes and its effective picture never asks for date fields, and
// the am/pm mark is kept in an effective picture only together with the
// hour it qualifies; a time picture such as "mm:ss" thus shows and reads
// minutes and seconds.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "datetime_picture.h"
#include "intl_internal.h"

namespace kvlb16 {
namespace {

// Names held in lower case; the picture letters decide the case shown.
constexpr const char* kWeekdayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                         "thursday", "friday", "saturday"};
constexpr const char* kMonthNames[] = {"january",   "february", "march",    "april",
                                       "may",       "june",     "july",     "august",
                                       "september", "october",  "november", "december"};
static_assert(std::size(kWeekdayNames) == 7 && std::size(kMonthNames) == 12);

constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
constexpr bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `lower` (a lower-case letter) in the case of the picture letter `model`.
constexpr char InCaseOf(char lower, char model) {
    return IsUpper(model) && lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
}

// The letters that stand for a field of the record.
constexpr bool IsFieldLetter(char c) {
    switch (Lower(c)) {
        case 'd':
        case 'f':
        case 'h':
        case 'm':
        case 's':
        case 'y':
            return true;
        default:
            return false;
    }
}

// Length of the run of the letter at `pic[i]`, case ignored.
size_t RunLength(const char* pic, size_t i) {
    char letter = Lower(pic[i]);
    size_t j = i + 1;
    while (Lower(pic[j]) == letter) {
        ++j;
    }
    return j - i;
}

// "a" directly followed by "p", either case, anywhere: the 12-hour clock.
bool HasAmPm(const char* pic) {
    for (; *pic != '\0'; ++pic) {
        if (Lower(pic[0]) == 'a' && Lower(pic[1]) == 'p') {
            return true;
        }
    }
    return false;
}

// Appends to the caller's buffer, never past size - 1 characters; what
// does not fit is cut.
class Writer {
public:
    Writer(char* out, int size) : out_(out), limit_(size - 1) {}

    bool Full() const { return length_ >= limit_; }

    void Put(char c) {
        if (length_ < limit_) {
            out_[length_++] = c;
        }
    }

    // A separator of 0 (an application cleared it) shows nothing rather
    // than ending the text early.
    void PutSeparator(char c) {
        if (c != '\0') {
            Put(c);
        }
    }

    // `value` in decimal, zero-padded to `width` digits.
    void PutNumber(uint32_t value, int width) {
        // The common fields (days, months, times, years) without a loop
        // whose trip count changes from value to value.
        if (value < 100 && width <= 2 && length_ + 2 <= limit_) {
            if (value >= 10 || width == 2) {
                out_[length_++] = static_cast<char>('0' + value / 10);
            }
            out_[length_++] = static_cast<char>('0' + value % 10);
            return;
        }
        if (value < 10000 && width == 4 && length_ + 4 <= limit_) {
            out_[length_] = static_cast<char>('0' + value / 1000);
            out_[length_ + 1] = static_cast<char>('0' + value / 100 % 10);
            out_[length_ + 2] = static_cast<char>('0' + value / 10 % 10);
            out_[length_ + 3] = static_cast<char>('0' + value % 10);
            length_ += 4;
            return;
        }
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int pad = width - count; pad > 0; --pad) {
            Put('0');
        }
        while (count > 0) {
            Put(digits[--count]);
        }
    }

    // A name whose first letter takes the case of `first_model` and the
    // others the case of `rest_model`; `length` 0 means the whole name.
    void PutName(const char* name, size_t length, char first_model, char rest_model) {
        for (size_t k = 0; name[k] != '\0' && (length == 0 || k < length); ++k) {
            Put(InCaseOf(name[k], k == 0 ? first_model : rest_model));
        }
    }

    int Finish() {
        out_[length_] = '\0';
        return length_;
    }

private:
    char* out_;       // the caller's buffer
    int limit_;       // characters that fit before the terminator
    int length_ = 0;  // characters written so far
};

// "m" at pic[i] means minutes when an hour has been shown and an "h" stands
// one or two places before it; otherwise it means month. Without a date
// part there is no month to mean.
bool IsMinuteContext(const char* pic, size_t i, bool hour_shown, bool has_date) {
    if (!has_date) {
        return true;
    }
    return hour_shown &&
           ((i >= 1 && Lower(pic[i - 1]) == 'h') || (i >= 2 && Lower(pic[i - 2]) == 'h'));
}

// The longest form of a field token; longer runs are split into pieces.
size_t LongestToken(char letter, bool minute) {
    switch (letter) {
        case 'y':
        case 'd':
            return 4;
        case 'm':
            return minute ? 2 : 4;
        default:  // h, s, f
            return 2;
    }
}

int Weekday(const DATETIME& v) {
    LONG jd = DATETOJUL(v.nYear, v.bMonth, v.bDay);
    int weekday = static_cast<int>((int64_t{jd} + 1) % 7);
    return weekday < 0 ? weekday + 7 : weekday;
}

// Shows one token: `piece` letters of the field letter at pic[i].
void PutField(const DATETIME& v, const char* pic, size_t i, size_t piece, bool minute,
              bool twelve_hour, Writer& w) {
    char c = pic[i];
    switch (Lower(c)) {
        case 'y': {
            int year = v.nYear;
            if (piece == 1) {
                w.Put(c);
            } else if (piece == 4) {
                if (year < 0) {
                    w.Put('-');
                    year = -year;
                }
                w.PutNumber(static_cast<uint32_t>(year), 4);
            } else {
                w.PutNumber(static_cast<uint32_t>((year % 100 + 100) % 100), 2);
                if (piece == 3) {
                    w.Put(pic[i + 2]);
                }
            }
            break;
        }
        case 'd':
            if (piece <= 2) {
                w.PutNumber(v.bDay, static_cast<int>(piece));
            } else {
                w.PutName(kWeekdayNames[Weekday(v)], piece == 3 ? 3 : 0, c, pic[i + 1]);
            }
            break;
        case 'm':
            if (minute) {
                if (piece == 1) {
                    w.Put(c);
                } else {
                    w.PutNumber(v.bMinute, 2);
                }
            } else if (piece <= 2 || v.bMonth > 12) {
                // A month beyond the name table comes only from damaged data;
                // its number is shown rather than a name from outside it.
                w.PutNumber(v.bMonth, piece == 2 ? 2 : 1);
            } else {
                const char* name = kMonthNames[v.bMonth == 0 ? 0 : v.bMonth - 1];
                w.PutName(name, piece == 3 ? 3 : 0, c, pic[i + 1]);
            }
            break;
        case 'h': {
            int hour = v.bHour;
            if (twelve_hour) {
                hour %= 12;
                if (hour == 0) {
                    hour = 12;
                }
            }
            w.PutNumber(static_cast<uint32_t>(hour), static_cast<int>(piece));
            break;
        }
        case 's':
            if (piece == 1) {
                w.Put(c);
            } else {
                w.PutNumber(v.bSecond, 2);
            }
            break;
        case 'f':
            if (piece == 1) {
                w.Put(c);
            } else {
                w.PutNumber(v.wMilliseconds, 1);
            }
            break;
    }
}

void WalkDisplayPicture(const DATETIME& v, const char* pic, bool has_date,
                        const DateTimeSettings& s, Writer& w) {
    const bool twelve_hour = HasAmPm(pic);
    bool hour_shown = false;
    size_t i = 0;
    while (pic[i] != '\0' && !w.Full()) {
        const char c = pic[i];
        const char lc = Lower(c);
        if (IsFieldLetter(c)) {
            size_t run = RunLength(pic, i);
            while (run > 0) {
                bool minute = lc == 'm' && IsMinuteContext(pic, i, hour_shown, has_date);
                size_t piece = std::min(run, LongestToken(lc, minute));
                PutField(v, pic, i, piece, minute, twelve_hour, w);
                if (lc == 'h') {
                    hour_shown = true;
                }
                i += piece;
                run -= piece;
            }
            continue;
        }
        switch (c) {
            case 'a':
            case 'A':
                if (Lower(pic[i + 1]) == 'p') {
                    w.Put(InCaseOf(v.bHour >= 12 ? 'p' : 'a', c));
                    w.Put(InCaseOf('m', pic[i + 1]));
                    i += 2;
                } else {
                    w.Put(c);
                    ++i;
                }
                break;
            case '/':
                w.PutSeparator(s.date_separator);
                ++i;
                break;
            case ':':
                w.PutSeparator(s.time_separator);
                ++i;
                break;
            case '\\':
                // Quotes the next character; a trailing backslash shows nothing.
                if (pic[i + 1] != '\0') {
                    w.Put(pic[i + 1]);
                    i += 2;
                } else {
                    ++i;
                }
                break;
            case '[': {
                // A colour group shows nothing; one left open runs to the end.
                const char* close = std::strchr(pic + i, ']');
                i = close != nullptr ? static_cast<size_t>(close - pic) + 1 : std::strlen(pic);
                break;
            }
            default:
                w.Put(c);
                ++i;
                break;
        }
    }
}

// Which fields an application's picture asks for, and how.
struct AskedFields {
    bool day = false;         // a d anywhere
    bool month = false;       // an m that is not a minute
    bool year = false;        // a y anywhere
    bool four_digit = false;  // "yyyy" asked for while the default shows two digits
    bool hour = false;        // an h anywhere
    bool minute = false;      // "mm" (after a time separator when a date is shown too)
    bool second = false;      // "ss"
    bool Date() const { return day || month || year; }
    bool Time() const { return hour || minute || second; }
};

bool ContainsYYYY(const char* text, size_t length) {
    for (size_t k = 0; k + 4 <= length; ++k) {
        if (Lower(text[k]) == 'y' && Lower(text[k + 1]) == 'y' && Lower(text[k + 2]) == 'y' &&
            Lower(text[k + 3]) == 'y') {
            return true;
        }
    }
    return false;
}

AskedFields FieldsAskedBy(const char* pic, bool has_date, bool has_time,
                          const DateTimeSettings& s) {
    // One pass over the picture, case ignored.
    const char time_sep = Lower(s.time_separator);
    long first_y = -1, first_m = -1, first_h = -1, first_time_sep = -1, last_mm = -1;
    bool any_d = false, any_ss = false;
    for (long k = 0; pic[k] != '\0'; ++k) {
        const char lc = Lower(pic[k]);
        const char next = Lower(pic[k + 1]);
        if (lc == 'd') {
            any_d = true;
        } else if (lc == 'y') {
            if (first_y < 0) {
                first_y = k;
            }
        } else if (lc == 'm') {
            if (first_m < 0) {
                first_m = k;
            }
            if (next == 'm') {
                last_mm = k;
            }
        } else if (lc == 'h') {
            if (first_h < 0) {
                first_h = k;
            }
        } else if (lc == 's') {
            any_ss = any_ss || next == 's';
        }
        if ((lc == ':' || lc == time_sep) && first_time_sep < 0) {
            first_time_sep = k;
        }
    }
    AskedFields f;
    f.day = has_date && any_d;
    f.year = has_date && first_y >= 0;
    f.month = has_date && first_m >= 0 && !(has_time && first_h >= 0 && first_m > first_h);
    if (f.year) {
        const char* y = pic + first_y;
        bool yyyy = Lower(y[1]) == 'y' && Lower(y[2]) == 'y' && Lower(y[3]) == 'y';
        f.four_digit = yyyy && !ContainsYYYY(s.date_picture, s.date_length);
    }
    f.hour = has_time && first_h >= 0;
    if (has_time) {
        f.minute = f.Date() ? first_time_sep >= 0 && last_mm > first_time_sep : last_mm >= 0;
    }
    f.second = has_time && any_ss;
    return f;
}

// Appends to an effective picture; the bound is never reached by
// construction, it only guards the buffer.
struct PictureBuilder {
    char* out;
    int length = 0;
    void Put(char c) {
        if (length < kEffectivePictureSize - 1) {
            out[length++] = c;
        }
    }
};

bool IsDateSeparator(char c, const DateTimeSettings& s) {
    return c == '/' || (c != '\0' && c == s.date_separator);
}

bool IsTimeSeparator(char c, const DateTimeSettings& s) {
    return c == ':' || (c != '\0' && c == s.time_separator);
}

// The default date picture without the fields that are not asked for, and
// without the separators that belonged to them.
void BuildDatePart(const AskedFields& f, const DateTimeSettings& s, PictureBuilder& b) {
    bool after_left_out = false;  // a field was left out; the next non-field character is special
    for (size_t k = 0; k < s.date_length; ++k) {
        const char c = s.date_picture[k];
        const char lc = Lower(c);
        if (lc == 'd' || lc == 'm' || lc == 'y') {
            bool asked = lc == 'd' ? f.day : lc == 'm' ? f.month : f.year;
            if (!asked) {
                after_left_out = true;
                continue;
            }
            b.Put(c);
            if (lc == 'y' && f.four_digit) {
                b.Put(c);
            }
            continue;
        }
        if (!after_left_out) {
            b.Put(c);
            continue;
        }
        after_left_out = false;
        if (b.length > 0 && IsDateSeparator(b.out[b.length - 1], s)) {
            b.out[b.length - 1] = c;
        } else if (!IsDateSeparator(c, s)) {
            b.Put(c);
        }
    }
    if (after_left_out && b.length > 0 && IsDateSeparator(b.out[b.length - 1], s)) {
        --b.length;
    }
}

// The default time picture with only the asked-for fields, the separators
// between kept fields, and the am/pm mark (with its spaces) when the hour
// is kept.
void BuildTimePart(const AskedFields& f, const DateTimeSettings& s, PictureBuilder& b) {
    char last_kept = 0;  // the field letter kept just before, 0 after anything else
    for (size_t k = 0; k < s.time_length; ++k) {
        const char c = s.time_picture[k];
        const char lc = Lower(c);
        char kept = 0;
        if ((lc == 'h' && f.hour) || (lc == 'm' && f.minute) || (lc == 's' && f.second)) {
            b.Put(c);
            kept = lc;
        } else if (lc == 'h' || lc == 'm' || lc == 's') {
            // dropped field
        } else if (c == ' ' || lc == 'a' || lc == 'p') {
            if (f.hour) {
                b.Put(c);
            }
        } else if (IsTimeSeparator(c, s)) {
            if ((last_kept == 'h' && (f.minute || f.second)) || (last_kept == 'm' && f.second)) {
                b.Put(c);
            }
        }
        last_kept = kept;
    }
}

// Reads the leading digits of text[begin, end); none read as 0. Saturates
// well above any field's range so that long runs of digits cannot wrap.
uint32_t ReadNumber(const char* begin, const char* end) {
    uint32_t value = 0;
    for (; begin < end && IsDigit(*begin); ++begin) {
        if (value < 100000000) {
            value = value * 10 + static_cast<uint32_t>(*begin - '0');
        }
    }
    return value;
}

BYTE ClampByte(uint32_t v) {
    return static_cast<BYTE>(std::min<uint32_t>(v, 0xFF));
}

}  // namespace

DateTimeSettings DateTimeSettingsOf(const INTLINFO& intl) {
    DateTimeSettings s;
    s.date_picture = intl.szDateFormat;
    s.date_length = strnlen(intl.szDateFormat, sizeof(intl.szDateFormat));
    s.time_picture = intl.szTimeFormat;
    s.time_length = strnlen(intl.szTimeFormat, sizeof(intl.szTimeFormat));
    s.date_separator = intl.chDateSep;
    s.time_separator = intl.chTimeSep;
    return s;
}

DateTimeSettings CurrentDateTimeSettings() {
    return DateTimeSettingsOf(Intl());
}

int BuildEffectivePicture(LPCSTR picture, bool has_date, bool has_time, const DateTimeSettings& s,
                          char (&out)[kEffectivePictureSize]) {
    PictureBuilder b{out};
    if (picture == nullptr || picture[0] == '\0') {
        for (size_t k = 0; has_date && k < s.date_length; ++k) {
            b.Put(s.date_picture[k]);
        }
        if (has_time) {
            if (b.length > 0) {
                b.Put(' ');
            }
            for (size_t k = 0; k < s.time_length; ++k) {
                b.Put(s.time_picture[k]);
            }
        }
    } else {
        AskedFields f = FieldsAskedBy(picture, has_date, has_time, s);
        if (f.Date()) {
            BuildDatePart(f, s, b);
            if (f.Time()) {
                b.Put(' ');
            }
        }
        if (f.Time()) {
            BuildTimePart(f, s, b);
        }
    }
    out[b.length] = '\0';
    return b.length;
}

namespace {

// The effective pictures built lately. Reading typed text builds one on
// every call, from the application's picture and both default pictures, so
// the last few are kept together with everything they were built from; a
// change of the settings or of the picture simply misses. Pictures longer
// than an entry holds are built each time. The library runs one task at a
// time, so the cache needs no lock.
constexpr size_t kCachedPictureSize = 40;
constexpr int kEffectiveCacheEntries = 4;

struct EffectiveCacheEntry {
    bool used = false;                         // holds a picture
    bool has_date = false, has_time = false;   // the flags it was built for
    char picture[kCachedPictureSize];          // the application's picture, terminated
    char date_picture[16], time_picture[16];   // the default pictures (not terminated)
    uint8_t date_length = 0, time_length = 0;  // their lengths
    char date_separator = 0, time_separator = 0;
    char effective[kEffectivePictureSize];  // the picture built, terminated
    int length = 0;                         // its length
};

struct EffectiveCache {
    EffectiveCacheEntry entries[kEffectiveCacheEntries];
    int next = 0;  // the entry replaced next (round robin)
};
EffectiveCache g_effective_cache;

bool Matches(const EffectiveCacheEntry& e, const char* picture, size_t picture_length,
             bool has_date, bool has_time, const DateTimeSettings& s) {
    return e.used && e.has_date == has_date && e.has_time == has_time &&
           e.date_separator == s.date_separator && e.time_separator == s.time_separator &&
           e.date_length == s.date_length && e.time_length == s.time_length &&
           std::memcmp(e.picture, picture, picture_length + 1) == 0 &&
           std::memcmp(e.date_picture, s.date_picture, s.date_length) == 0 &&
           std::memcmp(e.time_picture, s.time_picture, s.time_length) == 0;
}

// BuildEffectivePicture through the cache.
int EffectivePicture(LPCSTR picture, bool has_date, bool has_time, const DateTimeSettings& s,
                     char (&out)[kEffectivePictureSize]) {
    const char* pic = picture != nullptr ? picture : "";
    const size_t length = strnlen(pic, kCachedPictureSize);
    if (length == kCachedPictureSize) {
        return BuildEffectivePicture(picture, has_date, has_time, s, out);
    }
    EffectiveCache& cache = g_effective_cache;
    for (const EffectiveCacheEntry& e : cache.entries) {
        if (Matches(e, pic, length, has_date, has_time, s)) {
            std::memcpy(out, e.effective, static_cast<size_t>(e.length) + 1);
            return e.length;
        }
    }
    EffectiveCacheEntry& e = cache.entries[cache.next];
    cache.next = (cache.next + 1) % kEffectiveCacheEntries;
    e.length = BuildEffectivePicture(picture, has_date, has_time, s, e.effective);
    std::memcpy(e.picture, pic, length + 1);
    std::memcpy(e.date_picture, s.date_picture, s.date_length);
    std::memcpy(e.time_picture, s.time_picture, s.time_length);
    e.date_length = static_cast<uint8_t>(s.date_length);
    e.time_length = static_cast<uint8_t>(s.time_length);
    e.date_separator = s.date_separator;
    e.time_separator = s.time_separator;
    e.has_date = has_date;
    e.has_time = has_time;
    e.used = true;
    std::memcpy(out, e.effective, static_cast<size_t>(e.length) + 1);
    return e.length;
}

}  // namespace

int FormatDateTime(const DATETIME& value, LPCSTR picture, LPSTR out, int size, bool edit_form,
                   bool has_date, bool has_time, const DateTimeSettings& settings) {
    if (out == nullptr || size <= 0) {
        return 0;
    }
    const char* pic = picture;
    char effective[kEffectivePictureSize];
    const bool empty = picture == nullptr || picture[0] == '\0';
    if (edit_form || empty) {
        // A date and time at exactly midnight, shown without a picture, is
        // shown as its date.
        if (has_date && has_time && empty && value.bHour == 0 && value.bMinute == 0 &&
            value.bSecond == 0 && value.wMilliseconds == 0) {
            has_time = false;
        }
        EffectivePicture(picture, has_date, has_time, settings, effective);
        pic = effective;
    }
    Writer w(out, size);
    WalkDisplayPicture(value, pic, has_date, settings, w);
    return w.Finish();
}

void ParseDateTime(DATETIME& value, LPCSTR text, LPCSTR picture, bool has_date, bool has_time,
                   const DateTimeSettings& settings) {
    value = DATETIME{};
    if (text == nullptr) {
        return;
    }
    char pic[kEffectivePictureSize];
    EffectivePicture(picture, has_date, has_time, settings, pic);
    bool minutes = !has_date;  // after an hour "m" reads minutes; without a date it always does
    size_t i = 0, j = 0;
    while (pic[i] != '\0' && text[j] != '\0') {
        const char lc = Lower(pic[i]);
        if (IsFieldLetter(lc)) {
            // A run takes as many characters as it is long, and one digit
            // more when no field follows it at once, so "m/d" reads "12/5".
            size_t run = RunLength(pic, i);
            size_t end = j;
            while (end - j < run && text[end] != '\0') {
                ++end;
            }
            if (!IsFieldLetter(pic[i + run]) && IsDigit(text[end])) {
                ++end;
            }
            uint32_t number = ReadNumber(text + j, text + end);
            switch (lc) {
                case 'y':
                    value.nYear = static_cast<int16_t>(std::min<uint32_t>(number, INT16_MAX));
                    break;
                case 'd':
                    value.bDay = ClampByte(number);
                    break;
                case 'h':
                    value.bHour = ClampByte(number);
                    minutes = true;
                    break;
                case 'm':
                    (minutes ? value.bMinute : value.bMonth) = ClampByte(number);
                    break;
                case 's':
                    value.bSecond = ClampByte(number);
                    break;
                case 'f':
                    value.wMilliseconds = static_cast<WORD>(std::min<uint32_t>(number, 0xFFFF));
                    break;
            }
            i += run;
            j = end;
            continue;
        }
        if (lc == 'a') {
            const char t = text[j];
            if ((t == 'a' || t == 'A') && value.bHour == 12) {
                value.bHour = 0;
            } else if ((t == 'p' || t == 'P') && value.bHour < 12) {
                value.bHour = static_cast<BYTE>(value.bHour + 12);
            }
        }
        ++i;
        ++j;
    }
}

}  // namespace kvlb16

using namespace kvlb16;

int DATETIMETOSTRING(LPCDATETIME value, LPCSTR picture, LPSTR out, int size, BOOL edit_form,
                     BOOL has_date, BOOL has_time) {
    if (value == nullptr) {
        return 0;
    }
    return FormatDateTime(*value, picture, out, size, edit_form != 0, has_date != 0, has_time != 0,
                          CurrentDateTimeSettings());
}

BOOL STRINGTODATETIME(LPDATETIME value, LPCSTR text, LPCSTR picture, BOOL has_date, BOOL has_time) {
    if (value == nullptr) {
        return FALSE;
    }
    ParseDateTime(*value, text, picture, has_date != 0, has_time != 0, CurrentDateTimeSettings());
    return TRUE;
}
