// Text between the session (code page 1252, CR LF line ends) and X
// selections (UTF-8 or Latin-1, LF line ends).
//
// Nothing is refused on the way in: a byte sequence that is not UTF-8, a
// character the code page lacks and a NUL (which would end a CF_TEXT) become
// '?', so a paste always pastes something of the length the user expects.
#include <cstdint>

#include "x11_internal.h"

namespace win16::x11 {
namespace {

// The code page byte for a host character, '?' when there is none.
char ToSession(char32_t c) {
    if (c == 0)
        return '?';
    const int b = UnicodeToCp1252(c);
    return b < 0 ? '?' : static_cast<char>(b);
}

// Appends a character from the host, turning LF into CR LF (a CR LF the
// host already had stays one line end).
void AppendFromHost(std::string* out, char32_t c, bool* after_cr) {
    if (c == '\n' && !*after_cr)
        out->push_back('\r');
    *after_cr = c == '\r';
    out->push_back(ToSession(c));
}

void AppendUtf8(std::string* out, char32_t c) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {  // the code page reaches no further than the BMP
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Calls fn for each character of session text bound for the host, with
// CR LF made LF.
template <typename Fn>
void ForEachOutgoing(const std::string& cp1252, Fn&& fn) {
    for (size_t i = 0; i < cp1252.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(cp1252[i]);
        if (b == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
            continue;
        fn(Cp1252ToUnicode(b));
    }
}

}  // namespace

std::string ToHostUtf8(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    ForEachOutgoing(cp1252, [&](char32_t c) { AppendUtf8(&out, c); });
    return out;
}

std::string ToHostLatin1(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    ForEachOutgoing(cp1252,
                    [&](char32_t c) { out.push_back(c <= 0xFF ? static_cast<char>(c) : '?'); });
    return out;
}

std::string FromHostUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool after_cr = false;
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool ok = length > 0 && i + static_cast<size_t>(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char cont = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kLeast[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!ok) {
            AppendFromHost(&out, U'?', &after_cr);
            ++i;  // resynchronise on the next byte
            continue;
        }
        AppendFromHost(&out, c, &after_cr);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string FromHostLatin1(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    bool after_cr = false;
    for (char b : latin1)
        AppendFromHost(&out, static_cast<unsigned char>(b), &after_cr);
    return out;
}

}  // namespace win16::x11
