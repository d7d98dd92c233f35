// GetVersion, GetWinFlags, OutputDebugString and FatalAppExit.
#include <cstdio>
#include <cstdlib>

#include "win16/detail/debug.h"
#include "win16/detail/version.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

constexpr WindowsVersion kDefaultVersion{3, 10};
// The DOS version reported beside Windows' own: 5.00, the usual host of 3.1.
constexpr BYTE kDosMajor = 5;
constexpr BYTE kDosMinor = 0;

std::optional<WindowsVersion> g_version_override;
DWORD g_win_flags = 0;
FatalAppExitHandler g_fatal_handler = nullptr;

WindowsVersion CurrentVersion() {
    if (g_version_override)
        return *g_version_override;
    if (const char* env = std::getenv("KVLB16_WINVER")) {
        if (auto v = ParseWindowsVersion(env))
            return *v;
    }
    return kDefaultVersion;
}

}  // namespace

void SetWindowsVersion(BYTE major, BYTE minor) {
    g_version_override = WindowsVersion{major, minor};
}
void ClearWindowsVersion() {
    g_version_override.reset();
}

std::optional<WindowsVersion> ParseWindowsVersion(std::string_view text) {
    size_t i = 0;
    unsigned major = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && major < 256) {
        major = major * 10 + static_cast<unsigned>(text[i++] - '0');
    }
    if (i == 0 || major > 255)
        return std::nullopt;
    unsigned minor = 0;
    if (i < text.size()) {
        if (text[i++] != '.')
            return std::nullopt;
        size_t digits = text.size() - i;
        if (digits < 1 || digits > 2)
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            minor = minor * 10 + static_cast<unsigned>(text[i] - '0');
        }
        if (digits == 1)
            minor *= 10;  // "3.1" is 3.10
    }
    return WindowsVersion{static_cast<BYTE>(major), static_cast<BYTE>(minor)};
}

void SetWinFlags(DWORD flags) {
    g_win_flags = flags;
}

FatalAppExitHandler SetFatalAppExitHandler(FatalAppExitHandler handler) {
    FatalAppExitHandler before = g_fatal_handler;
    g_fatal_handler = handler;
    return before;
}

}  // namespace win16

DWORD GetVersion() {
    win16::WindowsVersion v = win16::CurrentVersion();
    return static_cast<DWORD>(v.major) | static_cast<DWORD>(v.minor) << 8 |
           static_cast<DWORD>(win16::kDosMinor) << 16 | static_cast<DWORD>(win16::kDosMajor) << 24;
}

DWORD GetWinFlags() {
    return win16::g_win_flags;
}

void OutputDebugString(LPCSTR text) {
    const char* enabled = std::getenv("KVLB16_DEBUG");
    if (!enabled || !*enabled || !text)
        return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void FatalAppExit(UINT action, LPCSTR message) {
    if (win16::g_fatal_handler) {
        win16::g_fatal_handler(action, message ? message : "");
        return;
    }
    std::fprintf(stderr, "FatalAppExit: %s\n", message ? message : "");
    std::fflush(stderr);
    std::abort();
}
