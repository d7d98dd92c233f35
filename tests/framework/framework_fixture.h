// The fixture of the framework tests: a session with the library module
// loaded (LoadLibrary("KVLB16"), as an application's start-up does), a
// parent window that records what it receives, and helpers to create the
// library's controls and reach their records.
//
// The probe class runs HANDLEMSG with a handler the test scripts. Its
// records come from operator new rather than the library heap, so that
// AddressSanitizer sees every touch of a record after it was freed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "kvlb16/kvlb16.h"
#include "support/session.h"

namespace kvtest {

// The library's classes in registration order, with where each keeps its
// instance pointer.
struct LibraryClass {
    const char* name;  // class name
    WORD instance_at;  // offset of the instance pointer in the window extra bytes
};
inline constexpr LibraryClass kLibraryClasses[] = {
    {"HButt", 4}, {"HEdit_SS", 0}, {"HEdit", 0}, {"HList", 0}, {"HStat", 0}, {"HTool", 0},
    {"HComb", 0}, {"HDrop", 0},    {"HGrid", 0}, {"HTabs", 0}, {"HSpin", 0},
};
static_assert(std::size(kLibraryClasses) == 11);

inline LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(hwnd, message, wParam, lParam);
}

// What the probe class's handler does with one message: set *pass_on and
// answer. Left empty: pass everything on, creating and freeing the record.
using ProbeScript = std::function<LRESULT(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                          LPWORD pass_on, LPVOID instance)>;

class FrameworkTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HINSTANCE Library() const { return library_; }
    // A top-level window that records into Log() under the name "parent".
    HWND Parent();
    // A control of a library class, child of Parent() unless told otherwise.
    HWND CreateControl(const char* cls, int id = 77, DWORD style = WS_CHILD | WS_VISIBLE,
                       HWND parent = nullptr, const char* text = "");
    static CTLHEADER* Header(HWND hwnd) {
        return reinterpret_cast<CTLHEADER*>(SendMessage(hwnd, CM_GETINSTANCE, 0, 0));
    }

    // The probe class "KvProbe": HANDLEMSG with ProbeHandler at `offset`.
    HWND CreateProbe(WORD offset = 0, HWND parent = nullptr, int id = 55);
    // Replaces the probe handler's behaviour (for every probe window).
    void SetProbeScript(ProbeScript script);

public:
    // The messages the probe handler was called with, in order.
    static std::vector<UINT>& ProbeCalls();
    // The default behaviour: a CTLHEADER from new on WM_NCCREATE (stored
    // with CM_SETINSTANCE), deleted on WM_NCDESTROY, everything passed on.
    static LRESULT DefaultProbe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                LPWORD pass_on, LPVOID instance);

private:
    HINSTANCE library_ = nullptr;
    HWND parent_ = nullptr;
};

}  // namespace kvtest
