// Window data: the extra bytes by byte offset, the named fields (GWL_ and
// GWW_ indexes), window text through its messages, and properties.
//
// Extra bytes are little-endian and read only when the whole value lies
// inside the window's cbWndExtra bytes; anything else answers 0 and changes
// nothing. Handles read through a word are their 16-bit numbers.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "user_internal.h"

namespace win16 {
namespace {

template <typename T>
bool ReadExtra(const Window* w, int offset, T* v) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > w->extra.size())
        return false;
    std::memcpy(v, w->extra.data() + offset, sizeof(T));
    return true;
}

template <typename T>
bool SwapExtra(Window* w, int offset, T v, T* old) {
    if (!ReadExtra(w, offset, old))
        return false;
    std::memcpy(w->extra.data() + offset, &v, sizeof(T));
    return true;
}

HWND ParentField(const Window* w) {
    if (w->style & WS_CHILD)
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner ? w->owner->hwnd : nullptr;
}

// The named fields, as a pointer-sized value (handles as their numbers).
bool GetField(const Window* w, int index, LONG_PTR* v) {
    switch (index) {
        case GWL_WNDPROC:
            *v = reinterpret_cast<LONG_PTR>(w->proc);
            return true;
        case GWW_HINSTANCE:
            *v = WordFromHandle(w->instance);
            return true;
        case GWW_HWNDPARENT:
            *v = WordFromHandle(ParentField(w));
            return true;
        case GWW_ID:
            *v = w->id;
            return true;
        case GWL_STYLE:
            *v = static_cast<LONG>(w->style);
            return true;
        case GWL_EXSTYLE:
            *v = static_cast<LONG>(w->ex_style);
            return true;
        default:
            return false;
    }
}

// Sets a named field; the old value in *old. A GWL_STYLE change only stores
// the bits: no frame is recalculated and nothing is repainted.
bool SetField(Window* w, int index, LONG_PTR v, LONG_PTR* old) {
    if (!GetField(w, index, old))
        return false;
    switch (index) {
        case GWL_WNDPROC:
            if (!v)
                return false;  // a window always has a procedure
            w->proc = reinterpret_cast<WNDPROC>(v);
            return true;
        case GWW_HINSTANCE:
            w->instance = HandleFromWord<HINSTANCE>(static_cast<uintptr_t>(v));
            return true;
        case GWW_HWNDPARENT: {
            // The owner of a top-level window; a child changes parents with SetParent.
            if (w->style & WS_CHILD)
                return false;
            Window* o =
                v ? WindowFromHandle(HandleFromWord<HWND>(static_cast<uintptr_t>(v))) : nullptr;
            if (v && (!o || WindowIsDescendant(w, o)))
                return false;
            w->owner = o ? WindowTopLevel(o) : nullptr;
            return true;
        }
        case GWW_ID:
            w->id = static_cast<WORD>(v);
            return true;
        case GWL_STYLE:
            w->style = static_cast<DWORD>(v);
            return true;
        case GWL_EXSTYLE:
            w->ex_style = static_cast<DWORD>(v);
            return true;
        default:
            return false;
    }
}

// A property name as stored: an integer atom, or the string.
struct PropKey {
    ATOM atom = 0;
    std::string name;
};

bool MakeKey(LPCSTR name, PropKey* key) {
    if (!name)
        return false;
    if (IS_INTRESOURCE(name)) {
        key->atom = LOWORD(name);
        key->name = std::string(1, '#').append(std::to_string(key->atom));
        return key->atom != 0;
    }
    key->name = name;
    // "#123" is the integer atom 123, as a global atom of that name is.
    if (name[0] == '#' && name[1]) {
        unsigned v = 0;
        const char* p = name + 1;
        while (*p >= '0' && *p <= '9' && v < 0x10000)
            v = v * 10 + static_cast<unsigned>(*p++ - '0');
        if (*p == '\0' && v > 0 && v < 0xC000)
            key->atom = static_cast<ATOM>(v);
    }
    return true;
}

std::vector<WindowProperty>::iterator FindProp(Window* w, const PropKey& k) {
    for (auto it = w->properties.begin(); it != w->properties.end(); ++it) {
        if (k.atom ? it->atom == k.atom : (!it->atom && NamesEqual(it->name, k.name.c_str())))
            return it;
    }
    return w->properties.end();
}

}  // namespace
}  // namespace win16

using win16::Window;
using win16::WindowFromHandle;

WORD GetWindowWord(HWND hwnd, int nIndex) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        WORD v = 0;
        return win16::ReadExtra(w, nIndex, &v) ? v : 0;
    }
    if (nIndex == GWL_WNDPROC)
        return 0;
    LONG_PTR v = 0;
    return win16::GetField(w, nIndex, &v) ? static_cast<WORD>(v) : 0;
}

WORD SetWindowWord(HWND hwnd, int nIndex, WORD wNewWord) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        WORD old = 0;
        return win16::SwapExtra(w, nIndex, wNewWord, &old) ? old : 0;
    }
    // Only the word-sized fields: the id, the instance, the parent/owner.
    if (nIndex != GWW_ID && nIndex != GWW_HINSTANCE && nIndex != GWW_HWNDPARENT)
        return 0;
    LONG_PTR old = 0;
    return win16::SetField(w, nIndex, wNewWord, &old) ? static_cast<WORD>(old) : 0;
}

LONG GetWindowLong(HWND hwnd, int nIndex) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        LONG v = 0;
        return win16::ReadExtra(w, nIndex, &v) ? v : 0;
    }
    // A procedure pointer does not fit in 32 bits: GetWindowLongPtr.
    if (nIndex == GWL_WNDPROC)
        return 0;
    LONG_PTR v = 0;
    return win16::GetField(w, nIndex, &v) ? static_cast<LONG>(v) : 0;
}

LONG SetWindowLong(HWND hwnd, int nIndex, LONG lNewLong) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        LONG old = 0;
        return win16::SwapExtra(w, nIndex, lNewLong, &old) ? old : 0;
    }
    if (nIndex == GWL_WNDPROC)
        return 0;
    LONG_PTR old = 0;
    return win16::SetField(w, nIndex, lNewLong, &old) ? static_cast<LONG>(old) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int nIndex) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        LONG_PTR v = 0;
        return win16::ReadExtra(w, nIndex, &v) ? v : 0;
    }
    LONG_PTR v = 0;
    return win16::GetField(w, nIndex, &v) ? v : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int nIndex, LONG_PTR lNewLong) {
    Window* w = WindowFromHandle(hwnd);
    if (!w)
        return 0;
    if (nIndex >= 0) {
        LONG_PTR old = 0;
        return win16::SwapExtra(w, nIndex, lNewLong, &old) ? old : 0;
    }
    LONG_PTR old = 0;
    return win16::SetField(w, nIndex, lNewLong, &old) ? old : 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = WindowFromHandle(hwnd);
    return w ? w->id : 0;
}

// ---- Text -------------------------------------------------------------------------------------

BOOL SetWindowText(HWND hwnd, LPCSTR lpsz) {
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
    if (!lpsz || cchMax <= 0)
        return 0;
    lpsz[0] = '\0';
    if (!IsWindow(hwnd))
        return 0;
    LRESULT n =
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpsz));
    lpsz[cchMax - 1] = '\0';  // whatever the procedure did, the buffer ends
    return static_cast<int>(std::clamp<LRESULT>(n, 0, cchMax - 1));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Properties
// -----------------------------------------------------------------------------------

BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData) {
    Window* w = WindowFromHandle(hwnd);
    win16::PropKey k;
    if (!w || !win16::MakeKey(lpsz, &k))
        return FALSE;
    auto it = win16::FindProp(w, k);
    if (it != w->properties.end()) {
        it->data = hData;
        return TRUE;
    }
    w->properties.push_back(win16::WindowProperty{k.name, k.atom, hData});
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = WindowFromHandle(hwnd);
    win16::PropKey k;
    if (!w || !win16::MakeKey(lpsz, &k))
        return nullptr;
    auto it = win16::FindProp(w, k);
    return it != w->properties.end() ? it->data : nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = WindowFromHandle(hwnd);
    win16::PropKey k;
    if (!w || !win16::MakeKey(lpsz, &k))
        return nullptr;
    auto it = win16::FindProp(w, k);
    if (it == w->properties.end())
        return nullptr;
    HANDLE data = it->data;
    w->properties.erase(it);
    return data;
}

int EnumProps(HWND hwnd, PROPENUMPROC lpEnumFunc) {
    Window* w = WindowFromHandle(hwnd);
    if (!w || !lpEnumFunc)
        return -1;
    // A snapshot: the callback may remove properties (its own included).
    std::vector<win16::WindowProperty> props = w->properties;
    int result = -1;
    for (const auto& p : props) {
        LPCSTR name = p.atom ? MAKEINTATOM(p.atom) : p.name.c_str();
        result = lpEnumFunc(hwnd, name, p.data);
        if (!result || !IsWindow(hwnd))
            break;
    }
    return result;
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    if (!lpPrevWndFunc)
        return 0;
    Window* w = WindowFromHandle(hwnd);
    // A procedure may be called for a window that just died inside an
    // earlier message; it gets its call, and the handle tells it the truth.
    if (!w)
        return lpPrevWndFunc(hwnd, message, wParam, lParam);
    win16::WindowCallGuard guard(w);
    return lpPrevWndFunc(hwnd, message, wParam, lParam);
}
