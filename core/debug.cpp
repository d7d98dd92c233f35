// The two debugging exports: _WRITEDEBUG and ASSERTFAILEDLINE.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "kvlb16/strings.h"
#include "win16/kernel.h"

namespace {

// wvsprintf writes up to this many bytes, terminator included.
constexpr size_t kFormatLimit = 1024;
// What _WRITEDEBUG passes on at most, terminator included.
constexpr size_t kDebugTextSize = 256;

}  // namespace

void _WRITEDEBUG(LPCSTR format, ...) {
    if (format == nullptr)
        return;
    // Formatted in wvsprintf's full room, then cut: a long text must not run
    // past the buffer.
    char text[kFormatLimit];
    va_list args;
    va_start(args, format);
    wvsprintf(text, format, args);
    va_end(args);
    text[kDebugTextSize - 1] = '\0';
    OutputDebugString(text);
}

void ASSERTFAILEDLINE(LPCSTR, LPCSTR, WORD) {
    FatalAppExit(0, "ABNORMAL PROGRAM TERMINATION");
    // A test may take FatalAppExit over and return; the caller still must
    // not continue.
    std::abort();
}
