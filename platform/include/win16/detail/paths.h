// From DOS-style file names to host paths, and the configured directories.
//
// Names arrive as the library and applications write them: code page 1252,
// backslashes or slashes as separators, and any case ("FOO.BMP" for
// foo.bmp). The host file system is case-sensitive and UTF-8, so a name is
// converted once here and matched component by component: the exact name
// when it exists, else the one entry that equals it without case (the first
// in byte order when several do).
//
// The directories of the Windows search order come from the environment,
// read at each call (see README, "Configuration"):
//   Windows directory  KVLB16_WINDIR, else the WIN.INI file's directory
//   system directory   KVLB16_SYSDIR, else SYSTEM under the Windows directory
//   program directory  the running executable's directory (tests may set it)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// The host spelling of a DOS-style name: separators made '/', text made
// UTF-8. Nothing is resolved.
std::string HostPath(std::string_view dos_name);

// True when the name has no directory part (no '/' or '\').
bool IsBareName(std::string_view dos_name);

// The existing file or directory that `host_path` names, each component
// matched without case where the exact one does not exist; nothing when no
// such path exists.
std::optional<std::string> FindPathNoCase(const std::string& host_path);

// Where a file named `host_path` is or would be created: the existing entry
// (matched without case) or, when there is none, the name as given in its
// existing parent directory. Nothing when the parent does not exist.
std::optional<std::string> PlacePathNoCase(const std::string& host_path);

// `host_path` made absolute against the current directory, with "." and
// empty components dropped (".." is kept: it is not resolved).
std::string AbsolutePath(const std::string& host_path);

// The file that holds the user's WIN.INI: KVLB16_WININI, else
// $XDG_CONFIG_HOME/kvlb16/WIN.INI, else $HOME/.config/kvlb16/WIN.INI; empty
// when none of these can be formed.
std::string WinIniPath();
// True when WinIniPath comes from the default location (not KVLB16_WININI),
// whose directories are created on first write.
bool WinIniIsDefault();

std::string WindowsDirectory();
std::string SystemDirectory();
std::string ProgramDirectory();
// Overrides the program directory (null: the executable's directory again).
void SetProgramDirectory(const char* dir);

// The directories a bare name is looked for in, in order: current,
// Windows, system, program, then each entry of PATH. Empty entries are left
// out; a directory may appear twice.
std::vector<std::string> SearchDirectories();

}  // namespace win16
