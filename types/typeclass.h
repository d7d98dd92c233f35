// The table of data classes: one row per class letter, holding what the
// generic entry points (FORMATDATA, PARSEDATA, GETDATASIZE, GETCOMPPROC,
// VALIDTYPE) need to know about the class.
//
// How a class plugs in
// --------------------
// Each class converts between its stored value and text through two
// procedures with the signatures ClassFormatProc and ClassParseProc below.
// They are declared here, one pair per family of classes, and defined in the
// family's own source file (added to types/CMakeLists.txt). A family plugs
// in by replacing FormatNotSupported/ParseNotSupported in its own rows of
// kTypeClasses (types/typeclass.cpp) with its procedures; it edits no other
// row. Until then the row answers "not supported": FORMATDATA returns 0 and
// PARSEDATA returns 1, and nothing links to a missing function.
//
// What the dispatch has done before it calls a class procedure:
//   format: data and out are not NULL, size >= 2, *negative (when negative
//           is given) is 0, and edit_form is already 0 for a class whose row
//           says display_form_only (class i). `picture` may be NULL.
//   parse:  data and text are not NULL. `picture` may be NULL.
// The class procedure then does the whole class step of FORMATDATA or
// PARSEDATA and returns what FORMATDATA/PARSEDATA return (format: as a rule
// the text's length, 0 when nothing was formatted; parse: 0 success, 1
// error). It never writes more than size bytes to out.
//
// The keystroke editors (HANDLECHAR/DELETECHAR) have their own table of
// one row per class, in types/edit_dispatch.cpp.
#pragma once

#include <cstdint>

#include "kvlb16/types.h"

namespace kvlb16 {

using ClassFormatProc = int (*)(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out,
                                int size, int* negative, BOOL edit_form);
using ClassParseProc = int (*)(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                               BOOL skip_validation);

// Which table of stored types a class reads its sizes and comparison
// procedures from (types/typepair.cpp).
enum class StorageGroup : uint8_t {
    Numeric,   // integers, reals and MONEY: classes b, c, i, n, z
    DateTime,  // date-and-time layouts: classes a, k
    Date,      // date layouts: class d
    Time,      // time layouts: class t
    Char,      // one signed byte whatever the type letter: class h
    Text,      // zero-terminated text whatever the type letter: classes m, s
};

struct TypeClass {
    char letter;              // the class letter, case-sensitive
    StorageGroup storage;     // sizes and comparison procedures of its types
    const char* valid_types;  // the type letters VALIDTYPE accepts for the class
    bool ordered;             // GETCOMPPROC hands out its group's procedures; false: NULL
    bool display_form_only;   // FORMATDATA asks the formatter for display form even when
                              // the edit form was requested
    ClassFormatProc format;   // FORMATDATA's class step
    ClassParseProc parse;     // PARSEDATA's class step
};

// The row of a class letter (low byte of `cls`), or nullptr for a letter
// that is no class.
const TypeClass* FindTypeClass(WORD cls);

// The rows, in class-letter order (for tests that walk every class).
inline constexpr int kTypeClassCount = 12;
extern const TypeClass kTypeClasses[kTypeClassCount];

// ---- Class procedures ----------------------------------------------------------
// The row of a class whose converters do not exist yet: nothing is formatted
// (0) and parsing fails (1), nothing is written.
int FormatNotSupported(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                       int* negative, BOOL edit_form);
int ParseNotSupported(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                      BOOL skip_validation);

// Class h (one character) and class s (text): types/typeclass_text.cpp.
int FormatCharClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                    int* negative, BOOL edit_form);
int ParseCharClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                   BOOL skip_validation);
int FormatTextClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                    int* negative, BOOL edit_form);
int ParseTextClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                   BOOL skip_validation);

// Classes c, i, n, z: numbers, and money for type M.
int FormatNumberClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                      int* negative, BOOL edit_form);
int ParseNumberClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                     BOOL skip_validation);

// Classes a, d, k, t: dates and times.
int FormatDateTimeClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                        int* negative, BOOL edit_form);
int ParseDateTimeClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                       BOOL skip_validation);

// Class b: booleans.
int FormatBoolClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                    int* negative, BOOL edit_form);
int ParseBoolClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                   BOOL skip_validation);

// Class m: masked text.
int FormatMaskClass(LPCVOID data, char cls, char type, LPCSTR picture, LPSTR out, int size,
                    int* negative, BOOL edit_form);
int ParseMaskClass(LPVOID data, char cls, char type, LPCSTR picture, LPCSTR text,
                   BOOL skip_validation);

}  // namespace kvlb16
