// Window classes: registration, lookup, class data.
//
// Lookup follows Windows 3.x: CreateWindow takes the class the creating
// instance registered itself, else a CS_GLOBALCLASS class of any instance,
// else one of the platform's classes. Names are atoms, so they match
// without case; GetClassName answers the name as it was registered.
#include <cstring>
#include <memory>
#include <vector>

#include "user_internal.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

// Extra bytes a class may ask for: Windows 3.x refuses more than 40 class
// bytes and no more than a segment of window bytes; our records hold
// pointer-sized slots, so allow a little more room than Win16 did.
constexpr int kMaxExtraBytes = 0x7FFF;

std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

bool NameMatches(const WindowClass& c, LPCSTR name, ATOM atom) {
    if (atom)
        return c.atom == atom;
    return NamesEqual(c.name, name);
}

ATOM NameAtom(LPCSTR name) {
    return name ? AtomFind(name) : 0;
}

WindowClass* FindLocal(LPCSTR name, HINSTANCE instance) {
    ATOM atom = NameAtom(name);
    for (auto& c : Classes()) {
        if (!c->system && !(c->style & CS_GLOBALCLASS) && c->instance == instance &&
            NameMatches(*c, name, atom))
            return c.get();
    }
    return nullptr;
}

WindowClass* FindGlobal(LPCSTR name) {
    ATOM atom = NameAtom(name);
    for (auto& c : Classes()) {
        if (!c->system && (c->style & CS_GLOBALCLASS) && NameMatches(*c, name, atom))
            return c.get();
    }
    return nullptr;
}

WindowClass* FindSystem(LPCSTR name) {
    ATOM atom = NameAtom(name);
    for (auto& c : Classes()) {
        if (c->system && NameMatches(*c, name, atom))
            return c.get();
    }
    return nullptr;
}

// The class GetClassInfo and UnregisterClass mean by (instance, name).
WindowClass* FindFor(HINSTANCE instance, LPCSTR name) {
    if (!instance)
        return FindSystem(name);
    if (WindowClass* c = FindLocal(name, instance))
        return c;
    WindowClass* g = FindGlobal(name);
    return (g && g->instance == instance) ? g : nullptr;
}

bool ValidRecord(const WNDCLASS& wc) {
    return wc.lpfnWndProc && wc.lpszClassName &&
           (IS_INTRESOURCE(wc.lpszClassName) ? LOWORD(wc.lpszClassName) != 0
                                             : wc.lpszClassName[0] != '\0') &&
           wc.cbClsExtra >= 0 && wc.cbWndExtra >= 0 && wc.cbClsExtra <= kMaxExtraBytes &&
           wc.cbWndExtra <= kMaxExtraBytes;
}

ATOM AddClass(const WNDCLASS& wc, bool system) {
    ATOM atom = AtomAdd(wc.lpszClassName);
    if (!atom)
        return 0;
    auto c = std::make_unique<WindowClass>();
    std::string name;
    AtomName(atom, &name);
    // Keep the spelling of this registration, not of an earlier atom user.
    c->name = IS_INTRESOURCE(wc.lpszClassName) ? name : std::string(wc.lpszClassName);
    c->atom = atom;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->cls_extra = wc.cbClsExtra;
    c->wnd_extra = wc.cbWndExtra;
    c->instance = system ? nullptr : wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        c->menu_name = wc.lpszMenuName;
    else
        c->menu_id = wc.lpszMenuName;
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    c->system = system;
    Classes().push_back(std::move(c));
    return atom;
}

WindowClass* ClassOf(HWND hwnd) {
    Window* w = WindowFromHandle(hwnd);
    return w ? w->cls : nullptr;
}

// Class extra bytes, little-endian, only when the whole value lies inside.
template <typename T>
bool ReadExtra(const WindowClass* c, int offset, T* v) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > c->extra.size())
        return false;
    std::memcpy(v, c->extra.data() + offset, sizeof(T));
    return true;
}
template <typename T>
bool WriteExtra(WindowClass* c, int offset, T v) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > c->extra.size())
        return false;
    std::memcpy(c->extra.data() + offset, &v, sizeof(T));
    return true;
}

// The named fields that fit in a word: handles as their 16-bit numbers.
bool ClassWordField(const WindowClass* c, int index, WORD* v) {
    switch (index) {
        case GCW_HBRBACKGROUND:
            *v = WordFromHandle(c->background);
            return true;
        case GCW_HCURSOR:
            *v = WordFromHandle(c->cursor);
            return true;
        case GCW_HICON:
            *v = WordFromHandle(c->icon);
            return true;
        case GCW_HMODULE:
            *v = WordFromHandle(c->instance);
            return true;
        case GCW_CBWNDEXTRA:
            *v = static_cast<WORD>(c->wnd_extra);
            return true;
        case GCW_CBCLSEXTRA:
            *v = static_cast<WORD>(c->cls_extra);
            return true;
        case GCW_STYLE:
            *v = static_cast<WORD>(c->style);
            return true;
        case GCW_ATOM:
            *v = c->atom;
            return true;
        default:
            return false;
    }
}

}  // namespace

WindowClass* ClassForCreate(LPCSTR name, HINSTANCE instance) {
    if (!name)
        return nullptr;
    if (instance) {
        if (WindowClass* c = FindLocal(name, instance))
            return c;
    }
    if (WindowClass* c = FindGlobal(name))
        return c;
    return FindSystem(name);
}

ATOM RegisterSystemClass(const WNDCLASS& wc) {
    EnsureUser();
    if (!ValidRecord(wc) || FindSystem(wc.lpszClassName))
        return 0;
    return AddClass(wc, true);
}

void ClassesReset() {
    auto& v = Classes();
    std::erase_if(
        v, [](const std::unique_ptr<WindowClass>& c) { return !c->system && c->windows == 0; });
}

const char* WindowClassName(const Window* w) {
    return w->cls->name.c_str();
}
UINT WindowClassStyle(const Window* w) {
    return w->cls->style;
}
HBRUSH WindowClassBackground(const Window* w) {
    return w->cls->background;
}
HCURSOR WindowClassCursor(const Window* w) {
    return w->cls->cursor;
}
HICON WindowClassIcon(const Window* w) {
    return w->cls->icon;
}

}  // namespace win16

using win16::WindowClass;

ATOM RegisterClass(const WNDCLASS* lpWndClass) {
    win16::EnsureUser();
    if (!lpWndClass || !win16::ValidRecord(*lpWndClass) || !lpWndClass->hInstance)
        return 0;
    const WNDCLASS& wc = *lpWndClass;
    // A name is taken by the same instance's own class, and by any global
    // class when registering a global one (or a global class of the same
    // instance when registering a local one).
    if (win16::FindLocal(wc.lpszClassName, wc.hInstance))
        return 0;
    if (WindowClass* g = win16::FindGlobal(wc.lpszClassName)) {
        if ((wc.style & CS_GLOBALCLASS) || g->instance == wc.hInstance)
            return 0;
    }
    return win16::AddClass(wc, false);
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance) {
    if (!lpszClassName || !hInstance)
        return FALSE;
    WindowClass* c = win16::FindFor(hInstance, lpszClassName);
    if (!c || c->windows > 0)
        return FALSE;
    auto& v = win16::Classes();
    std::erase_if(v, [c](const std::unique_ptr<WindowClass>& p) { return p.get() == c; });
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS* lpWndClass) {
    win16::EnsureUser();
    if (!lpszClassName || !lpWndClass)
        return FALSE;
    // An application instance also sees the platform's classes, as Windows
    // 3.1 lets GetClassInfo find the predefined controls from any instance.
    WindowClass* c = win16::FindFor(hInstance, lpszClassName);
    if (!c && hInstance)
        c = win16::FindSystem(lpszClassName);
    if (!c)
        return FALSE;
    lpWndClass->style = c->style;
    lpWndClass->lpfnWndProc = c->proc;
    lpWndClass->cbClsExtra = c->cls_extra;
    lpWndClass->cbWndExtra = c->wnd_extra;
    lpWndClass->hInstance = c->instance;
    lpWndClass->hIcon = c->icon;
    lpWndClass->hCursor = c->cursor;
    lpWndClass->hbrBackground = c->background;
    lpWndClass->lpszMenuName = c->menu_id             ? c->menu_id
                               : c->menu_name.empty() ? nullptr
                                                      : c->menu_name.c_str();
    lpWndClass->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c || !lpszClassName || cchClassName <= 0)
        return 0;
    size_t n = std::min(c->name.size(), static_cast<size_t>(cchClassName - 1));
    std::memcpy(lpszClassName, c->name.data(), n);
    lpszClassName[n] = '\0';
    return static_cast<int>(n);
}

WORD GetClassWord(HWND hwnd, int nIndex) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    WORD v = 0;
    if (nIndex >= 0)
        return win16::ReadExtra(c, nIndex, &v) ? v : 0;
    return win16::ClassWordField(c, nIndex, &v) ? v : 0;
}

WORD SetClassWord(HWND hwnd, int nIndex, WORD wNewWord) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    WORD old = 0;
    if (nIndex >= 0) {
        if (!win16::ReadExtra(c, nIndex, &old))
            return 0;
        win16::WriteExtra(c, nIndex, wNewWord);
        return old;
    }
    switch (nIndex) {
        case GCW_HBRBACKGROUND:
            old = WordFromHandle(c->background);
            c->background = HandleFromWord<HBRUSH>(wNewWord);
            return old;
        case GCW_HCURSOR:
            old = WordFromHandle(c->cursor);
            c->cursor = HandleFromWord<HCURSOR>(wNewWord);
            return old;
        case GCW_HICON:
            old = WordFromHandle(c->icon);
            c->icon = HandleFromWord<HICON>(wNewWord);
            return old;
        case GCW_STYLE:
            old = static_cast<WORD>(c->style);
            c->style = wNewWord;
            return old;
        default:
            // The instance, the extra sizes and the atom are fixed at registration.
            return 0;
    }
}

LONG GetClassLong(HWND hwnd, int nIndex) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    if (nIndex >= 0) {
        LONG v = 0;
        return win16::ReadExtra(c, nIndex, &v) ? v : 0;
    }
    // The procedure and the menu name are pointers: GetClassLongPtr.
    WORD w = 0;
    return win16::ClassWordField(c, nIndex, &w) ? w : 0;
}

LONG SetClassLong(HWND hwnd, int nIndex, LONG lNewVal) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    if (nIndex >= 0) {
        LONG old = 0;
        if (!win16::ReadExtra(c, nIndex, &old))
            return 0;
        win16::WriteExtra(c, nIndex, lNewVal);
        return old;
    }
    if (nIndex == GCL_WNDPROC || nIndex == GCL_MENUNAME)
        return 0;
    return SetClassWord(hwnd, nIndex, static_cast<WORD>(lNewVal));
}

LONG_PTR GetClassLongPtr(HWND hwnd, int nIndex) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    if (nIndex >= 0) {
        LONG_PTR v = 0;
        return win16::ReadExtra(c, nIndex, &v) ? v : 0;
    }
    if (nIndex == GCL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(c->proc);
    if (nIndex == GCL_MENUNAME) {
        if (c->menu_id)
            return reinterpret_cast<LONG_PTR>(c->menu_id);
        return c->menu_name.empty() ? 0 : reinterpret_cast<LONG_PTR>(c->menu_name.c_str());
    }
    return GetClassLong(hwnd, nIndex);
}

LONG_PTR SetClassLongPtr(HWND hwnd, int nIndex, LONG_PTR lNewVal) {
    WindowClass* c = win16::ClassOf(hwnd);
    if (!c)
        return 0;
    if (nIndex >= 0) {
        LONG_PTR old = 0;
        if (!win16::ReadExtra(c, nIndex, &old))
            return 0;
        win16::WriteExtra(c, nIndex, lNewVal);
        return old;
    }
    if (nIndex == GCL_WNDPROC) {
        // Windows already created keep their procedure; new ones get this one.
        if (!lNewVal)
            return 0;
        LONG_PTR old = reinterpret_cast<LONG_PTR>(c->proc);
        c->proc = reinterpret_cast<WNDPROC>(lNewVal);
        return old;
    }
    if (nIndex == GCL_MENUNAME)
        return 0;  // menus are not supported yet
    return SetClassLong(hwnd, nIndex, static_cast<LONG>(lNewVal));
}
