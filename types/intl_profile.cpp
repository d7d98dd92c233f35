// GETINTLSETTINGS: fills the international settings record from the "Intl"
// section of WIN.INI.
#include <cstring>

#include "intl_internal.h"
#include "win16/kernel.h"

namespace kvlb16 {

namespace {

constexpr char kSection[] = "Intl";

// Reads a one-character setting. The profile always supplies a value, but a
// key written empty ("sDecimal=") supplies nothing; a decimal, date or time
// separator cannot be empty, so those keep the default. An empty sThousand is
// kept as 0, "no thousands separator", which the number layout honours.
void ReadSeparator(const char* key, const char* fallback, bool may_be_empty, char* field) {
    char buffer[2];
    GetProfileString(kSection, key, fallback, buffer, sizeof(buffer));
    *field = (buffer[0] != '\0' || may_be_empty) ? buffer[0] : fallback[0];
}

}  // namespace

}  // namespace kvlb16

int GETINTLSETTINGS() {
    INTLINFO& intl = kvlb16::Intl();
    kvlb16::ReadSeparator("sThousand", ",", true, &intl.chThousandSep);
    kvlb16::ReadSeparator("sDecimal", ".", false, &intl.chDecimalSep);
    kvlb16::ReadSeparator("sDate", "/", false, &intl.chDateSep);

    // The default date picture always spells its separator "/"; the date
    // formatter puts the configured one back.
    GetProfileString(kvlb16::kSection, "sShortDate", "mm/dd/yyyy", intl.szDateFormat,
                     sizeof(intl.szDateFormat));
    kvlb16::LowerAsciiInPlace(intl.szDateFormat);
    if (intl.chDateSep != '/') {
        for (char* p = intl.szDateFormat; *p != '\0'; ++p) {
            if (*p == intl.chDateSep) {
                *p = '/';
            }
        }
    }

    kvlb16::ReadSeparator("sTime", ":", false, &intl.chTimeSep);
    // The time picture is built, not read: the hour's leading zero and the
    // 12-hour marks come from two flags; the formatter substitutes the
    // configured time separator for ":".
    intl.iTLZero = static_cast<int16_t>(GetProfileInt(kvlb16::kSection, "iTLZero", 0));
    std::strcpy(intl.szTimeFormat, intl.iTLZero != 0 ? "hh:mm:ss" : "h:mm:ss");
    if (GetProfileInt(kvlb16::kSection, "iTime", 0) == 0) {
        std::strcat(intl.szTimeFormat, " ap");
    }

    GetProfileString(kvlb16::kSection, "s1159", "AM", intl.szAM, sizeof(intl.szAM));
    GetProfileString(kvlb16::kSection, "s2359", "PM", intl.szPM, sizeof(intl.szPM));
    return GetProfileString(kvlb16::kSection, "sCurrency", "$", intl.szCurrency,
                            sizeof(intl.szCurrency));
}
