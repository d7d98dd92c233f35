// DOUBLETODATA and DATATODOUBLE: minimum, maximum and step values of every
// class kept as one double. Numbers go through the stored numeric type;
// dates and times through a serial day number (days since 1899-12-30 with
// the day's fraction, the stored type u of the date-and-time classes).
#include <cstring>

#include "kvlb16/datetime.h"
#include "kvlb16/number.h"

namespace kvlb16 {

namespace {

bool IsNumberClass(char cls) {
    return cls == 'c' || cls == 'n';
}
bool IsDateTimeClass(char cls) {
    return cls == 'a' || cls == 'd' || cls == 't';
}
bool IsRealOrIntegerType(char type) {
    return type != '\0' && std::strchr("bhisuwlWfd", type) != nullptr;
}

}  // namespace

}  // namespace kvlb16

BOOL DOUBLETODATA(const double FAR* value, LPVOID data, WORD cls, WORD type) {
    if (value == nullptr || data == nullptr) {
        return FALSE;
    }
    char c = static_cast<char>(cls & 0xFF);
    if (kvlb16::IsNumberClass(c)) {
        return DOUBLETONUM(data, type, *value);
    }
    if (kvlb16::IsDateTimeClass(c)) {
        // The double is a serial day (type u): unpack it, then store it in
        // the class's own layout.
        DATETIME record;
        return DATATODATETIME(&record, value, KVT_DT_SERIAL) && DATETIMETODATA(&record, data, type);
    }
    return FALSE;
}

BOOL DATATODOUBLE(double FAR* value, LPCVOID data, WORD cls, WORD type) {
    if (value == nullptr || data == nullptr) {
        return FALSE;
    }
    char c = static_cast<char>(cls & 0xFF);
    if (kvlb16::IsNumberClass(c)) {
        if (!kvlb16::IsRealOrIntegerType(static_cast<char>(type & 0xFF))) {
            return FALSE;
        }
        *value = NUMTODOUBLE(data, type);
        return TRUE;
    }
    if (kvlb16::IsDateTimeClass(c)) {
        DATETIME record;
        double serial;
        if (!DATATODATETIME(&record, data, type)) {
            return FALSE;
        }
        if (c == KVC_TIME) {
            // A time has no date: its serial is the day's fraction alone, the
            // same number DOUBLETODATA reads a time from. The empty date of
            // the record would otherwise count as a day of 1992.
            record.nYear = 1899;
            record.bMonth = 12;
            record.bDay = 30;
        }
        if (!DATETIMETODATA(&record, &serial, KVT_DT_SERIAL)) {
            return FALSE;
        }
        *value = serial;
        return TRUE;
    }
    return FALSE;
}
