// The session's string atoms: class names, registered window messages and
// registered clipboard formats share one table, as they do in Windows 3.x,
// so RegisterWindowMessage and RegisterClipboardFormat give the same number
// for the same string.
#include <cstdlib>
#include <string>
#include <vector>

#include "user_internal.h"
#include "win16/detail/codepage.h"

namespace win16 {
namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr size_t kMaxStringAtoms = 0x10000 - kFirstStringAtom;
constexpr size_t kMaxAtomName = 255;

std::vector<std::string>& Table() {
    static std::vector<std::string> names;  // index i is atom 0xC000 + i
    return names;
}

// An integer atom written as a name: MAKEINTATOM(n) or "#n" with n in 1..0xBFFF.
ATOM IntegerAtom(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return LOWORD(name) < kFirstStringAtom ? LOWORD(name) : 0;
    if (name[0] != '#' || name[1] == '\0')
        return 0;
    unsigned long v = 0;
    for (const char* p = name + 1; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        v = v * 10 + static_cast<unsigned long>(*p - '0');
        if (v >= kFirstStringAtom)
            return 0;
    }
    return static_cast<ATOM>(v);
}

}  // namespace

bool NamesEqual(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0')
            return false;
        if (CharToUpper(static_cast<unsigned char>(a[i])) !=
            CharToUpper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return b[i] == '\0';
}

ATOM AtomFind(LPCSTR name) {
    if (!name)
        return 0;
    if (ATOM a = IntegerAtom(name))
        return a;
    if (IS_INTRESOURCE(name))
        return 0;
    const auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i) {
        if (NamesEqual(t[i], name))
            return static_cast<ATOM>(kFirstStringAtom + i);
    }
    return 0;
}

ATOM AtomAdd(LPCSTR name) {
    if (!name)
        return 0;
    if (ATOM a = AtomFind(name))
        return a;
    if (IS_INTRESOURCE(name) || name[0] == '\0')
        return 0;
    auto& t = Table();
    std::string s(name);
    if (s.size() > kMaxAtomName || t.size() >= kMaxStringAtoms)
        return 0;
    t.push_back(std::move(s));
    return static_cast<ATOM>(kFirstStringAtom + t.size() - 1);
}

bool AtomName(ATOM atom, std::string* name) {
    if (atom < kFirstStringAtom) {
        if (atom == 0)
            return false;
        *name = std::string(1, '#').append(std::to_string(atom));
        return true;
    }
    const auto& t = Table();
    size_t i = atom - kFirstStringAtom;
    if (i >= t.size())
        return false;
    *name = t[i];
    return true;
}

}  // namespace win16

UINT RegisterWindowMessage(LPCSTR lpsz) {
    // Only string atoms are registered messages; "#n" names a number, not a message.
    if (!lpsz || IS_INTRESOURCE(lpsz) || lpsz[0] == '#')
        return 0;
    return win16::AtomAdd(lpsz);
}
