// DOS-style names to host paths, matching without case, and the configured
// directories of the file search order.
#include "win16/detail/paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "win16/detail/codepage.h"
#include "win16/kernel.h"

namespace win16 {
namespace {

std::optional<std::string> g_program_dir;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& base, std::string_view leaf) {
    if (base.empty())
        return std::string(leaf);
    if (base.back() == '/')
        return base + std::string(leaf);
    return base + "/" + std::string(leaf);
}

std::string DirName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// The entry of `dir` that equals `name` without case (code page 1252
// folding); the first in byte order when several do.
std::optional<std::string> MatchInDirectory(const std::string& dir, std::string_view name) {
    std::string wanted;
    if (!Utf8ToCp1252(name, &wanted))
        return std::nullopt;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::nullopt;
    std::optional<std::string> best;
    std::string entry;
    while (dirent* e = readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..")
            continue;
        if (!Utf8ToCp1252(n, &entry) || lstrcmpi(entry.c_str(), wanted.c_str()) != 0)
            continue;
        if (!best || n < *best)
            best = std::string(n);
    }
    closedir(d);
    return best;
}

std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        i = j + 1;
    }
    return parts;
}

}  // namespace

std::string HostPath(std::string_view dos_name) {
    std::string out = Cp1252ToUtf8(dos_name);
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

bool IsBareName(std::string_view dos_name) {
    return dos_name.find_first_of("/\\") == std::string_view::npos;
}

std::optional<std::string> FindPathNoCase(const std::string& host_path) {
    if (host_path.empty())
        return std::nullopt;
    if (Exists(host_path))
        return host_path;
    std::string base = host_path[0] == '/' ? "/" : "";
    for (std::string_view part : Components(host_path)) {
        std::string next = Join(base, part);
        if (part == ".." || Exists(next)) {
            base = std::move(next);
            continue;
        }
        std::optional<std::string> match = MatchInDirectory(base, part);
        if (!match)
            return std::nullopt;
        base = Join(base, *match);
    }
    return base.empty() ? "." : base;
}

std::optional<std::string> PlacePathNoCase(const std::string& host_path) {
    if (host_path.empty() || host_path.back() == '/')
        return std::nullopt;
    size_t slash = host_path.rfind('/');
    std::string leaf = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
    std::string parent;
    if (slash != std::string::npos) {
        std::optional<std::string> found =
            FindPathNoCase(slash == 0 ? "/" : host_path.substr(0, slash));
        if (!found)
            return std::nullopt;
        parent = *found;
    }
    if (leaf == "." || leaf == "..")
        return std::nullopt;
    std::string exact = Join(parent, leaf);
    if (Exists(exact))
        return exact;
    if (std::optional<std::string> match = MatchInDirectory(parent, leaf)) {
        return Join(parent, *match);
    }
    return exact;
}

std::string AbsolutePath(const std::string& host_path) {
    std::string full = host_path;
    if (full.empty() || full[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return host_path;
        full = Join(cwd, full);
    }
    std::string out;
    for (std::string_view part : Components(full)) {
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

std::string WinIniPath() {
    std::string explicit_path = Env("KVLB16_WININI");
    if (!explicit_path.empty())
        return explicit_path;
    std::string xdg = Env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg[0] == '/')
        return Join(xdg, "kvlb16/WIN.INI");
    std::string home = Env("HOME");
    if (!home.empty())
        return Join(home, ".config/kvlb16/WIN.INI");
    return std::string();
}

bool WinIniIsDefault() {
    return Env("KVLB16_WININI").empty();
}

std::string WindowsDirectory() {
    std::string dir = Env("KVLB16_WINDIR");
    if (!dir.empty())
        return WithoutTrailingSlash(dir);
    return DirName(WinIniPath());
}

std::string SystemDirectory() {
    std::string dir = Env("KVLB16_SYSDIR");
    if (!dir.empty())
        return WithoutTrailingSlash(dir);
    std::string windows = WindowsDirectory();
    if (windows.empty())
        return std::string();
    std::string system = Join(windows, "SYSTEM");
    return FindPathNoCase(system).value_or(system);
}

std::string ProgramDirectory() {
    if (g_program_dir)
        return *g_program_dir;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return std::string();
    return DirName(std::string(exe, static_cast<size_t>(n)));
}

void SetProgramDirectory(const char* dir) {
    if (dir) {
        g_program_dir = WithoutTrailingSlash(dir);
    } else {
        g_program_dir.reset();
    }
}

std::vector<std::string> SearchDirectories() {
    std::vector<std::string> dirs{"."};
    for (std::string d : {WindowsDirectory(), SystemDirectory(), ProgramDirectory()}) {
        if (!d.empty())
            dirs.push_back(std::move(d));
    }
    std::string path = Env("PATH");
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find(':', i);
        if (j == std::string::npos)
            j = path.size();
        if (j > i)
            dirs.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return dirs;
}

}  // namespace win16
