// The platform's one handle table, shared by every object kind.
//
// A handle is a 16-bit number (32..65535) naming a live object of one kind;
// numbers below 32 are never issued (see handles.cpp).
// Numbers are issued round-robin: a released number comes back only after
// every other free number has been issued once, so a stale handle held by a
// caller keeps failing for a long time instead of naming a new object. A
// lookup checks the kind as well, so a brush passed where a window is
// expected fails like a stale handle does.
//
// The session is single-threaded (Windows 3.x switches tasks cooperatively),
// so the table takes no locks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/windef.h"

namespace win16 {

enum class HandleKind : uint8_t {
    None = 0,  // number not in use
    Task,
    Module,
    GlobalMemory,
    LocalMemory,
    Resource,      // HRSRC from FindResource
    ResourceData,  // HGLOBAL from LoadResource
    File,
    Window,
    Hook,
    Menu,
    Icon,  // icons and cursors
    // GDI objects: keep them together, IsGdiKind relies on the order.
    DC,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    Palette,
    Count
};

constexpr bool IsGdiKind(HandleKind k) { return k >= HandleKind::DC && k <= HandleKind::Palette; }

// Issues a number for `object`; 0 when every number is in use.
uint16_t HandleAlloc(HandleKind kind, void* object);

// The object named by `number` when it is live and of `kind`, else null.
void* HandleObject(uint16_t number, HandleKind kind);

// The kind of a live number, HandleKind::None for a free one or 0.
HandleKind HandleKindOf(uint16_t number);

// Frees the number; false (and nothing changes) when it is not a live
// handle of `kind`.
bool HandleRelease(uint16_t number, HandleKind kind);

// How many handles of one kind are live (GDI leak checks in tests).
size_t HandleLiveCount(HandleKind kind);

// Calls fn(number, object) for every live handle of `kind`, in number
// order. fn must not allocate or release handles of that kind.
template <typename Fn>
void HandleForEach(HandleKind kind, Fn&& fn);

// Typed helpers: a handle type to its number and back.
template <typename H>
inline uint16_t HandleNumber(H h) {
    uintptr_t v = reinterpret_cast<uintptr_t>(h);
    return v > 0xFFFF ? 0 : static_cast<uint16_t>(v);
}
template <typename H>
inline H HandleOf(uint16_t number) {
    return reinterpret_cast<H>(static_cast<uintptr_t>(number));
}
template <typename T, typename H>
inline T* HandleGet(H h, HandleKind kind) {
    return static_cast<T*>(HandleObject(HandleNumber(h), kind));
}

// ---- implementation detail of HandleForEach ----
namespace detail {
struct HandleSlot {
    HandleKind kind;
    void* object;
};
const HandleSlot* HandleSlots();  // 65536 entries, entry 0 never used
}  // namespace detail

template <typename Fn>
void HandleForEach(HandleKind kind, Fn&& fn) {
    const detail::HandleSlot* slots = detail::HandleSlots();
    for (uint32_t n = 1; n <= 0xFFFF; ++n) {
        if (slots[n].kind == kind) fn(static_cast<uint16_t>(n), slots[n].object);
    }
}

}  // namespace win16
