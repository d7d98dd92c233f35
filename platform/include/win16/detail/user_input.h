// The system input queue and the waits of the message loop: what test
// support and the display back ends use to feed input and time.
//
// Input enters as hardware events with a due time. An event becomes part
// of the system input queue when the clock reaches its time: the pointer
// moves (confined by ClipCursor and the screen), GetAsyncKeyState changes,
// and a mouse move merges into a move still waiting at the end of the queue.
// The queue is routed when a task takes a message from it, with the state of
// that moment (capture, focus, the windows under the pointer).
//
// Waiting. GetMessage and WaitMessage on an empty queue wait for the next
// due event or timer; PeekMessage never blocks. On the real clock a wait
// sleeps (or lets the back end wait for host input). On the virtual clock
// time jumps instead: GetMessage/WaitMessage to the next scripted event or
// timer, and each empty PeekMessage moves it 1 ms (never past the next due
// item), so a polling loop sees time pass as it would on the real clock. A
// wait that can never end is reported to the stuck-wait handler instead of
// hanging: GetMessage or WaitMessage with nothing scripted and no timer,
// PeekMessage polling that long with nothing scripted or due, or a loop
// whose waits alone moved the clock very far without any input being taken.
#pragma once

#include <cstddef>

#include "win16/user.h"

namespace win16 {

enum class InputKind : uint8_t {
    KeyDown,     // vk, scan, extended
    KeyUp,       // vk, scan, extended
    Character,   // character: a WM_CHAR for text no key of the keyboard map types
    MouseMove,   // pos
    ButtonDown,  // button, pos
    ButtonUp,    // button, pos
};
enum class MouseButton : uint8_t { Left, Right, Middle };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;   // what happened
    BYTE vk = 0;                             // key events: the virtual key
    BYTE scan = 0;                           // key events: scan code (lParam bits 16-23)
    bool extended = false;                   // key events: extended key (lParam bit 24)
    BYTE character = 0;                      // Character: the code page 1252 byte
    MouseButton button = MouseButton::Left;  // button events
    POINT pos{};                             // mouse events: screen coordinates
    DWORD time = 0;                          // due time on the session clock
};

// Queues an event at its time; an event due earlier than now is due now.
// Events keep their order among equal times.
void InputPost(const InputEvent& event);
// Events not yet taken by any task (scripted and queued).
size_t InputPendingCount();
// The due time of the earliest event still in the future; false when none.
bool InputNextScripted(DWORD* time);
// Drops every queued and scripted event (the pointer and key state stay).
void InputDiscardAll();

// Takes one message the way PeekMessage does, but never waits and never
// moves the clock: the test support's RunUntilIdle.
bool QueueTakeMessage(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove);
// The earliest future time at which something arrives for the current task
// (scripted input or one of its timers); false when nothing will.
bool QueueNextDue(DWORD* time);

// ---- Waits that can never end ---------------------------------------------------------------
struct StuckWait {
    const char* function;  // "GetMessage", "PeekMessage" or "WaitMessage"
    HWND filter;           // the call's window filter, may be null
    HWND window;         // the loop's window: the filter, else the capture, focus or active window
    DWORD waited_ms;     // virtual time the waits had moved the clock
    const char* reason;  // what makes the wait endless
};
// The handler may throw to abandon the test; when it returns, GetMessage
// answers WM_QUIT (FALSE), PeekMessage FALSE and WaitMessage returns. With no
// handler the report goes to stderr and the process aborts, because a
// virtual clock that cannot move would hang forever.
using StuckWaitHandler = void (*)(const StuckWait& wait);
StuckWaitHandler SetStuckWaitHandler(StuckWaitHandler handler);
// Limits of the stuck detection, virtual milliseconds: how long PeekMessage
// may poll with nothing scripted or due, and how far waits may move the
// clock with no input taken. Defaults 5,000 and 600,000.
void SetStuckWaitLimits(DWORD idle_poll_ms, DWORD total_wait_ms);
// Forgets the time waits have moved the clock (test support calls it when
// the test itself moves time or scripts input).
void ResetWaitAccounting();

// ---- Real-clock waits ----------------------------------------------------------------------
// The display back end's wait: return when host input may have arrived (after
// pushing it with InputPost) or after timeout_ms (kWaitForever: no timeout).
constexpr DWORD kWaitForever = 0xFFFFFFFF;
using BackendWait = void (*)(DWORD timeout_ms);
BackendWait SetBackendWait(BackendWait wait);
// Called by PeekMessage and before every wait so the back end can push host input.
using BackendPoll = void (*)();
BackendPoll SetBackendPoll(BackendPoll poll);

// ---- The host keyboard --------------------------------------------------------------------
// A key's state byte as of now (0x80 down, 0x01 toggled), not waiting for
// the events in the queue to be taken.
BYTE InputKeyState(BYTE vk);
// Sets a key's state as of now without an event: the back end aligns the
// lock toggles with the host's lights and lets go of keys whose release it
// could not see (the host window lost the keyboard while they were held).
// Messages already queued keep the state they were made with.
void InputSetKeyState(BYTE vk, BYTE state);
// The character TranslateMessage makes of a key press with these modifiers
// (the keyboard map), or -1 when it makes none; a back end sends the text a
// key types under another host layout as character events instead.
int KeyboardMapChar(BYTE vk, bool shift, bool ctrl, bool alt, bool caps);

// ---- How the running procedure call was delivered ---------------------------------------------
enum class Delivery : uint8_t {
    None,    // no message is being delivered (or the procedure was called directly)
    Sent,    // SendMessage
    Posted,  // DispatchMessage of a queued message (posted, input, WM_PAINT, WM_TIMER)
};
struct DeliveryInfo {
    Delivery kind;  // how
    HWND hwnd;      // to which window
    UINT message;   // which message
};
// The innermost delivery in progress.
DeliveryInfo CurrentDelivery();

}  // namespace win16
