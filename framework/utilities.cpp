// Designer mode (REGISTERDESIGNER, INDESIGNER) and the small window
// utilities the controls and applications share: GETPARENTMOD,
// GETHELPNAME, SUBCLASSKV, HUPDATEWINDOW, SETDEBUGFLAGS.
//
// The designer table has eight slots for the whole session. A designer's
// slot is given back when its task ends: a later task that happened to get
// the same handle must not be taken for a designer, and a dialog editor run
// more than eight times in one session must still get designer mode.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/library.h"
#include "win16/detail/task.h"
#include "win16/kernel.h"

namespace {

constexpr int kDesignerSlots = 8;
HTASK g_designers[kDesignerSlots] = {};  // registered designer tasks; null = free slot
bool g_exit_hook_added = false;          // the task exit hook is installed

void ForgetEndingDesigner(HTASK ending) {
    std::replace(std::begin(g_designers), std::end(g_designers), ending, HTASK{});
}

// GETPARENTMOD's answers, by the leading characters of the top-level
// window's class name (case ignored).
struct HostEditor {
    const char* class_prefix;  // leading characters of the main window's class
    WORD answer;               // GETPARENTMOD's result
};
constexpr HostEditor kHostEditors[] = {
    {"RWSWnd", 2834},   // 0x0B12
    {"DlgEdit", 2609},  // 0x0A31
};
static_assert(std::size(kHostEditors) == 2);

constexpr int kClassNameBuffer = 64;

bool StartsWithNoCase(const char* name, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (std::strlen(name) < n)
        return false;
    char head[kClassNameBuffer];
    std::memcpy(head, name, n);
    head[n] = '\0';
    return lstrcmpi(head, prefix) == 0;
}

HWND TopLevel(HWND hwnd) {
    while (HWND parent = GetParent(hwnd))
        hwnd = parent;
    return hwnd;
}

constexpr char kHelpName[] = "Kelvane.hlp";

}  // namespace

BOOL INDESIGNER() {
    HTASK task = GetCurrentTask();
    if (!task)
        return FALSE;
    return std::find(std::begin(g_designers), std::end(g_designers), task) != std::end(g_designers)
               ? TRUE
               : FALSE;
}

WORD REGISTERDESIGNER() {
    if (BOOL already = INDESIGNER())
        return static_cast<WORD>(already);
    if (!g_exit_hook_added) {
        win16::TaskAddExitHook(ForgetEndingDesigner);
        g_exit_hook_added = true;
    }
    HTASK task = GetCurrentTask();
    auto* slot = std::find(std::begin(g_designers), std::end(g_designers), HTASK{});
    if (slot != std::end(g_designers))
        *slot = task;
    // The handle also when all slots were taken: the task is then not registered.
    return WordFromHandle(task);
}

WORD GETPARENTMOD(HWND hwnd) {
    char name[kClassNameBuffer] = {};
    GetClassName(TopLevel(hwnd), name, kClassNameBuffer);
    for (const HostEditor& editor : kHostEditors) {
        if (StartsWithNoCase(name, editor.class_prefix))
            return editor.answer;
    }
    return 0;
}

LPCSTR GETHELPNAME() {
    return kHelpName;
}

WNDPROC SUBCLASSKV(HWND hwnd, WNDPROC lpfnNewProc) {
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWL_WNDPROC));
    if (old == lpfnNewProc)
        return nullptr;
    SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(lpfnNewProc));
    return old;
}

void HUPDATEWINDOW(HWND hwnd) {
    UpdateWindow(TopLevel(hwnd));
}

int SETDEBUGFLAGS(WORD /*wFlags1*/, WORD /*wFlags2*/, WORD /*wFlags3*/) {
    return 0;
}
