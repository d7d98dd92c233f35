// The module table shared by the module and resource code of the kernel
// (platform/kernel/module.cpp, resource.cpp). Not for other layers: they use
// win16/module.h and win16/detail/resource.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win16/detail/module.h"

namespace win16::detail {

// A resource type or name as stored: an integer id or an upper-case string.
struct ResourceKey {
    bool is_id = false;  // true: `id` names it; false: `text` does
    uint16_t id = 0;     // the integer id when is_id
    std::string text;    // upper case, when !is_id

    bool operator==(const ResourceKey&) const = default;
};

struct Module;

struct ResourceEntry {
    Module* module = nullptr;       // owner; entries live as long as the module's entry
    ResourceKey type;               // RT_* id or a user type
    ResourceKey name;               // id or name
    uint16_t flags = 0;             // memory flags from the .RES image (MOVEABLE, PURE, ...)
    const uint8_t* data = nullptr;  // bytes in the module's arena, 16-byte aligned
    uint32_t size = 0;              // bytes at `data`
    uint16_t info_handle = 0;       // HRSRC number while the module is loaded, 0 = none issued
    uint16_t data_handle = 0;       // HGLOBAL number while load_count > 0
    uint32_t load_count = 0;        // LoadResource calls not yet matched by FreeResource
    uint32_t lock_count = 0;        // LockResource calls not yet matched by UnlockResource
};

struct Module {
    std::string name;                                       // upper case, no extension
    std::string path;                                       // what GetModuleFileName reports
    const ModuleDefinition* definition = nullptr;           // null: the program or resources only
    bool is_program = false;                                // the program's module (never unloads)
    std::vector<std::unique_ptr<uint8_t[]>> arenas;         // copies of the attached resource data
    std::vector<std::unique_ptr<ResourceEntry>> resources;  // in attach order; first match wins
    uint16_t handle = 0;     // instance handle number while loaded, else 0
    int usage = 0;           // LoadLibrary uses (the program: its task's use)
    bool unloading = false;  // the exit procedure is running
};

// The loaded module named by an instance handle, or null.
Module* ModuleFromInstance(HINSTANCE instance);

// Every module entry, registered or not yet loaded, in creation order.
const std::vector<std::unique_ptr<Module>>& ModuleEntries();

// Ends every resource handle of a module that is being unloaded.
void ResourcesUnload(Module& module);

// Parses a .RES image into entries of `module` (copying the bytes into one
// new arena). False, and the module unchanged, when the image is malformed.
bool ResourcesAttach(Module& module, const uint8_t* res, size_t size);

// Reads a resource name or type argument (id, "#123" or a string) into a key;
// false for an empty string or a malformed "#" id.
bool ResourceKeyFromArgument(LPCSTR argument, ResourceKey* key);

}  // namespace win16::detail
