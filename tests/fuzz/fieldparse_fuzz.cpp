// The field parser and the type-prefix reader on arbitrary bytes.
//
// Input: four bytes choosing stop, escape, special and replacement, then
// the source text (cut at its first NUL). Beyond "no crash, no bad access",
// it checks what callers rely on: a field never exceeds the 255 characters
// of the parse buffer, `next` stays inside the source, a quoted field reads
// back as itself, and GETDATATYPES returns the format itself or a pointer
// just past one or two valid prefixes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kvlb16/strings.h"
#include "kvlb16/types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    char stop = static_cast<char>(data[0]), escape = static_cast<char>(data[1]);
    char special = static_cast<char>(data[2]), replacement = static_cast<char>(data[3]);
    std::string source(reinterpret_cast<const char*>(data + 4), size - 4);
    source.resize(std::strlen(source.c_str()));
    const char* text = source.c_str();

    // Walk every field of the source as a list.
    const char* next = text;
    do {
        const char* from = next;
        LPSTR field = STRINGPARSE(from, stop, escape, special, replacement, &next);
        if (std::strlen(field) > 255)
            std::abort();
        if (next < from || next > text + source.size())
            std::abort();
        if (stop == '\0' && *next != '\0')
            std::abort();  // no stop: the whole rest
    } while (*next != '\0' && stop != '\0');

    // Quoting then reading one field gives it back while it fits.
    bool distinct = escape != '\0' && special != '\0' && replacement != '\0' && escape != special &&
                    escape != replacement && special != replacement;
    if (distinct) {
        size_t full = 0;  // length of the quoted field without a cut
        for (char c : source)
            full += (c == escape || c == special) ? 2 : 1;
        std::string quoted = UNSTRINGPARSE(text, escape, special, replacement);
        if (quoted.size() > 255)
            std::abort();
        if (full <= 255) {
            std::string back =
                STRINGPARSE(quoted.c_str(), 0, escape, special, replacement, nullptr);
            if (back != source)
                std::abort();
        }
    }

    // The type prefix of the same text read as a format.
    char cls, type, cls2, type2;
    LPCSTR rest = GETDATATYPES(text, &cls, &type, &cls2, &type2);
    size_t skipped = static_cast<size_t>(rest - text);
    if (skipped != 0 && skipped != 3 && skipped != 6)
        std::abort();
    if (skipped > source.size())
        std::abort();
    if (skipped == 0 && (cls != 's' || type != 's'))
        std::abort();
    if (skipped >= 3 && !VALIDTYPE(cls, type))
        std::abort();
    if (skipped == 6 ? !VALIDTYPE(cls2, type2) : cls2 != '\0')
        std::abort();
    return 0;
}
