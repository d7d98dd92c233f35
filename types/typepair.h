// Stored types: the size and ordering procedure of every type letter of each
// storage group, and the comparison procedures GETCOMPPROC hands out.
//
// The size tables answer for every type letter a group knows, also where
// VALIDTYPE refuses the pair for a class (z with l, i with M): callers size
// buffers from a type prefix they have not validated.
#pragma once

#include "kvlb16/types.h"
#include "typeclass.h"

namespace kvlb16 {

struct StoredType {
    char letter;       // the type letter within its group
    int8_t size;       // stored size in bytes; KV_SIZE_TEXT for texts
    COMPPROC compare;  // ordering procedure for the ordered classes of the group
};

// The stored type of `type` (low byte) in the class's group, or nullptr when
// the group has no such letter.
const StoredType* FindStoredType(const TypeClass& cls, WORD type);

// ---- Comparison procedures ----------------------------------------------------
// Each reads its operands byte-wise (any alignment) and answers -1, 0 or 1.
int FAR PASCAL CompareSigned8(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareUnsigned8(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareSigned16(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareUnsigned16(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareSigned32(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareUnsigned32(LPCVOID left, LPCVOID right);
// Reals: -1 when right > left, 1 when left > right, else 0, so an unordered
// pair (a NaN on either side) compares equal.
int FAR PASCAL CompareSingle(LPCVOID left, LPCVOID right);
int FAR PASCAL CompareDouble(LPCVOID left, LPCVOID right);
// MONEY: the signed 64-bit amount.
int FAR PASCAL CompareMoney(LPCVOID left, LPCVOID right);
// Date and time layouts, field by field in the order of the layout's
// significance (year first), the first unequal field deciding.
int FAR PASCAL CompareDateTimeRecord(LPCVOID left, LPCVOID right);  // a/D
int FAR PASCAL CompareDayMsec(LPCVOID left, LPCVOID right);         // a/Q
int FAR PASCAL CompareTm(LPCVOID left, LPCVOID right);              // a/m
int FAR PASCAL CompareDayMinutes(LPCVOID left, LPCVOID right);      // a/q
int FAR PASCAL CompareDateTimeWords(LPCVOID left, LPCVOID right);   // a/s
int FAR PASCAL CompareDatePacked(LPCVOID left, LPCVOID right);      // d/A
int FAR PASCAL CompareDateDmy(LPCVOID left, LPCVOID right);         // d/a
int FAR PASCAL CompareDateYmd(LPCVOID left, LPCVOID right);         // d/d
int FAR PASCAL CompareTimePacked(LPCVOID left, LPCVOID right);      // t/I
int FAR PASCAL CompareTimeHmsc(LPCVOID left, LPCVOID right);        // t/i
int FAR PASCAL CompareTimeHms(LPCVOID left, LPCVOID right);         // t/t
// Texts: ASCII A-Z compare as a-z, other bytes by their unsigned value, up
// to the first difference or the terminator.
int FAR PASCAL CompareText(LPCVOID left, LPCVOID right);

}  // namespace kvlb16
