// The resource compiler's core: a resource script in, Windows 3.x resources
// out. The command-line tool (main.cpp), its tests and the script fuzzer all
// go through Compile; docs/DESIGN.md ("Resource scripts") lists the subset of
// the language it accepts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvrc {

// A resource type or name: an integer id or an upper-case string.
struct ResId {
    bool is_id = false;  // true: `id`; false: `name`
    uint16_t id = 0;     // integer id when is_id
    std::string name;    // upper case, when !is_id

    bool operator==(const ResId&) const = default;
    std::string Describe() const;  // "123" or "NAME", for messages
};

struct Resource {
    ResId type;  // RT_* id or user type
    ResId name;  // resource name or id
    uint16_t flags =
        0;  // memory flags (MOVEABLE 0x10, PURE 0x20, PRELOAD 0x40, DISCARDABLE 0x1000)
    std::vector<uint8_t> data;  // the resource's bytes in the Windows 3.x format
};

// Where files come from: the real file system for the tool, nothing or an
// in-memory set for tests and the fuzzer.
class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file; false when it cannot be read.
    virtual bool Read(const std::string& path, std::string* contents) = 0;
};

class DiskFiles : public FileSource {
public:
    bool Read(const std::string& path, std::string* contents) override;
};

struct Options {
    std::vector<std::string> include_dirs;  // searched after the including file's directory
    std::vector<std::pair<std::string, std::string>> defines;  // -D NAME=VALUE, before the script
};

struct Output {
    std::vector<Resource> resources;        // in .RES order
    std::vector<std::string> dependencies;  // every file read, script first
};

// Compiles the script at `path`. On failure returns false and sets `error`
// to "file:line: error: message".
bool Compile(const std::string& path, const Options& options, FileSource& files, Output* out,
             std::string* error);

// The .RES image: each resource as type, name, flags (2 bytes), size
// (4 bytes) and its bytes; a type or name is 0xFF and a 16-bit id or a
// NUL-terminated string.
std::vector<uint8_t> WriteRes(const std::vector<Resource>& resources);

// C++ source that embeds a .RES image and attaches it to `module` (empty =
// the program) when the program starts.
std::string WriteEmbedding(const std::vector<uint8_t>& res, const std::string& module,
                           const std::string& script_name);

// A Makefile-style dependency list for the build system.
std::string WriteDepfile(const std::string& target, const std::vector<std::string>& deps);

}  // namespace kvrc
