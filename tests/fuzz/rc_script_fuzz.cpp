// Fuzzes the resource compiler with arbitrary scripts. The script may
// include "ids.h" and name the image files "a.bmp", "a.ico" and "a.cur";
// whatever compiles must produce a .RES image the module loader accepts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "rc.h"
#include "win16/detail/module.h"

namespace {

class FixedFiles : public kvrc::FileSource {
public:
    std::map<std::string, std::string> files;
    bool Read(const std::string& path, std::string* contents) override {
        auto it = files.find(path);
        if (it == files.end())
            return false;
        *contents = it->second;
        return true;
    }
};

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A 1-bit 8x8 DIB with an AND mask: the body of the icon and cursor files.
std::string IconDib() {
    std::string d = Le(40, 4) + Le(8, 4) + Le(16, 4) + Le(1, 2) + Le(1, 2) + std::string(24, '\0');
    d += Le(0, 4) + Le(0xFFFFFF, 4);  // black, white
    d += std::string(8 * 4, '\x55');  // XOR rows
    d += std::string(8 * 4, '\x0F');  // AND rows
    return d;
}

FixedFiles& Files() {
    static FixedFiles f = [] {
        FixedFiles init;
        init.files["ids.h"] = "#define IDD_A 100\n#define IDC_B 200\nint f(void);\n";
        std::string info =
            Le(40, 4) + Le(2, 4) + Le(2, 4) + Le(1, 2) + Le(24, 2) + std::string(24, '\0');
        init.files["./a.bmp"] =
            "BM" + Le(70, 4) + Le(0, 4) + Le(54, 4) + info + std::string(16, '\x20');
        std::string dib = IconDib();
        std::string entry = std::string("\x08\x08\x02\x00", 4) + Le(1, 2) + Le(1, 2) +
                            Le(static_cast<uint32_t>(dib.size()), 4) + Le(22, 4);
        init.files["./a.ico"] = Le(0, 2) + Le(1, 2) + Le(1, 2) + entry + dib;
        std::string cur_entry = std::string("\x08\x08\x00\x00", 4) + Le(3, 2) + Le(4, 2) +
                                Le(static_cast<uint32_t>(dib.size()), 4) + Le(22, 4);
        init.files["./a.cur"] = Le(0, 2) + Le(2, 2) + Le(1, 2) + cur_entry + dib;
        init.files["./ids.h"] = init.files["ids.h"];
        return init;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FixedFiles& files = Files();
    files.files["fuzz.rc"] = std::string(reinterpret_cast<const char*>(data), size);
    kvrc::Output out;
    std::string error;
    if (!kvrc::Compile("fuzz.rc", kvrc::Options{}, files, &out, &error)) {
        if (error.rfind("fuzz.rc:", 0) != 0 && error.rfind("./", 0) != 0 &&
            error.rfind("<command line>", 0) != 0) {
            __builtin_trap();  // every error names a file
        }
        return 0;
    }
    std::vector<uint8_t> res = kvrc::WriteRes(out.resources);
    if (!win16::ModuleAttachResources(nullptr, res.data(), res.size()))
        __builtin_trap();
    kvrc::WriteEmbedding(res, "FUZZ", "fuzz.rc");
    return 0;
}
