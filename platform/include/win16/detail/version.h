// The Windows version and flags that GetVersion and GetWinFlags report.
//
// GetVersion reports 3.10 unless the environment variable KVLB16_WINVER
// names another version ("3.0", "3.00", "3.1", "3.10", "3.95": the minor
// part is read as hundredths, so "3.1" is 3.10) or a test sets one here.
// GetWinFlags reports 0 unless a test sets flags here.
#pragma once

#include <optional>
#include <string_view>

#include "win16/windef.h"

namespace win16 {

// Overrides KVLB16_WINVER until ClearWindowsVersion.
void SetWindowsVersion(BYTE major, BYTE minor);
void ClearWindowsVersion();

// "M", "M.m" or "M.mm" as major and minor (minor in hundredths), or nothing
// for text that is not such a version.
struct WindowsVersion {
    BYTE major;  // 3 for Windows 3.x
    BYTE minor;  // 10 for 3.10
};
std::optional<WindowsVersion> ParseWindowsVersion(std::string_view text);

void SetWinFlags(DWORD flags);

}  // namespace win16
