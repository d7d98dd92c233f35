// The framework tests' fixture and the probe class.
#include "framework/framework_fixture.h"

#include "win16/detail/module.h"

namespace kvtest {
namespace {

constexpr const char* kProbeClass = "KvProbe";

ProbeScript& ProbeScriptSlot() {
    static ProbeScript script;
    return script;
}
WORD& ProbeOffset() {
    static WORD offset = 0;
    return offset;
}

LRESULT FAR PASCAL ProbeHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                LPWORD pass_on, LPVOID instance) {
    FrameworkTest::ProbeCalls().push_back(message);
    ProbeScript script = ProbeScriptSlot();  // the script may replace itself
    if (script)
        return script(hwnd, message, wParam, lParam, pass_on, instance);
    return FrameworkTest::DefaultProbe(hwnd, message, wParam, lParam, pass_on, instance);
}

// The offset a probe window was created with, kept in a property so that
// probes at both offsets can live side by side.
constexpr const char* kOffsetProp = "KvProbeOffset";

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WORD offset = ProbeOffset();
    if (HANDLE h = GetProp(hwnd, kOffsetProp))
        offset = static_cast<WORD>(reinterpret_cast<uintptr_t>(h) - 1);
    return HANDLEMSG(hwnd, message, wParam, lParam, ProbeHandler, offset);
}

}  // namespace

void FrameworkTest::SetUp() {
    SessionTest::SetUp();
    library_ = LoadLibrary("KVLB16");
    ASSERT_GE(reinterpret_cast<uintptr_t>(library_), 32u) << "LoadLibrary(\"KVLB16\")";
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ProbeProc;
    wc.cbWndExtra = 4 + static_cast<int>(sizeof(void*));
    wc.hInstance = Instance();
    wc.lpszClassName = kProbeClass;
    ASSERT_NE(RegisterClass(&wc), 0);
    ProbeCalls().clear();
    ProbeScriptSlot() = nullptr;
}

void FrameworkTest::TearDown() {
    ProbeScriptSlot() = nullptr;
    SessionTest::TearDown();
}

HWND FrameworkTest::Parent() {
    if (!parent_ || !IsWindow(parent_)) {
        parent_ = CreateRecordingWindow({.name = "parent",
                                         .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         .cx = 400,
                                         .cy = 300,
                                         .log = &Log()});
    }
    return parent_;
}

HWND FrameworkTest::CreateControl(const char* cls, int id, DWORD style, HWND parent,
                                  const char* text) {
    return CreateWindow(cls, text, style, 10, 10, 120, 24, parent ? parent : Parent(),
                        HandleFromWord<HMENU>(static_cast<WORD>(id)), Instance(), nullptr);
}

HWND FrameworkTest::CreateProbe(WORD offset, HWND parent, int id) {
    ProbeOffset() = offset;
    HWND h = CreateWindow(kProbeClass, "probe", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                          parent ? parent : Parent(), HandleFromWord<HMENU>(static_cast<WORD>(id)),
                          Instance(), nullptr);
    if (h)
        SetProp(h, kOffsetProp, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(offset) + 1));
    return h;
}

void FrameworkTest::SetProbeScript(ProbeScript script) {
    ProbeScriptSlot() = std::move(script);
}

std::vector<UINT>& FrameworkTest::ProbeCalls() {
    static std::vector<UINT> calls;
    return calls;
}

LRESULT FrameworkTest::DefaultProbe(HWND hwnd, UINT message, WPARAM, LPARAM lParam, LPWORD pass_on,
                                    LPVOID instance) {
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        auto* rec = new CTLHEADER{};
        rec->hwnd = hwnd;
        rec->hwndNotify = cs->hwndParent;
        rec->wID = WordFromHandle(cs->hMenu);
        rec->dwStyle = static_cast<DWORD>(cs->style);
        SendMessage(hwnd, CM_SETINSTANCE, 0, reinterpret_cast<LPARAM>(rec));
    } else if (message == WM_NCDESTROY) {
        delete static_cast<CTLHEADER*>(instance);
        SendMessage(hwnd, CM_SETINSTANCE, 0, 0);
    }
    *pass_on = 1;
    return 0;
}

}  // namespace kvtest
