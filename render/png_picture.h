#pragma once
// A cell picture as a palette PNG: the 16 attribute colours, 4 bits a pixel, a tall one deflated
// in pieces on every core.
#include <cstdio>

#include "render/cell_picture.h"

namespace render {

// Writes the PNG to `out` (left open); false when writing failed.
bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out);

// One scan line of a row of cells as the PNG stores it: 80 x drawing.cellWidth colour indices
// (0..15), two a byte, the first in the high nibble.
void DrawPackedLine(const CellPicture& picture, const Drawing& drawing, int row, int line, uint8_t* packed);

}  // namespace render
