// The handle table: one array of 65,536 slots indexed by handle number.
#include "win16/detail/handles.h"

#include <array>

namespace win16 {
namespace {

// Numbers below 32 are never issued: they stand for other things where a
// handle is expected ((HBRUSH)(COLOR_WINDOW + 1) as a class background, the
// error values below 32 that LoadLibrary returns), so no live object may
// carry one.
constexpr uint16_t kFirstNumber = 32;

struct Table {
    std::array<detail::HandleSlot, 0x10000> slots{};  // slot 0 is never issued
    std::array<uint32_t, static_cast<size_t>(HandleKind::Count)> live_by_kind{};
    uint32_t live = 0;
    uint16_t cursor = 0;  // the last number issued; the next search starts after it
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

uint16_t HandleAlloc(HandleKind kind, void* object) {
    Table& t = table();
    if (kind == HandleKind::None || kind >= HandleKind::Count || t.live >= 0x10000u - kFirstNumber) return 0;
    uint16_t n = t.cursor;
    do {
        n = static_cast<uint16_t>(n == 0xFFFF ? kFirstNumber : n + 1);
    } while (n < kFirstNumber || t.slots[n].kind != HandleKind::None);
    t.slots[n] = {kind, object};
    t.cursor = n;
    ++t.live;
    ++t.live_by_kind[static_cast<size_t>(kind)];
    return n;
}

void* HandleObject(uint16_t number, HandleKind kind) {
    const detail::HandleSlot& s = table().slots[number];
    return (number != 0 && s.kind == kind) ? s.object : nullptr;
}

HandleKind HandleKindOf(uint16_t number) {
    return number == 0 ? HandleKind::None : table().slots[number].kind;
}

bool HandleRelease(uint16_t number, HandleKind kind) {
    Table& t = table();
    if (number == 0 || kind == HandleKind::None || t.slots[number].kind != kind) return false;
    t.slots[number] = {HandleKind::None, nullptr};
    --t.live;
    --t.live_by_kind[static_cast<size_t>(kind)];
    return true;
}

size_t HandleLiveCount(HandleKind kind) {
    return kind < HandleKind::Count ? table().live_by_kind[static_cast<size_t>(kind)] : 0;
}

namespace detail {
const HandleSlot* HandleSlots() { return table().slots.data(); }
}  // namespace detail

}  // namespace win16
