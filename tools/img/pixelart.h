// Text pixel art, the reviewable source of the project's images, and its
// conversion to .BMP, .ICO and .CUR files.
//
// A source file is lines of directives and image blocks:
//
//   # The down arrow of the combo box.        (a comment line)
//   palette
//     X 000000                                (a character and RRGGBB)
//     . C0C0C0
//     _ transparent                           (icons and cursors: the screen shows)
//     ~ inverse                               (icons and cursors: the screen inverts)
//   bits 4                                    (optional: 1, 4, 8 or 24)
//   hotspot 3 0                               (cursors: x y from the top left)
//   image
//   ..XXX..
//   ...X...
//   end
//
// Palette characters are printable ASCII except space and '#'. Inside an
// image block every line up to "end" is a row of pixels, all rows of one
// width. `bits` and `hotspot` apply to the images after them; a .ICO or .CUR
// may hold several images (sizes), a .BMP exactly one. Without `bits` the
// smallest depth that holds the palette is used. Cursors are 1 bit, black
// and white; bitmaps have no mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvimg {

enum class ImageKind { Bitmap, Icon, Cursor };

// Converts `source` (named `name` in messages) to the bytes of the file.
// On failure returns false and sets `error` to "name:line: error: message".
bool Convert(const std::string& source, const std::string& name, ImageKind kind,
             std::vector<uint8_t>* file, std::string* error);

// The kind an output file name asks for (by its extension, without case);
// false for another extension.
bool KindFromFileName(const std::string& path, ImageKind* kind);

}  // namespace kvimg
