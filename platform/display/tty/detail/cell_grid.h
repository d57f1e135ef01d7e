#pragma once
// What the terminal shows: a code page 437 character and its two colours in every cell. A text
// screen is its own cells; a graphics picture becomes half blocks (two pixels a cell, the upper
// one in the foreground), fitted into the terminal with the 4:3 shape of a VGA monitor.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/common/picture_geometry.h"
#include "platform/vga/vga.h"

namespace tty {

// A colour as Frame and TextCell hold it: red, green, blue, alpha bytes in memory order.
inline std::array<uint8_t, 3> Components(uint32_t colour) {
  uint8_t bytes[4];
  std::memcpy(bytes, &colour, 4);
  return {bytes[0], bytes[1], bytes[2]};
}
inline uint32_t Opaque(uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t bytes[4] = {red, green, blue, 0xFF};
  uint32_t colour;
  std::memcpy(&colour, bytes, 4);
  return colour;
}

struct Grid {
  int columns = 0, rows = 0;
  std::vector<vga::TextCell> cells;  // row after row
};

// The text screen at the top left of a terminal of `columns` x `rows` cells (at least its own
// size), the cells beyond it blank in the border colour, as the monitor showed its overscan.
void TextInMargin(const vga::TextCells& text, int columns, int rows, uint32_t border, Grid& grid);

// Where a picture of this size lies in a terminal of `columns` x `rows` cells, in dots: a dot is
// one cell wide and half a cell tall (about square in a terminal's font).
display::Rect PictureDots(int width, int height, int columns, int rows);

// The frame as half blocks filling a terminal of that size, each dot the mean of the pixels it
// covers, black around the picture.
void HalfBlocks(const vga::Frame& frame, int columns, int rows, Grid& grid);

// HalfBlocks from one frame to the next: where the card drew only some pixels again (an
// animation), only the dots over those that changed are worked out again, from running sums of
// each dot's pixels.
class HalfBlockPicture {
 public:
  // The grid HalfBlocks gives; `frame` follows the one last given, or is drawn whole.
  const Grid& Update(const vga::Frame& frame, int columns, int rows);
  // The next frame does not follow the last one given (a frame went unshown).
  void Forget() { pixels_.clear(); }

 private:
  void Remember(const vga::Frame& frame);

  Grid grid_;
  display::Rect dots_;
  std::vector<int> dotColumn_, dotRow_;  // the dot of each pixel column and line
  std::vector<std::array<uint32_t, 3>> sums_;
  std::vector<uint32_t> counts_;
  std::vector<bool> stale_;          // the dots whose sums changed since their colour was worked out
  std::vector<size_t> changedDots_;  // those dots
  std::vector<uint8_t> pixels_;  // the frame the sums are of; empty: none
};

}  // namespace tty
