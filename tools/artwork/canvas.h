#pragma once
// An 80x25 text screen being drawn: the cells a built-in screen sets, in character and attribute.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// Attribute from a foreground (0..15) and a background (0..7).
constexpr uint8_t Attr(int fg, int bg = 0) { return static_cast<uint8_t>(fg | bg << 4); }

struct Cell {
  bool set = false;
  uint8_t ch = ' ';
  uint8_t attr = 0;
  // The cell must hold exactly this attribute. Loose cells may be written in any attribute that
  // looks the same (a blank's foreground does not show, a half block may be flipped).
  bool exact = false;
};

struct Canvas {
  std::array<std::array<Cell, kColumns>, kRows> cells{};

  Cell& At(int row, int col) { return cells[row - 1][col - 1]; }
  const Cell& At(int row, int col) const { return cells[row - 1][col - 1]; }

  void Put(int row, int col, uint8_t ch, uint8_t attr, bool exact = false);
  // Text on one row; exact, because text is what the other code of the program reads and lights.
  void Text(int row, int col, std::string_view text, uint8_t attr);
  void Fill(int row, int fromCol, int toCol, uint8_t ch, uint8_t attr);
};

// A picture of 80 x 50 square-ish pixels: each text cell holds two of them, one above the other,
// drawn with the half-block characters. Colour -1 leaves a pixel transparent.
struct PixelPicture {
  int height = 0;  // in pixels, two a text row
  std::vector<int8_t> pixels;

  explicit PixelPicture(int rows) : height(rows * 2), pixels(static_cast<size_t>(kColumns) * rows * 2, -1) {}
  int8_t Get(int x, int y) const;
  void Set(int x, int y, int colour);
};

// Sets the pixels that a mask of '#' rows marks, at left/top, in colour(x, y) (x, y within the mask;
// a colour of -1 leaves the pixel as it is).
void StampMask(PixelPicture& picture, const std::vector<std::string>& mask, int left, int top,
               const std::function<int(int x, int y)>& colour);

// Paints the picture onto the canvas from text row topRow down. Cells whose two pixels are both
// transparent stay as they are; a transparent pixel beside a coloured one counts as black.
void PaintPixels(Canvas& canvas, const PixelPicture& picture, int topRow);

}  // namespace artwork
