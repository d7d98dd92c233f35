// International settings: the one library-wide record of separators, default
// date and time pictures and a few texts that the number, money and
// date/time conversions and the keystroke editors read.
//
// GETINTLSETTINGS fills the record from the "Intl" section of WIN.INI (the
// library's start-up calls it; an application may call it again after the
// user changed the settings). The setters override single fields. Every task
// that uses the library shares the record, so a setter called by one
// application changes the conversions of all of them.
//
// Until GETINTLSETTINGS first runs the record holds the values it would read
// from an empty WIN.INI, so conversions used before start-up still get
// usable separators.
#pragma once

#include <cstddef>
#include <type_traits>

#include "win16/windef.h"

// The layout is part of the interface: applications read the record through
// KVGETINTLINFO. 59 bytes, no padding.
#pragma pack(push, 1)
struct INTLINFO {
    char szDateFormat[16];  // default date picture: lower case, the date separator written
                            // as "/", zero-terminated (at most 15 characters); "mm/dd/yyyy"
    char szTimeFormat[16];  // default time picture, zero-terminated: "h:mm:ss", "hh:mm:ss"
                            // with a leading-zero hour, " ap" appended for a 12-hour clock
    char chTimeSep;         // time separator (":")
    char chDateSep;         // date separator ("/")
    char chThousandSep;     // thousands separator (","); 0 when WIN.INI asks for none
    char chDecimalSep;      // decimal separator (".")
    int16_t iTLZero;        // WIN.INI "iTLZero": nonzero for a leading zero on hours (0)
    char szAM[8];           // morning text, zero-terminated ("AM"); kept for applications
    char szPM[8];           // afternoon text, zero-terminated ("PM"); kept for applications
    char szCurrency[5];     // currency symbol, zero-terminated ("$"); kept for applications
};
#pragma pack(pop)
typedef INTLINFO FAR* LPINTLINFO;

static_assert(sizeof(INTLINFO) == 59, "INTLINFO is 59 bytes");
static_assert(std::is_trivially_copyable_v<INTLINFO>);
static_assert(offsetof(INTLINFO, szDateFormat) == 0 && offsetof(INTLINFO, szTimeFormat) == 16 &&
              offsetof(INTLINFO, chTimeSep) == 32 && offsetof(INTLINFO, chDateSep) == 33 &&
              offsetof(INTLINFO, chThousandSep) == 34 && offsetof(INTLINFO, chDecimalSep) == 35 &&
              offsetof(INTLINFO, iTLZero) == 36 && offsetof(INTLINFO, szAM) == 38 &&
              offsetof(INTLINFO, szPM) == 46 && offsetof(INTLINFO, szCurrency) == 54);

// ---- Exports (name, ordinal) ------------------------------------------------
// GETINTLSETTINGS 2: reads the "Intl" section of WIN.INI into the record.
// Keys, in the order read: sThousand, sDecimal, sDate, sShortDate (lower-
// cased, the date separator replaced by "/", cut to 15 characters), sTime,
// iTLZero, iTime, s1159, s2359, sCurrency. Returns the result of the last
// profile read (the length of the currency text); callers ignore it.
int GETINTLSETTINGS();
// KVGETINTLINFO 283: the record. Read it; do not keep its values across a
// call that may change the settings.
LPINTLINFO KVGETINTLINFO();

// SETDECIMALSEP 112, SETTHOUSANDSSEP 113, SETDATESEP 110, SETTIMESEP 111:
// store one separator. 0, nothing changed, for a character of 0x80 or above,
// an ASCII letter, a digit or the terminator 0; else 1.
BOOL SETDECIMALSEP(char sep);
BOOL SETTHOUSANDSSEP(char sep);
BOOL SETDATESEP(char sep);
BOOL SETTIMESEP(char sep);

// SETDEFDATEFORMAT 108: 0 for NULL or a picture without a day (d/D), month
// (m/M) or year (y/Y) letter; else stores at most 15 characters, lower-
// cased, and returns 1. The date separator in it is kept as written.
BOOL SETDEFDATEFORMAT(LPCSTR picture);
// SETDEFTIMEFORMAT 109: 0 for NULL or a picture without an hour (h/H) or
// minute (m/M) letter; else stores at most 15 characters, lower-cased, and
// returns 1.
BOOL SETDEFTIMEFORMAT(LPCSTR picture);
