// The session clock: real milliseconds since the session started, or a
// virtual time that moves only when a test advances it.
#include "win16/detail/clock.h"

#include <chrono>

#include "win16/kernel.h"

namespace win16 {
namespace {

struct Clock {
    bool is_virtual = false;
    DWORD virtual_now = 0;
    // Real time is counted from here, shifted so switching back from the
    // virtual clock does not make time jump backwards.
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
};

Clock& clock_state() {
    static Clock c;
    return c;
}

DWORD RealNow(const Clock& c) {
    auto elapsed = std::chrono::steady_clock::now() - c.origin;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

DWORD ClockNow() {
    const Clock& c = clock_state();
    return c.is_virtual ? c.virtual_now : RealNow(c);
}

void ClockUseVirtual(DWORD start) {
    Clock& c = clock_state();
    c.is_virtual = true;
    c.virtual_now = start;
}

void ClockUseReal() {
    Clock& c = clock_state();
    if (!c.is_virtual) return;
    c.origin = std::chrono::steady_clock::now() - std::chrono::milliseconds(c.virtual_now);
    c.is_virtual = false;
}

bool ClockIsVirtual() { return clock_state().is_virtual; }

void ClockAdvance(DWORD ms) {
    Clock& c = clock_state();
    if (c.is_virtual) c.virtual_now += ms;
}

void ClockAdvanceTo(DWORD ms) {
    Clock& c = clock_state();
    if (c.is_virtual && ms > c.virtual_now) c.virtual_now = ms;
}

}  // namespace win16

DWORD GetTickCount() { return win16::ClockNow(); }
DWORD GetCurrentTime() { return win16::ClockNow(); }
