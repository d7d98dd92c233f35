// The typed-value engine: data classes, data types, the records values are
// converted through, and the generic entry points that dispatch on a type
// pair.
//
// A value is described by a type pair: a data class letter (what the value
// means) and a data type letter (how it is stored). Functions take the
// letters in 16-bit arguments and look only at the low byte, so a caller may
// pass a char, a WORD or a character read from a format string alike.
//
// A format string may open with a type prefix "%<class><type>", optionally
// followed at once by a second prefix (in a code/data list the second pair
// types the codes). Everything after the prefix is the picture for the
// class's formatter. Without a valid prefix a format means text (s/s).
//
// Records here with a documented byte layout (DATETIME, MONEY) are exact;
// stored values of every type are read and written byte-wise, so callers
// may keep them at any address (grid rows, list items, packed records).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "win16/windef.h"

static_assert(std::endian::native == std::endian::little,
              "stored values are little-endian; a big-endian host needs byte swaps here");

// ---- Data classes ----------------------------------------------------------
// Letters are case-sensitive. kvlb16::kTypeClasses (types/typeclass.h) has
// one row per class.
#define KVC_DATETIME 'a'    // date and time
#define KVC_BOOL 'b'        // boolean (stored in an integer type)
#define KVC_NUMBER2 'c'     // number; treated exactly like KVC_NUMBER
#define KVC_DATE 'd'        // date only
#define KVC_CHAR 'h'        // one character
#define KVC_SCIENTIFIC 'i'  // number, always shown in display form
#define KVC_CLOCK 'k'       // date and time of a running clock (type T only)
#define KVC_MASK 'm'        // text under a mask
#define KVC_NUMBER 'n'      // number
#define KVC_TEXT 's'        // plain text
#define KVC_TIME 't'        // time only
#define KVC_ATM 'z'         // number entered digit by digit from the right

// ---- Data types -------------------------------------------------------------
// The same letter means different storage in different class groups, so the
// constants carry their group.
//
// Integer, real and money storage (classes b, c, i, n, z; b only the integers).
#define KVT_BYTE 'b'    // 1: unsigned 8-bit
#define KVT_CHAR 'h'    // 1: signed 8-bit
#define KVT_INT 'i'     // 2: signed 16-bit
#define KVT_SHORT 's'   // 2: signed 16-bit
#define KVT_UINT 'u'    // 2: unsigned 16-bit
#define KVT_WORD 'w'    // 2: unsigned 16-bit
#define KVT_LONG 'l'    // 4: signed 32-bit
#define KVT_DWORD 'W'   // 4: unsigned 32-bit
#define KVT_FLOAT 'f'   // 4: IEEE single
#define KVT_DOUBLE 'd'  // 8: IEEE double
#define KVT_MONEY 'M'   // 8: MONEY
// Date and time storage (classes a and k; k only KVT_DT_TIMET).
#define KVT_DT_RECORD 'D'   // 10: DATETIME
#define KVT_DT_DAYMSEC 'Q'  // 8: days since 1900-01-01, milliseconds since midnight (both LONG)
#define KVT_DT_TIMET 'T'    // 4: seconds since 1970-01-01 00:00:00 UTC (LONG)
#define KVT_DT_TM 'm'       // 18: struct tm, nine signed 16-bit fields
#define KVT_DT_DAYMIN 'q'   // 4: days since 1900-01-01, minutes since midnight (both WORD)
#define KVT_DT_WORDS 's'    // 16: year, month, day, hour, minute, second, msec, 0 (WORDs)
#define KVT_DT_SERIAL 'u'   // 8: double, days since 1899-12-30 plus the fraction of the day
// Date storage (class d).
#define KVT_D_PACKED 'A'  // 2: bits 0-6 year - 1980, 7-10 month, 11-15 day
#define KVT_D_DMY 'a'     // 6: day (BYTE), month (BYTE), year (WORD), 2 unused bytes
#define KVT_D_YMD 'd'     // 6: year, month, day (WORDs)
#define KVT_D_LONG 'l'    // 4: year * 10000 + month * 100 + day (LONG)
// Time storage (class t).
#define KVT_T_PACKED 'I'  // 2: bits 0-4 hour, 5-10 minute, 11-15 second / 2
#define KVT_T_HMSC 'i'    // 4: hour, minute, second, hundredths (BYTEs)
#define KVT_T_HMS 't'     // 6: hour, minute, second (WORDs)
// Character, mask and text storage (classes h, m, s).
#define KVT_TEXT 's'  // zero-terminated text (m/s, s/s); one byte for h/h

// GETDATASIZE's answer for the zero-terminated text classes m and s.
#define KV_SIZE_TEXT (-1)

// ---- Records -------------------------------------------------------------------
// The unpacked date and time every date and time type converts through; also
// the stored form of a/D. Exactly 10 bytes, little-endian.
struct DATETIME {
    int16_t nYear;       // the full year (1995); signed
    BYTE bMonth;         // 1-12
    BYTE bDay;           // 1-31
    BYTE bHour;          // 0-23
    BYTE bMinute;        // 0-59
    BYTE bSecond;        // 0-59
    BYTE bReserved;      // 0 when the library fills the record; never read
    WORD wMilliseconds;  // 0-999
};
typedef DATETIME FAR* LPDATETIME;
typedef const DATETIME FAR* LPCDATETIME;
static_assert(sizeof(DATETIME) == 10);
static_assert(offsetof(DATETIME, bMonth) == 2 && offsetof(DATETIME, bReserved) == 7 &&
              offsetof(DATETIME, wMilliseconds) == 8);

// A signed 64-bit count of ten-thousandths of the currency unit, stored high
// half first: bytes 0-3 are the high 32 bits, bytes 4-7 the low 32 bits,
// each half little-endian. Read and write it with MoneyGet/MoneySet.
struct MONEY {
    LONG lHigh;   // bits 63..32 of the amount (sign included)
    DWORD dwLow;  // bits 31..0 of the amount
};
typedef MONEY FAR* LPMONEY;
typedef const MONEY FAR* LPCMONEY;
static_assert(sizeof(MONEY) == 8 && offsetof(MONEY, dwLow) == 4);

// The amount of a stored MONEY at any address.
inline int64_t MoneyGet(const void* stored) {
    uint32_t high, low;
    std::memcpy(&high, stored, 4);
    std::memcpy(&low, static_cast<const BYTE*>(stored) + 4, 4);
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// Stores `amount` as a MONEY at any address.
inline void MoneySet(void* stored, int64_t amount) {
    uint64_t bits = static_cast<uint64_t>(amount);
    uint32_t high = static_cast<uint32_t>(bits >> 32), low = static_cast<uint32_t>(bits);
    std::memcpy(stored, &high, 4);
    std::memcpy(static_cast<BYTE*>(stored) + 4, &low, 4);
}

// A comparison procedure: -1 when the value at `left` sorts before the one
// at `right`, 0 when they are equal, 1 when after. The pointers may have any
// alignment.
typedef int(FAR PASCAL* COMPPROC)(LPCVOID left, LPCVOID right);

// ---- Exports (name, ordinal) ------------------------------------------------
// VALIDCLASS 83: 1 for a, b, c, d, h, i, k, m, n, s, t, z.
BOOL VALIDCLASS(WORD cls);
// VALIDTYPE 84: 1 when `type` is one of the class's valid types.
BOOL VALIDTYPE(WORD cls, WORD type);
// GETDATATYPES 115: reads the type prefix (and a second one) of `format`
// into the outputs that are given (each may be NULL; defaults s, s, 0, 0)
// and returns the format just past the prefix or prefixes.
LPCSTR GETDATATYPES(LPCSTR format, LPSTR cls, LPSTR type, LPSTR cls2, LPSTR type2);
// GETDATASIZE 102: stored size in bytes; KV_SIZE_TEXT (-1) for m and s; 0
// for a pair in no size table.
int GETDATASIZE(WORD cls, WORD type);
// FORMATDATA 120: the stored value as text under `picture` (may be NULL),
// at most `size` bytes with the terminator. `negative` (may be NULL)
// receives 1 when the value should show in its second colour. `edit_form`
// asks for the plain text the user edits. Returns the class formatter's
// result, as a rule the text's length; 0 when nothing was formatted.
int FORMATDATA(LPCVOID data, WORD cls, WORD type, LPCSTR picture, LPSTR out, int size,
               int FAR* negative, BOOL edit_form);
// PARSEDATA 119: reads `text` under `picture` into the stored value. 0 on
// success, 1 on error. NULL data or text: 0, nothing stored. Texts (m, s)
// are copied whole: the caller provides room for the text.
int PARSEDATA(LPVOID data, WORD cls, WORD type, LPCSTR picture, LPCSTR text, BOOL skip_validation);
// DATACOPY 176: copies a stored value; texts up to `capacity` bytes with the
// terminator. Returns bytes copied (characters for texts); 0 for NULL.
int DATACOPY(LPVOID destination, LPCVOID source, WORD cls, WORD type, int capacity);
// DATACOMP 166: 1 when the stored values differ (texts case-sensitively),
// 0 when equal or either pointer is NULL.
int DATACOMP(LPCVOID left, LPCVOID right, WORD cls, WORD type);
// GETCOMPPROC 28: the ordering procedure of a pair, or NULL (class z and
// pairs in no table).
COMPPROC GETCOMPPROC(WORD cls, WORD type);
