// Library-internal access to the international settings record, for the
// conversions in types/ that read it on every call.
#pragma once

#include "kvlb16/intl.h"

namespace kvlb16 {

// The one record that KVGETINTLINFO hands out.
INTLINFO& Intl();

// Lower-cases the ASCII letters of a zero-terminated text in place; other
// bytes (literals of a picture, code page 1252 letters) are kept as written.
void LowerAsciiInPlace(char* text);

}  // namespace kvlb16
