// wsprintf's formatter with the caller's buffer size.
//
// wsprintf and wvsprintf assume a 1024-byte buffer; code that formats into
// a smaller one (a 256-byte debug line) calls this instead, so the text is
// cut to the buffer rather than written past it.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace win16 {

// Formats like wvsprintf into `out`, writing at most `capacity` bytes with
// the terminator. Returns the number of characters stored before the
// terminator; 0 with nothing written when `capacity` is 0.
int BoundedFormatV(char* out, size_t capacity, const char* format, va_list args);
int BoundedFormat(char* out, size_t capacity, const char* format, ...);

// wsprintf's buffer limit, the terminator included.
constexpr size_t kWsprintfLimit = 1024;

}  // namespace win16
