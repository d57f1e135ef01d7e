#pragma once
// A cell picture as a palette PNG: the 16 attribute colours, 4 bits a pixel, a tall one deflated
// in pieces on every core.
#include <cstdio>
#include <vector>

#include "render/cell_picture.h"
#include "render/png_texts.h"

namespace render {

// Writes the PNG to `out` (left open), with the texts in it; false when writing failed.
bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out,
              const std::vector<PictureText>& texts = {});

// Scan lines first..first+count-1 of the picture (cellHeight of them a row of cells) as the PNG
// stores them, `stride` bytes apart: 80 x drawing.cellWidth colour indices (0..15) a line, two a
// byte, the first in the high nibble.
void DrawPackedLines(const CellPicture& picture, const Drawing& drawing, int first, int count, uint8_t* packed,
                     size_t stride);

}  // namespace render
