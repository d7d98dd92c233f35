// The constants a resource script may name without including a header: the
// window, dialog and standard-control styles of Windows 3.x and the dialog
// command ids (IDOK ...). A script's own
// #define of the same name wins, since macros are expanded first.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "rc_internal.h"

namespace kvrc {
namespace {

// Resolves a predefined constant's name to its 32-bit value through a fixed table built at compile
// time. LookupConstant binary-searches that table, so the result is right only while the entries
// stay in strict name order. IsSorted checks this order during compilation, and a second assertion
// pins the entry count, so a misplaced or uncounted entry stops the build. Nothing here changes at
// run time, and lookups need no setup call.
struct Constant {
    const char* name;
    // Values may repeat under different names: WS_GROUP and WS_MINIMIZEBOX are both 0x00020000, so
    // a value can't be mapped back to one name.
    uint32_t value;
};

// Sorted by name for the binary search in LookupConstant.
constexpr Constant kConstants[] = {
    {"BS_3STATE", 0x0005},
    {"BS_AUTO3STATE", 0x0006},
    {"BS_AUTOCHECKBOX", 0x0003},
    {"BS_AUTORADIOBUTTON", 0x0009},
    {"BS_CHECKBOX", 0x0002},
    {"BS_DEFPUSHBUTTON", 0x0001},
    {"BS_GROUPBOX", 0x0007},
    {"BS_LEFTTEXT", 0x0020},
    {"BS_OWNERDRAW", 0x000B},
    {"BS_PUSHBUTTON", 0x0000},
    {"BS_RADIOBUTTON", 0x0004},
    {"BS_USERBUTTON", 0x0008},
    {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_DISABLENOSCROLL", 0x0800},
    {"CBS_DROPDOWN", 0x0002},
    {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400},
    {"CBS_OEMCONVERT", 0x0080},
    {"CBS_OWNERDRAWFIXED", 0x0010},
    {"CBS_OWNERDRAWVARIABLE", 0x0020},
    {"CBS_SIMPLE", 0x0001},
    {"CBS_SORT", 0x0100},
    {"DS_ABSALIGN", 0x0001},
    {"DS_LOCALEDIT", 0x0020},
    {"DS_MODALFRAME", 0x0080},
    {"DS_NOIDLEMSG", 0x0100},
    {"DS_SETFONT", 0x0040},
    {"DS_SYSMODAL", 0x0002},
    {"ES_AUTOHSCROLL", 0x0080},
    {"ES_AUTOVSCROLL", 0x0040},
    {"ES_CENTER", 0x0001},
    {"ES_LEFT", 0x0000},
    {"ES_LOWERCASE", 0x0010},
    {"ES_MULTILINE", 0x0004},
    {"ES_NOHIDESEL", 0x0100},
    {"ES_OEMCONVERT", 0x0400},
    {"ES_PASSWORD", 0x0020},
    {"ES_READONLY", 0x0800},
    {"ES_RIGHT", 0x0002},
    {"ES_UPPERCASE", 0x0008},
    {"ES_WANTRETURN", 0x1000},
    {"IDABORT", 3},
    {"IDCANCEL", 2},
    {"IDIGNORE", 5},
    {"IDNO", 7},
    {"IDOK", 1},
    {"IDRETRY", 4},
    {"IDYES", 6},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_EXTENDEDSEL", 0x0800},
    {"LBS_HASSTRINGS", 0x0040},
    {"LBS_MULTICOLUMN", 0x0200},
    {"LBS_MULTIPLESEL", 0x0008},
    {"LBS_NOINTEGRALHEIGHT", 0x0100},
    {"LBS_NOREDRAW", 0x0004},
    {"LBS_NOTIFY", 0x0001},
    {"LBS_OWNERDRAWFIXED", 0x0010},
    {"LBS_OWNERDRAWVARIABLE", 0x0020},
    {"LBS_SORT", 0x0002},
    {"LBS_STANDARD", 0x00A00003},  // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER
    {"LBS_USETABSTOPS", 0x0080},
    {"LBS_WANTKEYBOARDINPUT", 0x0400},
    {"SBS_BOTTOMALIGN", 0x0004},
    {"SBS_HORZ", 0x0000},
    {"SBS_LEFTALIGN", 0x0002},
    {"SBS_RIGHTALIGN", 0x0004},
    {"SBS_SIZEBOX", 0x0008},
    {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 0x0004},
    {"SBS_SIZEBOXTOPLEFTALIGN", 0x0002},
    {"SBS_TOPALIGN", 0x0002},
    {"SBS_VERT", 0x0001},
    {"SS_BLACKFRAME", 0x0007},
    {"SS_BLACKRECT", 0x0004},
    {"SS_CENTER", 0x0001},
    {"SS_GRAYFRAME", 0x0008},
    {"SS_GRAYRECT", 0x0005},
    {"SS_ICON", 0x0003},
    {"SS_LEFT", 0x0000},
    {"SS_LEFTNOWORDWRAP", 0x000C},
    {"SS_NOPREFIX", 0x0080},
    {"SS_RIGHT", 0x0002},
    {"SS_SIMPLE", 0x000B},
    {"SS_USERITEM", 0x000A},
    {"SS_WHITEFRAME", 0x0009},
    {"SS_WHITERECT", 0x0006},
    {"WS_BORDER", 0x00800000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_GROUP", 0x00020000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_ICONIC", 0x20000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"WS_POPUP", 0x80000000},
    {"WS_POPUPWINDOW", 0x80880000},
    {"WS_SIZEBOX", 0x00040000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_TILED", 0x00000000},
    {"WS_TILEDWINDOW", 0x00CF0000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_VSCROLL", 0x00200000},
};
// Adding or removing an entry breaks the build until this count is changed too. It checks the size
// only; IsSorted checks the order.
static_assert(std::size(kConstants) == 113, "a new constant goes in name order");

// Compares each neighbouring pair by hand because std::strcmp isn't constexpr. The loop starts at
// 1 so that i - 1 is valid.
constexpr bool IsSorted() {
    for (size_t i = 1; i < std::size(kConstants); ++i) {
        const char* a = kConstants[i - 1].name;
        const char* b = kConstants[i].name;
        // Testing *a alone is enough to stay in bounds: if b ends first, its NUL differs from *a
        // and stops the loop.
        while (*a && *a == *b)
            ++a, ++b;
        // Equality fails as well, so duplicate names are rejected. A prefix must come first: for
        // CBS_DROPDOWN and CBS_DROPDOWNLIST the loop stops at NUL against 'L', and 0 < 'L' passes.
        // The unsigned casts match the way std::string::compare orders characters.
        if (static_cast<unsigned char>(*a) >= static_cast<unsigned char>(*b))
            return false;
    }
    return true;
}
static_assert(IsSorted(), "kConstants must be sorted by name");

}  // namespace

// The match is exact and case-sensitive. When the name is unknown, `value` is left untouched. Zero
// is a valid result, as for SS_LEFT, so callers must test the return value to tell it from a
// failure.
bool LookupConstant(const std::string& name, uint32_t* value) {
    // Finds the first entry whose name is not less than `name`, which need not be equal to it.
    auto it = std::lower_bound(
        std::begin(kConstants), std::end(kConstants), name,
        [](const Constant& c, const std::string& n) { return n.compare(c.name) > 0; });
    // The end test must come first, since a name sorting after WS_VSCROLL leaves nothing to
    // dereference. The second test rejects near misses: WS_CHILDREN lands on WS_CHILDWINDOW and is
    // refused.
    if (it == std::end(kConstants) || name != it->name)
        return false;
    *value = it->value;
    return true;
}

}  // namespace kvrc
