// wsprintf and wvsprintf.
//
// The conversions are those of Windows 3.x: %d %i %u %x %X %c %s, each with
// '-' (left-align), '0' (pad with zeros), '#' (0x before hex digits), a
// width, and a precision (the most characters of %s, the fewest digits of
// a number). Without 'l' a number is a 16-bit int, as a Win16 caller pushed
// it: the argument is read as an int and only its low 16 bits count. With
// 'l' it is the 32-bit LONG or DWORD. A '%' before any other character
// stores that character ("%%" gives "%"). There is no floating point and no
// '*' width, as on Windows.
#include <cstdint>
#include <cstring>

#include "win16/detail/format.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

// The output: a buffer that silently stops taking characters one byte
// before its end, so the terminator always fits.
class Sink {
public:
    Sink(char* out, size_t capacity) : out_(out), room_(capacity - 1) {}
    void Put(char c) {
        if (count_ < room_)
            out_[count_++] = c;
    }
    void Put(const char* s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            Put(s[i]);
    }
    void Pad(char c, size_t n) {
        for (size_t i = 0; i < n; ++i)
            Put(c);
    }
    bool Full() const { return count_ >= room_; }
    int Finish() {
        out_[count_] = '\0';
        return static_cast<int>(count_);
    }

private:
    char* out_;
    size_t room_;  // characters that fit before the terminator
    size_t count_ = 0;
};

// One parsed conversion: %[flags][width][.precision][l]type.
struct Spec {
    bool left = false;    // '-': pad on the right
    bool zeros = false;   // '0': pad numbers with zeros after the sign or prefix
    bool prefix = false;  // '#': 0x/0X before hex digits
    bool wide = false;    // 'l': a 32-bit argument
    size_t width = 0;
    int precision = -1;  // -1 = none
    char type = 0;
};

// Widths and precisions beyond the buffer cannot show; capping them keeps
// the arithmetic small whatever digits the format holds.
size_t ReadNumber(const char*& p) {
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < kWsprintfLimit)
            n = n * 10 + static_cast<size_t>(*p - '0');
        ++p;
    }
    return n;
}

void PutPadded(Sink& sink, const Spec& spec, const char* body, size_t n) {
    size_t pad = spec.width > n ? spec.width - n : 0;
    if (!spec.left)
        sink.Pad(' ', pad);
    sink.Put(body, n);
    if (spec.left)
        sink.Pad(' ', pad);
}

void PutNumber(Sink& sink, const Spec& spec, uint32_t magnitude, bool negative) {
    char digits[16];
    size_t n = 0;
    const bool hex = spec.type == 'x' || spec.type == 'X';
    const char* alphabet = spec.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[n++] = alphabet[hex ? magnitude % 16 : magnitude % 10];
        magnitude = hex ? magnitude / 16 : magnitude / 10;
    } while (magnitude);

    const char* lead =
        negative ? "-" : (hex && spec.prefix ? (spec.type == 'X' ? "0X" : "0x") : "");
    size_t lead_len = std::strlen(lead);
    size_t precision_zeros =
        spec.precision > static_cast<int>(n) ? static_cast<size_t>(spec.precision) - n : 0;
    size_t body = lead_len + precision_zeros + n;
    size_t pad = spec.width > body ? spec.width - body : 0;

    if (!spec.left && !spec.zeros)
        sink.Pad(' ', pad);
    sink.Put(lead, lead_len);
    if (!spec.left && spec.zeros)
        sink.Pad('0', pad);
    sink.Pad('0', precision_zeros);
    while (n)
        sink.Put(digits[--n]);
    if (spec.left)
        sink.Pad(' ', pad);
}

void PutConversion(Sink& sink, const Spec& spec, va_list& args) {
    switch (spec.type) {
        case 'd':
        case 'i': {
            int v = va_arg(args, int);
            int32_t value = spec.wide ? static_cast<int32_t>(v) : static_cast<int16_t>(v);
            uint32_t magnitude =
                value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            PutNumber(sink, spec, magnitude, value < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned v = va_arg(args, unsigned);
            PutNumber(sink, spec, spec.wide ? static_cast<uint32_t>(v) : static_cast<uint16_t>(v),
                      false);
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int) & 0xFF);
            PutPadded(sink, spec, &c, 1);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s)
                s = "(null)";
            size_t n = 0;
            while (s[n] && (spec.precision < 0 || n < static_cast<size_t>(spec.precision)))
                ++n;
            PutPadded(sink, spec, s, n);
            break;
        }
        default:
            sink.Put(spec.type);
            break;
    }
}

}  // namespace

int BoundedFormatV(char* out, size_t capacity, const char* format, va_list args) {
    if (!out || capacity == 0)
        return 0;
    Sink sink(out, capacity);
    if (!format)
        return sink.Finish();
    va_list ap;
    va_copy(ap, args);
    for (const char* p = format; *p && !sink.Full();) {
        if (*p != '%') {
            sink.Put(*p++);
            continue;
        }
        ++p;
        Spec spec;
        for (;; ++p) {
            if (*p == '-') {
                spec.left = true;
            } else if (*p == '0') {
                spec.zeros = true;
            } else if (*p == '#') {
                spec.prefix = true;
            } else {
                break;
            }
        }
        spec.width = ReadNumber(p);
        if (*p == '.') {
            ++p;
            spec.precision = static_cast<int>(ReadNumber(p));
        }
        if (*p == 'l' || *p == 'L') {
            spec.wide = true;
            ++p;
        } else if (*p == 'h') {
            ++p;
        }
        if (!*p)
            break;  // a lone '%' at the end stores nothing
        spec.type = *p++;
        PutConversion(sink, spec, ap);
    }
    va_end(ap);
    return sink.Finish();
}

int BoundedFormat(char* out, size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = BoundedFormatV(out, capacity, format, args);
    va_end(args);
    return n;
}

}  // namespace win16

int wvsprintf(LPSTR out, LPCSTR format, va_list args) {
    return win16::BoundedFormatV(out, win16::kWsprintfLimit, format, args);
}

int wsprintf(LPSTR out, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = win16::BoundedFormatV(out, win16::kWsprintfLimit, format, args);
    va_end(args);
    return n;
}
