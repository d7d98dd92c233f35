// The two debugging exports: _WRITEDEBUG and ASSERTFAILEDLINE.
#include <cstdarg>
#include <cstdlib>

#include "kvlb16/strings.h"
#include "win16/detail/format.h"
#include "win16/kernel.h"

namespace {

// The debug line, terminator included.
constexpr size_t kDebugTextSize = 256;

}  // namespace

void _WRITEDEBUG(LPCSTR format, ...) {
    if (format == nullptr) return;
    // wvsprintf would assume 1,024 bytes of room; a long text is cut to the
    // line instead of running past it.
    char text[kDebugTextSize];
    va_list args;
    va_start(args, format);
    win16::BoundedFormatV(text, sizeof text, format, args);
    va_end(args);
    OutputDebugString(text);
}

void ASSERTFAILEDLINE(LPCSTR, LPCSTR, WORD) {
    FatalAppExit(0, "ABNORMAL PROGRAM TERMINATION");
    // A test may take FatalAppExit over and return; the caller still must
    // not continue.
    std::abort();
}
