// Texts kept in the library heap: HSTRDUP, HSTRCDUP, HSTRDUP2.
#include <cstring>

#include "heap_internal.h"
#include "kvlb16/heap.h"
#include "kvlb16/strings.h"

namespace {

// A task-owned block for a text of `length` characters, or NULL when it
// cannot be held (the check comes before the 16-bit size argument).
LPSTR AllocateText(size_t length) {
    if (length + 1 > kvlb16::kLargestRequest)
        return nullptr;
    return static_cast<LPSTR>(HMALLOC(static_cast<WORD>(length + 1), FALSE));
}

}  // namespace

LPSTR HSTRDUP(LPCSTR text) {
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    LPSTR copy = AllocateText(length);
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

LPSTR HSTRCDUP(LPCSTR text, char fill) {
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    LPSTR copy = AllocateText(length);
    if (copy != nullptr) {
        std::memset(copy, fill, length);
        copy[length] = '\0';
    }
    return copy;
}

LPSTR HSTRDUP2(LPSTR FAR* slot, LPCSTR text) {
    if (slot == nullptr)
        return nullptr;
    // Copy before freeing: the new text may be part of the old one.
    LPSTR copy = HSTRDUP(text);
    if (*slot != nullptr)
        HMFREE(*slot);
    *slot = copy;
    return copy;
}
