/*
 * Walks up from the bottom row, testing each cell by the colours and dots it would show, and
 * shortens the cell array behind the last row that shows something.
 */
#include "render/trim_rows.h"

#include <algorithm>

namespace render {
namespace {

constexpr uint8_t kBlack = 0;

bool IsDrawn(const CellPicture& picture, const Drawing& drawing, uint8_t character, uint8_t attribute) {
  CellColours colours = ColoursOf(attribute, drawing.ice);
  if (colours.background != kBlack) return true;
  // Black on black hides even a solid glyph, so the dots need no look.
  if (colours.foreground == kBlack) return false;
  const uint8_t* glyph = picture.glyphs[(attribute >> 3) & 1][character];
  return std::any_of(glyph, glyph + picture.cellHeight, [](uint8_t dots) { return dots != 0; });
}

bool RowIsDrawn(const CellPicture& picture, const Drawing& drawing, int row) {
  const uint8_t* cells = picture.Row(row);
  for (int column = 0; column < kColumns; ++column)
    if (IsDrawn(picture, drawing, cells[column * 2], cells[column * 2 + 1])) return true;
  return false;
}

}  // namespace

void TrimBlankRows(CellPicture& picture, const Drawing& drawing) {
  // The loop stops at one row, and a picture without rows stays empty.
  int rows = picture.Rows();
  while (rows > 1 && !RowIsDrawn(picture, drawing, rows - 1)) --rows;
  picture.cells.resize(size_t(rows) * kRowBytes);
}

}  // namespace render
