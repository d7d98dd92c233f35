// The library's dialog template walk (the one CREATEDIALOGINWIN makes its
// controls from) on arbitrary bytes, held in a block of exactly their size
// so that a read past the end is caught. Checks: every string handed out
// ends inside the template (or is the walk's own), every creation-data
// block lies inside it, the walk hands out no more items than announced,
// and the dialog-unit conversion stays within its 14 or 13 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dlgtemplate.h"

namespace {

[[noreturn]] void Fail() {
    std::abort();
}

struct Bounds {
    const BYTE* begin;
    const BYTE* end;
    bool Holds(const void* p, size_t n) const {
        const auto* b = static_cast<const BYTE*>(p);
        return b >= begin && b <= end && n <= static_cast<size_t>(end - b);
    }
};

// A string is the template's (terminated inside it) or lives elsewhere (a
// predefined class name, an ordinal text); either way it must read to its
// terminator without leaving its storage.
void CheckString(const Bounds& t, LPCSTR s) {
    if (!s)
        Fail();
    if (t.Holds(s, 1) &&
        !std::memchr(s, 0, static_cast<size_t>(t.end - reinterpret_cast<const BYTE*>(s))))
        Fail();
    (void)std::strlen(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto copy = std::make_unique<BYTE[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), data, size);
    const Bounds t{copy.get(), copy.get() + size};

    kvlb16::DialogTemplateWalk walk(copy.get(), size);
    kvlb16::DialogTemplateHeader header;
    if (!walk.ReadHeader(&header))
        return 0;
    CheckString(t, header.caption);
    if (header.has_font != (header.face != nullptr))
        Fail();
    if (header.face)
        CheckString(t, header.face);

    int items = 0;
    kvlb16::DialogTemplateItem item;
    while (walk.NextItem(&item)) {
        if (++items > header.count)
            Fail();
        CheckString(t, item.class_name);
        CheckString(t, item.text);
        if ((item.data == nullptr) != (item.data_size == 0))
            Fail();
        if (item.data && !t.Holds(item.data, item.data_size))
            Fail();
        for (BYTE unit : {BYTE{1}, BYTE{8}, BYTE{255}}) {
            if (kvlb16::DialogUnitsToPixels(item.x, unit, kvlb16::kHorizontalShift) > 0x3FFF ||
                kvlb16::DialogUnitsToPixels(item.cy, unit, kvlb16::kVerticalShift) > 0x1FFF)
                Fail();
        }
    }
    if (walk.NextItem(&item))
        Fail();
    return 0;
}
