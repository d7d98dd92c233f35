// WIN.INI parsing and editing on arbitrary bytes.
//
// Input: an operation byte, then a section name, a key and a value, each
// ended by a NUL, then the file text. Beyond "no crash, no bad access", it
// checks what a caller relies on: a written key reads back as written, a
// removed key or section is gone, and no other key changes its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "win16/detail/codepage.h"
#include "win16/detail/profile.h"

namespace {

// Splits off the text up to the next NUL (or the end).
std::string TakeField(std::string_view& in) {
    size_t nul = in.find('\0');
    std::string field(in.substr(0, nul));
    in.remove_prefix(nul == std::string_view::npos ? in.size() : nul + 1);
    return field;
}

struct Entry {
    std::string section, key, value;
};

std::vector<Entry> Snapshot(const win16::ProfileText& t) {
    std::vector<Entry> out;
    for (std::string_view s : t.Sections()) {
        for (std::string_view k : t.Keys(s)) {
            if (out.size() == 64)
                return out;
            out.push_back({std::string(s), std::string(k), std::string(*t.Find(s, k))});
        }
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names as the profile compares them: trimmed, without case.
bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a), b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (win16::CharToLower(static_cast<unsigned char>(a[i])) !=
            win16::CharToLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int op = data[0] % 4;
    std::string section = TakeField(in), key = TakeField(in), value = TakeField(in);

    win16::ProfileText text{std::string(in)};
    std::vector<Entry> before = Snapshot(text);

    const char* key_arg = op == 2 ? nullptr : key.c_str();
    const char* value_arg = op == 1 ? nullptr : value.c_str();
    if (op == 3) {
        (void)text.Find(section, key);
        return 0;
    }
    if (!text.Write(section, key_arg, value_arg)) {
        Check(Snapshot(text).size() == before.size());
        return 0;
    }

    win16::ProfileText reread(text.Text());  // what the next reader of the file sees
    if (op == 0)
        Check(reread.Find(section, key) == std::string_view(value));
    if (op == 1)
        Check(!reread.Find(section, key));
    if (op == 2)
        Check(reread.Keys(section).empty());

    // The entries the write aimed at: the same section, and the same key
    // unless the whole section went.
    auto touched = [&](const Entry& e) {
        return SameName(e.section, section) && (op == 2 || SameName(e.key, key));
    };
    for (const Entry& e : before) {
        if (touched(e))
            continue;
        auto now = reread.Find(e.section, e.key);
        Check(now && *now == e.value);
    }
    return 0;
}
