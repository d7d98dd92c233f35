// Fuzzes the readers of module resources with arbitrary .RES images: the
// .RES parser, FindResource through LoadString, the DIB, icon-group and
// cursor readers, and sndPlaySound on every resource as a memory image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "win16/detail/mmsystem.h"
#include "win16/detail/module_table.h"
#include "win16/detail/resource.h"
#include "win16/kernel.h"

namespace {

HINSTANCE FuzzModule() {
    static HINSTANCE h = [] {
        win16::ModuleAttachResources("FUZZRES", nullptr, 0);
        return LoadLibrary("FUZZRES");
    }();
    return h;
}

LPCSTR Arg(const win16::detail::ResourceKey& k) {
    return k.is_id ? MAKEINTRESOURCE(k.id) : k.text.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HINSTANCE h = FuzzModule();
    win16::detail::Module* m = win16::detail::ModuleFromInstance(h);
    if (!m)
        __builtin_trap();
    // Start from an empty module each time so memory stays flat.
    win16::detail::ResourcesUnload(*m);
    m->resources.clear();
    m->arenas.clear();
    if (!win16::detail::ResourcesAttach(*m, data, size))
        return 0;

    for (size_t i = 0; i < m->resources.size(); ++i) {
        const win16::detail::ResourceEntry& e = *m->resources[i];
        HRSRC r = FindResource(h, Arg(e.name), Arg(e.type));
        if (!r)
            continue;
        DWORD n = SizeofResource(h, r);
        HGLOBAL g = LoadResource(h, r);
        auto* p = static_cast<const uint8_t*>(LockResource(g));
        if (!p)
            __builtin_trap();
        volatile uint8_t sink = 0;
        for (DWORD k = 0; k < n; ++k)
            sink = sink ^ p[k];  // every byte is readable

        win16::DibView dib;
        win16::DibParse(p, n, &dib);
        win16::IconImage icon;
        win16::IconImageParse(p, n, false, &icon);
        win16::IconImageParse(p, n, true, &icon);
        if (!e.name.is_id || e.name.id != 0) {
            win16::ResourceLoadIconImage(h, Arg(e.name), false, 32, 32, &icon);
            win16::ResourceLoadIconImage(h, Arg(e.name), true, 16, 16, &icon);
        }
        if (e.type.is_id && e.type.id == 6 && e.name.is_id && e.name.id > 0) {
            for (UINT s = 0; s < 16; ++s) {
                char buf[8];
                LoadString(h, (static_cast<UINT>(e.name.id) - 1) * 16 + s, buf, sizeof buf);
            }
        }
        sndPlaySound(reinterpret_cast<LPCSTR>(p), SND_MEMORY);
        UnlockResource(g);
        FreeResource(g);
    }
    win16::SoundClearCalls();
    return 0;
}
