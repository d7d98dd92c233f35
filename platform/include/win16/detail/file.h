// The DOS error codes OpenFile leaves in OFSTRUCT.nErrCode.
#pragma once

#include "win16/windef.h"

namespace win16 {

constexpr WORD kDosFileNotFound = 0x0002;
constexpr WORD kDosPathNotFound = 0x0003;
constexpr WORD kDosTooManyOpenFiles = 0x0004;
constexpr WORD kDosAccessDenied = 0x0005;
constexpr WORD kDosInvalidAccess = 0x000C;
constexpr WORD kDosGeneralFailure = 0x001F;
// The full path would not fit in szPathName (127 characters and the
// terminator), or the name has a character code page 1252 lacks.
constexpr WORD kDosFilenameTooLong = 0x00CE;

}  // namespace win16
