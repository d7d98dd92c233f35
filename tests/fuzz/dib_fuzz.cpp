// Fuzz target: the DIB and .BMP readers. Any input must decode or be
// refused without reading outside it; a decoded image also goes through
// the device-bitmap path and back out through GetDIBits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win16/detail/gdi_dib.h"
#include "win16/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    win16::Surface s;
    win16::DibDecodeFile(data, size, &s);
    win16::DibDecodePacked(data, size, &s);
    if (HBITMAP bm = win16::DibCreateBitmap(nullptr, data, size)) {
        HDC screen = GetDC(nullptr);
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
        bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi->bmiHeader.biBitCount = 4;
        if (GetDIBits(screen, bm, 0, 0, nullptr, bmi, DIB_RGB_COLORS)) {
            std::vector<uint8_t> bits(bmi->bmiHeader.biSizeImage);
            GetDIBits(screen, bm, 0, UINT(bmi->bmiHeader.biHeight), bits.data(), bmi, DIB_RGB_COLORS);
        }
        ReleaseDC(nullptr, screen);
        DeleteObject(bm);
    }
    return 0;
}
