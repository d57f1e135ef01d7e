#pragma once
// --trim: a picture that ends with its last row that shows anything, rather than with the blank
// rows of the view's last screen.
#include "render/cell_picture.h"

namespace render {

// Cuts the rows after the last one with a drawn cell: one whose background, or a lit dot of its
// glyph, has another colour than 0 (the black a clear leaves), as `drawing` colours it. A picture
// with none keeps its first row.
void TrimBlankRows(CellPicture& picture, const Drawing& drawing);

}  // namespace render
