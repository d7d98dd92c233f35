// Library start-up: LIBMAIN keeps the instance and calls KELVANEINIT, which
// loads the two standard cursors, reads the international settings and
// registers the eleven global classes once; REGISTERCONTROL, KELVANEEXIT and
// the exit procedure WEP.
//
// Window extra bytes on the host. A 16-bit class kept its instance pointer
// in 4 bytes; here the slot holds a native pointer, so every class's window
// extra bytes grow by sizeof(void*) - 4 and whatever followed the slot moves
// up by as much. The pointer stays at its offset (4 for HButt, 0 for the
// others). HDrop's own 4 bytes (the combo's field window) follow HList's,
// at offset kHDropFieldOffset (library.h).
#include <iterator>

#include "framework/library.h"
#include "kvlb16/intl.h"
#include "kvlb16/resources.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace kvlb16 {
namespace {

// How a class's cursor is obtained.
enum class ClassCursor : uint8_t {
    None,          // no class cursor
    StartArrow,    // the arrow cursor loaded at start
    Arrow,         // IDC_ARROW loaded again at registration
    GridResource,  // the library's cursor resource 4301
};

// Classes registered from another class's record (GetClassInfo), which must
// have been registered before them.
enum class ClassCopy : uint8_t {
    None,      // registered from its own row
    FromList,  // HDrop: HList's record, CS_SAVEBITS added, 4 more extra bytes
    FromEdit,  // HSpin: HEdit_SS's record with only the name and procedure replaced
};

struct ClassRow {
    const char* name;    // class name
    UINT style;          // class style (CS_GLOBALCLASS in every row)
    int extra_bytes;     // window extra bytes of the 16-bit class
    WORD instance_at;    // byte offset of the instance pointer in them
    ClassCursor cursor;  // class cursor
    bool grid_icon;      // the library's icon resource 3000
    bool window_brush;   // background COLOR_WINDOW + 1, else none
    WNDPROC proc;        // window procedure
    ClassCopy copy;      // made from another class's record instead
};

constexpr UINT kCsControl = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;  // 0x400B

// In registration order: HDrop copies HList and HSpin copies HEdit_SS, and
// HDrop is registered only when HComb was.
constexpr ClassRow kClasses[] = {
    {"HButt", kCsControl | CS_PARENTDC, 8, 4, ClassCursor::Arrow, false, true, HBUTTWND,
     ClassCopy::None},
    {"HEdit_SS", kCsControl, 4, 0, ClassCursor::StartArrow, false, false, HEDITWND,
     ClassCopy::None},
    {"HEdit", kCsControl, 4, 0, ClassCursor::StartArrow, false, false, HEDITWND, ClassCopy::None},
    {"HList", kCsControl, 4, 0, ClassCursor::None, false, false, HLISTWND, ClassCopy::None},
    {"HStat", kCsControl, 4, 0, ClassCursor::Arrow, false, false, HSTATWND, ClassCopy::None},
    {"HTool", CS_GLOBALCLASS, 4, 0, ClassCursor::Arrow, false, false, HTOOLWND, ClassCopy::None},
    {"HComb", CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, 8, 0, ClassCursor::Arrow, false, true,
     HCOMBWND, ClassCopy::None},
    {"HDrop", 0, 0, 0, ClassCursor::None, false, false, HDROPWND, ClassCopy::FromList},
    {"HGrid", CS_GLOBALCLASS | CS_DBLCLKS, 4, 0, ClassCursor::GridResource, true, true, HGRIDWND,
     ClassCopy::None},
    {"HTabs", CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, 4, 0, ClassCursor::Arrow, false, false,
     HTABSWND, ClassCopy::None},
    {"HSpin", 0, 0, 0, ClassCursor::None, false, false, HSPINWND, ClassCopy::FromEdit},
};
static_assert(std::size(kClasses) == 11, "the library registers eleven classes");

// Library globals, one copy for the session.
HINSTANCE g_instance = nullptr;    // given to LIBMAIN
bool g_initialised = false;        // KELVANEINIT has run
HCURSOR g_ibeam_cursor = nullptr;  // LoadCursor(NULL, IDC_IBEAM)
HCURSOR g_arrow_cursor = nullptr;  // LoadCursor(NULL, IDC_ARROW), loaded second
HCURSOR g_grid_cursor = nullptr;   // cursor resource 4301, kept for the grid

// The window extra bytes of a class whose 16-bit class had `extra_bytes`
// with a 32-bit pointer in them.
constexpr int HostExtraBytes(int extra_bytes) {
    return extra_bytes + static_cast<int>(sizeof(void*)) - 4;
}

HCURSOR CursorFor(ClassCursor cursor) {
    switch (cursor) {
        case ClassCursor::None:
            return nullptr;
        case ClassCursor::StartArrow:
            return g_arrow_cursor;
        case ClassCursor::Arrow:
            return LoadCursor(nullptr, IDC_ARROW);
        case ClassCursor::GridResource:
            g_grid_cursor = LoadCursor(g_instance, MAKEINTRESOURCE(IDCUR_HGRID));
            return g_grid_cursor;
    }
    return nullptr;
}

// Registers one row; false when RegisterClass (or the GetClassInfo of the
// class it copies) failed.
bool RegisterRow(const ClassRow& row) {
    WNDCLASS wc{};
    if (row.copy != ClassCopy::None) {
        // A failed GetClassInfo leaves nothing to copy: the class is skipped
        // rather than registered from an unset record.
        const char* source = row.copy == ClassCopy::FromList ? "HList" : "HEdit_SS";
        if (!GetClassInfo(g_instance, source, &wc))
            return false;
        if (row.copy == ClassCopy::FromList) {
            wc.style |= CS_SAVEBITS;
            wc.cbWndExtra += 4;
        }
    } else {
        wc.style = row.style;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = HostExtraBytes(row.extra_bytes);
        wc.hInstance = g_instance;
        wc.hCursor = CursorFor(row.cursor);
        wc.hIcon = row.grid_icon ? LoadIcon(g_instance, MAKEINTRESOURCE(IDI_HGRID)) : nullptr;
        wc.hbrBackground = row.window_brush ? HandleFromWord<HBRUSH>(COLOR_WINDOW + 1) : nullptr;
        wc.lpszMenuName = nullptr;
    }
    wc.lpfnWndProc = row.proc;
    wc.lpszClassName = row.name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

HINSTANCE LibraryInstance() {
    return g_instance;
}
HCURSOR LibraryIBeamCursor() {
    return g_ibeam_cursor;
}
HCURSOR LibraryArrowCursor() {
    return g_arrow_cursor;
}
HCURSOR LibraryGridCursor() {
    return g_grid_cursor;
}

}  // namespace kvlb16

int LIBMAIN(HINSTANCE hInstance, WORD /*wDataSeg*/, WORD cbHeapSize, LPSTR /*lpszCmdLine*/) {
    if (cbHeapSize != 0)
        UnlockSegment(static_cast<UINT>(-1));
    kvlb16::g_instance = hInstance;
    KELVANEINIT();
    return 1;
}

void KELVANEINIT() {
    using namespace kvlb16;
    // Without the library's instance nothing could be registered (the
    // module has not started: an application called this before loading
    // the library); the flag stays clear so that LIBMAIN still does it.
    if (g_initialised || !g_instance)
        return;
    g_ibeam_cursor = LoadCursor(nullptr, IDC_IBEAM);
    g_arrow_cursor = LoadCursor(nullptr, IDC_ARROW);
    GETINTLSETTINGS();
    bool comb_registered = false;
    for (const ClassRow& row : kClasses) {
        if (row.copy == ClassCopy::FromList && !comb_registered)
            continue;
        bool ok = RegisterRow(row);
        if (lstrcmp(row.name, "HComb") == 0)
            comb_registered = ok;
    }
    g_initialised = true;
}

void KELVANEEXIT() {}

ATOM REGISTERCONTROL(UINT style, WNDPROC lpfnWndProc, int cbClsExtra, int cbWndExtra,
                     HINSTANCE hInstance, HICON hIcon, HCURSOR hCursor, HBRUSH hbrBackground,
                     LPCSTR lpszMenuName, LPCSTR lpszClassName) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = lpfnWndProc;
    wc.cbClsExtra = cbClsExtra;
    wc.cbWndExtra = cbWndExtra;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszMenuName = lpszMenuName;
    wc.lpszClassName = lpszClassName;
    return RegisterClass(&wc);
}

int WEP(int /*nExitType*/) {
    return 1;
}
