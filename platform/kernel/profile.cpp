// Profile files: GetProfileString/GetProfileInt/WriteProfileString over
// WIN.INI and their private-file forms.
//
// Each call reads the file again, so a change made by another program (or a
// test) is seen at once; the files are small. Writes go through a
// temporary file and a rename, so the file is never left half written.
#include "win16/detail/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "win16/detail/codepage.h"
#include "win16/detail/paths.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

// A CR that does not end a line counts as a blank, so a stray one at the
// end of a file does not stick to the last value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (CharToLower(static_cast<unsigned char>(a[i])) !=
            CharToLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A value as it goes into the file: quoted when reading it back would
// otherwise lose blanks at its ends or a pair of quotes around it.
std::string StoredValue(std::string_view v) {
    bool blank_ends = !v.empty() && (IsBlank(v.front()) || IsBlank(v.back()));
    bool quote = blank_ends || Unquote(v).size() != v.size();
    std::string stored;
    stored.reserve(v.size() + 2);
    if (quote)
        stored.push_back('"');
    stored.append(v);
    if (quote)
        stored.push_back('"');
    return stored;
}

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) {
    Parse();
}

void ProfileText::Parse() {
    lines_.clear();
    size_t first_break = text_.find('\n');
    if (first_break != std::string::npos) {
        eol_ = (first_break > 0 && text_[first_break - 1] == '\r') ? "\r\n" : "\n";
    }
    std::string_view all = text_;
    size_t pos = 0;
    while (pos < text_.size()) {
        size_t nl = text_.find('\n', pos);
        size_t end = nl == std::string::npos ? text_.size() : nl;
        size_t next = nl == std::string::npos ? text_.size() : nl + 1;
        if (nl != std::string::npos && end > pos && text_[end - 1] == '\r')
            --end;
        Line line{pos, end, next, Kind::Other, {}, {}};
        std::string_view s = Trim(all.substr(pos, end - pos));
        if (s.empty()) {
            line.kind = Kind::Blank;
        } else if (s.front() == ';') {
            line.kind = Kind::Comment;
        } else if (s.front() == '[') {
            size_t close = s.find(']');
            line.kind = Kind::Section;
            line.name = Trim(s.substr(1, close == std::string_view::npos ? s.npos : close - 1));
        } else if (size_t eq = s.find('='); eq != std::string_view::npos) {
            line.kind = Kind::Key;
            line.name = Trim(s.substr(0, eq));
            line.value = Unquote(Trim(s.substr(eq + 1)));
        }
        lines_.push_back(line);
        pos = next;
    }
}

size_t ProfileText::FindSection(std::string_view section) const {
    section = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && EqualNoCase(lines_[i].name, section))
            return i;
    }
    return std::string::npos;
}

size_t ProfileText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::string_view> ProfileText::Find(std::string_view section,
                                                  std::string_view key) const {
    size_t h = FindSection(section);
    if (h == std::string::npos)
        return std::nullopt;
    key = Trim(key);
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        if (lines_[i].kind == Kind::Key && EqualNoCase(lines_[i].name, key))
            return lines_[i].value;
    }
    return std::nullopt;
}

std::vector<std::string_view> ProfileText::Keys(std::string_view section) const {
    std::vector<std::string_view> keys;
    size_t h = FindSection(section);
    if (h == std::string::npos)
        return keys;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        if (lines_[i].kind != Kind::Key)
            continue;
        bool seen = false;
        for (std::string_view k : keys)
            seen = seen || EqualNoCase(k, lines_[i].name);
        if (!seen)
            keys.push_back(lines_[i].name);
    }
    return keys;
}

std::vector<std::string_view> ProfileText::Sections() const {
    std::vector<std::string_view> names;
    for (const Line& line : lines_) {
        if (line.kind != Kind::Section)
            continue;
        bool seen = false;
        for (std::string_view n : names)
            seen = seen || EqualNoCase(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

void ProfileText::Splice(size_t from, size_t to, const std::string& replacement) {
    text_.replace(from, to - from, replacement);
    Parse();
}

bool ProfileText::Write(std::string_view section_arg, const char* key_arg, const char* value) {
    // Names are written as they are looked up: without blanks at their ends.
    std::string_view section = Trim(section_arg);
    if (section.empty() || HasLineBreak(section) || section.find(']') != section.npos)
        return false;
    std::string_view key = key_arg ? Trim(key_arg) : std::string_view();
    if (key_arg && (key.empty() || HasLineBreak(key) || key.find('=') != key.npos ||
                    key.front() == '[' || key.front() == ';'))
        return false;
    if (value && HasLineBreak(value))
        return false;

    size_t h = FindSection(section);
    if (!key_arg) {
        // Every section of that name goes, so none shows through afterwards.
        for (; h != std::string::npos; h = FindSection(section)) {
            size_t end = SectionEnd(h);
            Splice(lines_[h].begin, end < lines_.size() ? lines_[end].begin : text_.size(), "");
        }
        return true;
    }
    if (h == std::string::npos) {
        if (!value)
            return true;
        std::string add;
        if (!text_.empty() && text_.back() != '\n')
            add += eol_;
        if (!lines_.empty() && lines_.back().kind != Kind::Blank)
            add += eol_;
        add.append("[").append(section).append("]").append(eol_);
        add.append(key).append("=").append(StoredValue(value)).append(eol_);
        Splice(text_.size(), text_.size(), add);
        return true;
    }
    size_t end = SectionEnd(h);
    if (!value) {
        for (size_t i = end; i-- > h + 1;) {
            if (lines_[i].kind == Kind::Key && EqualNoCase(lines_[i].name, key)) {
                Splice(lines_[i].begin, lines_[i].next, "");
            }
        }
        return true;
    }
    size_t last_key = h;
    for (size_t i = h + 1; i < end; ++i) {
        if (lines_[i].kind != Kind::Key)
            continue;
        if (EqualNoCase(lines_[i].name, key)) {
            // Keep the key as the file spells it, and its indentation.
            size_t eq = text_.find('=', lines_[i].begin);
            Splice(eq + 1, lines_[i].end, StoredValue(value));
            return true;
        }
        last_key = i;
    }
    const Line& after = lines_[last_key];
    std::string add;
    if (after.next == after.end)
        add = eol_;  // the file's last line had no break
    add.append(key).append("=").append(StoredValue(value)).append(eol_);
    Splice(after.next, after.next, add);
    return true;
}

ProfileText ReadProfileFile(const std::string& path) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ProfileText();
    char buf[8192];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return ProfileText(std::move(text));
}

namespace {

bool MakeDirectories(const std::string& dir) {
    if (dir.empty())
        return false;
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/')
            continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteProfileFile(const std::string& path, const ProfileText& text, bool create_directories) {
    std::string target = path;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (!realpath(path.c_str(), real))
            return false;
        target = real;
    }
    size_t slash = target.rfind('/');
    std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    if (create_directories && !MakeDirectories(dir))
        return false;

    std::string temp =
        dir + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    mode_t mode;
    if (stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text.Text()) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok && rename(temp.c_str(), target.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

namespace {

// The WIN.INI file as it exists (matched without case), or where it would be
// written.
std::string WinIniForReading() {
    std::string path = WinIniPath();
    if (path.empty())
        return path;
    return FindPathNoCase(path).value_or(path);
}

// A private profile: a bare name lives in the Windows directory.
std::string PrivateProfilePath(LPCSTR file) {
    if (!file || !*file)
        return std::string();
    std::string host = HostPath(file);
    if (IsBareName(file)) {
        std::string windows = WindowsDirectory();
        if (windows.empty())
            return std::string();
        host = windows + "/" + host;
    }
    return host;
}

int CopyValue(std::string_view value, LPSTR out, int size) {
    size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : size - 1;
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

// A list of names, each ended by a NUL, with one more NUL after the last.
// When it does not fit it is cut at size - 2 bytes and still ends in two
// NULs, and the result is size - 2.
int CopyList(const std::vector<std::string_view>& names, LPSTR out, int size) {
    std::string body;
    for (std::string_view n : names) {
        body.append(n);
        body += '\0';
    }
    size_t room = static_cast<size_t>(size);
    if (body.size() + 1 <= room) {
        std::memcpy(out, body.data(), body.size());
        out[body.size()] = '\0';
        if (body.empty() && room >= 2)
            out[1] = '\0';
        return static_cast<int>(body.size());
    }
    if (room < 2) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, body.data(), room - 2);
    out[room - 2] = '\0';
    out[room - 1] = '\0';
    return size - 2;
}

int GetString(const std::string& path, LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out,
              int size) {
    if (!out || size <= 0)
        return 0;
    ProfileText text = path.empty() ? ProfileText() : ReadProfileFile(path);
    if (!section)
        return CopyList(text.Sections(), out, size);
    if (!key)
        return CopyList(text.Keys(section), out, size);
    std::optional<std::string_view> value = text.Find(section, key);
    return CopyValue(value ? *value : std::string_view(def ? def : ""), out, size);
}

UINT GetInt(const std::string& path, LPCSTR section, LPCSTR key, int def) {
    if (!section || !key || path.empty())
        return static_cast<UINT>(def);
    ProfileText text = ReadProfileFile(path);
    std::optional<std::string_view> value = text.Find(section, key);
    if (!value)
        return static_cast<UINT>(def);
    std::string_view v = *value;
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+'))
        negative = v[i++] == '-';
    if (i == v.size() || v[i] < '0' || v[i] > '9')
        return static_cast<UINT>(def);
    uint32_t r = 0;  // wraps like the 32-bit arithmetic it stands for
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        r = r * 10u + static_cast<uint32_t>(v[i] - '0');
    return negative ? 0u - r : r;
}

BOOL PutString(const std::string& path, bool create_directories, LPCSTR section, LPCSTR key,
               LPCSTR value) {
    if (!section)
        return (!key && !value) ? TRUE : FALSE;  // "flush": nothing is cached
    if (path.empty())
        return FALSE;
    std::optional<std::string> place = PlacePathNoCase(path);
    if (!place && create_directories)
        place = path;
    if (!place)
        return FALSE;
    ProfileText text = ReadProfileFile(*place);
    std::string before = text.Text();
    if (!text.Write(section, key, value))
        return FALSE;
    if (text.Text() == before)
        return TRUE;
    return WriteProfileFile(*place, text, create_directories) ? TRUE : FALSE;
}

}  // namespace

}  // namespace win16

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size) {
    return win16::GetString(win16::WinIniForReading(), section, key, def, out, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) {
    return win16::GetInt(win16::WinIniForReading(), section, key, def);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return win16::PutString(win16::WinIniPath(), win16::WinIniIsDefault(), section, key, value);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size,
                            LPCSTR file) {
    std::string path = win16::PrivateProfilePath(file);
    if (!path.empty())
        path = win16::FindPathNoCase(path).value_or(path);
    return win16::GetString(path, section, key, def, out, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    std::string path = win16::PrivateProfilePath(file);
    if (!path.empty())
        path = win16::FindPathNoCase(path).value_or(path);
    return win16::GetInt(path, section, key, def);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    return win16::PutString(win16::PrivateProfilePath(file), false, section, key, value);
}
