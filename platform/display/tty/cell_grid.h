#pragma once
// What the terminal shows: a code page 437 character and its two colours in every cell. A text
// screen is its own cells; a graphics picture becomes half blocks (two pixels a cell, the upper
// one in the foreground), fitted into the terminal with the 4:3 shape of a VGA monitor.
#include <vector>

#include "platform/display/sdl/picture_geometry.h"
#include "platform/vga/vga.h"

namespace tty {

struct Grid {
  int columns = 0, rows = 0;
  std::vector<vga::TextCell> cells;  // row after row
};

// Where a picture of this size lies in a terminal of `columns` x `rows` cells, in dots: a dot is
// one cell wide and half a cell tall (about square in a terminal's font).
sdl::Rect PictureDots(int width, int height, int columns, int rows);

// The frame as half blocks filling a terminal of that size, each dot the mean of the pixels it
// covers, black around the picture.
void HalfBlocks(const vga::Frame& frame, int columns, int rows, Grid& grid);

}  // namespace tty
