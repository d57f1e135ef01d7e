/*
 * Turns drawing calls into character cells, either directly or by way of a picture with two pixels
 * to a cell. Put is the one place that writes a cell, and the last write wins. Canvas positions
 * count from 1 and must lie on the screen, whereas picture positions count from 0 and are clipped.
 */
#include "tools/artwork/canvas.h"

#include "tools/artwork/palette.h"

namespace artwork {

namespace {

// The darker colour a bright one falls back to where a cell cannot show two bright pixels.
int Dimmed(int colour) { return colour == kDarkGrey ? kBlack : colour & 7; }

}  // namespace

void Canvas::Put(int row, int col, uint8_t ch, uint8_t attr, bool exact) {
  Cell& cell = At(row, col);
  // The exact flag is replaced too, so a Fill over earlier Text makes those cells loose again.
  cell = Cell{true, ch, attr, exact};
}

void Canvas::Text(int row, int col, std::string_view text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) Put(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr, true);
}

void Canvas::Fill(int row, int fromCol, int toCol, uint8_t ch, uint8_t attr) {
  for (int col = fromCol; col <= toCol; ++col) Put(row, col, ch, attr);
}

int8_t PixelPicture::Get(int x, int y) const {
  if (x < 0 || x >= kColumns || y < 0 || y >= height) return -1;
  return pixels[static_cast<size_t>(y) * kColumns + x];
}

void PixelPicture::Set(int x, int y, int colour) {
  // Pixels outside the picture are dropped, so a stamped shape may hang over an edge.
  if (x < 0 || x >= kColumns || y < 0 || y >= height) return;
  pixels[static_cast<size_t>(y) * kColumns + x] = static_cast<int8_t>(colour);
}

void StampMask(PixelPicture& picture, const std::vector<std::string>& mask, int left, int top,
               const std::function<int(int x, int y)>& colour) {
  for (int y = 0; y < static_cast<int>(mask.size()); ++y)
    for (int x = 0; x < static_cast<int>(mask[y].size()); ++x) {
      if (mask[y][x] != '#') continue;
      const int c = colour(x, y);
      if (c >= 0) picture.Set(left + x, top + y, c);
    }
}

void PaintPixels(Canvas& canvas, const PixelPicture& picture, int topRow) {
  for (int r = 0; r * 2 < picture.height; ++r) {
    for (int x = 0; x < kColumns; ++x) {
      int top = picture.Get(x, r * 2);
      int bottom = picture.Get(x, r * 2 + 1);
      if (top < 0 && bottom < 0) continue;
      top = top < 0 ? 0 : top;
      bottom = bottom < 0 ? 0 : bottom;
      const int row = topRow + r, col = x + 1;
      // A background holds only colours 0 to 7, so the brighter pixel has to be the foreground.
      // Top 7 over bottom 9 becomes a lower half block in 0x79. With two different bright colours
      // the bottom one is dimmed: 15 over 9 gives 0x1F.
      if (top == bottom)
        canvas.Put(row, col, top == 0 ? ' ' : kFullBlock, Attr(top));
      else if (bottom < 8)
        canvas.Put(row, col, kUpperHalf, Attr(top, bottom));
      else if (top < 8)
        canvas.Put(row, col, kLowerHalf, Attr(bottom, top));
      else
        canvas.Put(row, col, kUpperHalf, Attr(top, Dimmed(bottom)));
    }
  }
}

}  // namespace artwork
