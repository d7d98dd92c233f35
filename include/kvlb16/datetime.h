// Dates and times: Julian day numbers, the millisecond helpers, validation,
// the conversions between DATETIME and the thirteen stored date and time
// layouts, and the date/time pictures.
//
// Every stored date or time type (see the KVT_DT_*, KVT_D_* and KVT_T_*
// letters in types.h) is converted through the unpacked DATETIME record.
// Text goes through a picture. Two pictures are in play: the application's
// picture, used literally for display, and the effective picture derived
// from it and the user's default date and time pictures (INTLINFO), used for
// the edit form and for reading text back. The application's picture decides
// which fields appear; the user's settings decide their order and separators
// while editing.
//
// Display picture tokens (letters in either case; a run is a sequence of the
// same letter, split when longer than the token's longest form):
//   y literal, yy two-digit year, yyy two-digit year + "y", yyyy four-digit
//   d day, dd two digits, ddd short weekday name, dddd full weekday name
//   m/mm month (or minute right after an hour), mmm/mmmm month names
//   h/hh hour (12-hour when "ap" appears in the picture), ss second,
//   ff milliseconds, ap "am"/"pm" in the picture letters' case,
//   / and : the INTLINFO separators, \ quotes the next character,
//   [ ... ] a colour group (shows nothing), anything else as itself.
//
// Times are always held 0-23 in the record.
#pragma once

#include "kvlb16/types.h"

// ---- Calendar ------------------------------------------------------------------
// DATETOJUL 180: the Julian day number of a date; the Julian calendar up to
// 1582-10-04, the Gregorian from 1582-10-15. Year 0 is taken as 1992; a
// negative year counts back from 1 BC (-1) since there is no year 0.
// 1900-01-01 is 2,415,021.
LONG DATETOJUL(int year, int month, int day);
// JULTODATE 167: the date of a Julian day number (inverse of DATETOJUL). Any
// output may be NULL.
void JULTODATE(LONG julian, int FAR* year, BYTE FAR* month, BYTE FAR* day);
// MSECTOHMSF 172: splits milliseconds since midnight; hours are kept in 8
// bits. Any output may be NULL. Returns the millisecond part, or 0 when the
// milliseconds output is NULL.
WORD MSECTOHMSF(DWORD msec, BYTE FAR* hours, BYTE FAR* minutes, BYTE FAR* seconds,
                WORD FAR* milliseconds);
// HMSFTOMSEC 299: hours * 3,600,000 + minutes * 60,000 + seconds * 1,000 +
// milliseconds (32-bit, wrapping).
DWORD HMSFTOMSEC(WORD hours, WORD minutes, WORD seconds, WORD milliseconds);

// ---- Validation ----------------------------------------------------------------
// VALIDDATE 267: 1 when the checked fields form a valid date. With `fix`,
// the record is corrected as well: a checked year of 0-99 becomes 1900-1999
// and one above 2200 becomes year / 100 + 1900 (the year itself is never
// invalid); the month is clamped into 1-12 and the day into the month. A day
// checked without a month check against a month outside 1-12 is checked
// against 31 days.
BOOL VALIDDATE(LPDATETIME value, BOOL fix, BOOL check_year, BOOL check_month, BOOL check_day);
// VALIDTIME 268: 1 when the checked fields form a valid time: the hour 0-23
// (1-12 with `twelve_hour`), minute and second 0-59. With `fix` an
// out-of-range field is clamped.
BOOL VALIDTIME(LPDATETIME value, BOOL fix, BOOL twelve_hour, BOOL check_hour, BOOL check_minute,
               BOOL check_second);

// ---- Stored layouts ------------------------------------------------------------
// DATATODATETIME 117: reads a stored value of `type` into the record (zeroed
// first). 0 for NULL pointers, an unknown type, a T value before 1970 or
// one the local-time conversion refuses, and a day count or serial whose
// year the record cannot hold.
BOOL DATATODATETIME(LPDATETIME value, LPCVOID data, WORD type);
// DATETIMETODATA 116: stores the record as `type`. 0, with nothing written,
// for NULL pointers, an unknown type, and a date the type cannot hold: A
// outside 1980-2107, q outside 1900-01-01..2079-06-06, T and m for years the
// local-time conversion refuses (1900 and earlier) and T beyond the signed
// 32-bit seconds count.
BOOL DATETIMETODATA(LPCDATETIME value, LPVOID data, WORD type);

// ---- Text ----------------------------------------------------------------------
// DATETIMETOSTRING 186: the record as text. In display form a non-empty
// picture is used literally; in edit form, or without a picture, the
// effective picture is used. Writes at most size - 1 characters and the
// terminator; returns the number of characters written.
int DATETIMETOSTRING(LPCDATETIME value, LPCSTR picture, LPSTR out, int size, BOOL edit_form,
                     BOOL has_date, BOOL has_time);
// STRINGTODATETIME 142: reads text typed under the effective picture into
// the record (zeroed first). Never fails (returns 1): nonsense gives zero or
// partial fields, which VALIDDATE and VALIDTIME report. A number too large
// for its field is kept at the field's maximum, so it never wraps into a
// valid value.
BOOL STRINGTODATETIME(LPDATETIME value, LPCSTR text, LPCSTR picture, BOOL has_date, BOOL has_time);
