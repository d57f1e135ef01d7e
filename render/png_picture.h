#pragma once
// A cell picture as a palette PNG: the 16 attribute colours, 4 bits a pixel.
#include <cstdio>
#include <vector>

#include "render/cell_picture.h"
#include "render/png_texts.h"

namespace render {

// Writes the PNG to `out` (left open), with the texts in it; false when writing failed.
bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out,
              const std::vector<PictureText>& texts = {});

// The colour indices of one scan line of a row of cells, 80 x drawing.cellWidth of them.
void DrawScanLine(const CellPicture& picture, const Drawing& drawing, int row, int line, uint8_t* indices);

}  // namespace render
