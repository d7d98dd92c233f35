// Fuzzes the image readers and writers of the build tools: the input is
// read as a .BMP, a .ICO and a .CUR by the resource compiler, and as text
// pixel art by the converter, whose output must then read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pixelart.h"
#include "rc_internal.h"
#include "win16/detail/resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> dib;
    std::vector<kvrc::IconFileImage> images;
    std::string error;
    if (kvrc::PackedDibFromBmp(input, &dib, &error)) {
        win16::DibView view;
        if (!win16::DibParse(dib.data(), dib.size(), &view))
            __builtin_trap();
    }
    for (bool cursor : {false, true}) {
        if (!kvrc::ReadIconFile(input, cursor, &images, &error))
            continue;
        for (const kvrc::IconFileImage& img : images) {
            win16::IconImage parsed;
            if (!win16::IconImageParse(img.dib.data(), img.dib.size(), false, &parsed))
                __builtin_trap();
        }
    }
    for (kvimg::ImageKind kind :
         {kvimg::ImageKind::Bitmap, kvimg::ImageKind::Icon, kvimg::ImageKind::Cursor}) {
        std::vector<uint8_t> file;
        if (!kvimg::Convert(input, "fuzz.pix", kind, &file, &error))
            continue;
        std::string bytes(file.begin(), file.end());
        bool ok =
            kind == kvimg::ImageKind::Bitmap
                ? kvrc::PackedDibFromBmp(bytes, &dib, &error)
                : kvrc::ReadIconFile(bytes, kind == kvimg::ImageKind::Cursor, &images, &error);
        if (!ok)
            __builtin_trap();  // what the converter writes, the compiler reads
    }
    return 0;
}
