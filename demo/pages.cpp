// The gallery's page table: one row per page, in the order of the page list.
//
// Pages still to come, each with the routines it shows: "Dialogs" (a
// template placed with CREATEDIALOGINWIN, and Tab, Enter, Escape and
// mnemonics through ISTABDLGMESSAGE); then one page per control family.
#include <iterator>

#include "gallery.h"

namespace kvgallery {

extern const GalleryPage kValuesPage;
extern const GalleryPage kDrawingPage;

namespace {

constexpr const GalleryPage* kPages[] = {
    &kValuesPage,
    &kDrawingPage,
};

}  // namespace

std::span<const GalleryPage* const> Pages() {
    return kPages;
}

}  // namespace kvgallery
