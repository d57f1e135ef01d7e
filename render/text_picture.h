#pragma once
// A cell picture as UTF-8 text for terminals and diffs: each cell its code page 437 glyph, its
// colours as 24-bit escapes (written when they change), each row ended by a reset and a newline.
#include <cstdio>

#include "render/cell_picture.h"

namespace render {

bool WriteText(const CellPicture& picture, const Drawing& drawing, FILE* out);

}  // namespace render
