// Helpers shared by the drawing helpers' files: stock pens by their own
// type, and owners that delete the GDI objects and DCs a helper makes on
// every way out.
#pragma once

#include "win16/gdi.h"
#include "win16/windef.h"

namespace kvlb16 {

inline HPEN StockPen(int which) {
    return reinterpret_cast<HPEN>(GetStockObject(which));
}

inline HBRUSH StockBrush(int which) {
    return reinterpret_cast<HBRUSH>(GetStockObject(which));
}

// Deletes the object it holds (a pen, brush or bitmap) when it goes; it must
// no longer be selected into a DC by then.
template <typename H>
class OwnedObject {
public:
    OwnedObject() = default;
    explicit OwnedObject(H h) : h_(h) {}
    ~OwnedObject() {
        if (h_ != nullptr)
            DeleteObject(h_);
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    H get() const { return h_; }

private:
    H h_ = nullptr;  // the object; null: none
};

// A memory DC, compatible with a given DC, that puts back the bitmap it was
// made with before it is deleted (the bitmap selected into it is the
// caller's to delete, afterwards).
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
    ~MemoryDC() {
        if (dc_ == nullptr)
            return;
        if (old_bitmap_ != nullptr)
            SelectObject(dc_, old_bitmap_);
        DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
    // Selects `bitmap`; false when the DC or the selection failed (a bitmap
    // that is not one, or sits in another DC).
    bool Select(HBITMAP bitmap) {
        if (dc_ == nullptr)
            return false;
        HBITMAP old = SelectObject(dc_, bitmap);
        if (old == nullptr)
            return false;
        if (old_bitmap_ == nullptr)
            old_bitmap_ = old;
        return true;
    }

private:
    HDC dc_ = nullptr;              // the DC; null when it could not be made
    HBITMAP old_bitmap_ = nullptr;  // the bitmap it was made with, once another is selected
};

}  // namespace kvlb16
