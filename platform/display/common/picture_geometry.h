#pragma once
// Where the PC's picture goes in the window: the 4:3 screen of a VGA monitor, scaled by whole
// multiples when they fill the window well, else as large as the window allows, centred.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vga/vga.h"

namespace display {

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The monitor's 4:3 picture of a frame, as many pixels wide (or tall) as the frame: 720x400 text
// becomes 720x540, 320x200 becomes 320x240, 640x480 stays.
Size MonitorSize(Size frame);

// The picture's place in an output area of the given size.
Rect PictureRect(Size output, Size monitor);

// The whole multiple of the monitor picture that a new window opens at on a desktop with this
// usable area (at least 1).
int InitialScale(Size usable, Size monitor);

// Scales a frame to the picture's size as emulators scale sharp and even: enlarged by the next
// whole factor at or above the size with every pixel repeated, then reduced to the size with
// linear filtering. Every source row (and column) comes out the same size to within a pixel of
// blend at its edges, and a whole multiple of the frame is exactly its pixels repeated.
// Given the area of the frame that changed since `rgba` was scaled from it at the same size,
// only the picture pixels it reaches are scaled again; that area of the picture is returned.
constexpr Rect kWholeFrame{0, 0, INT32_MAX, INT32_MAX};
Rect ScaleToPicture(const vga::Frame& frame, Size picture, std::vector<uint8_t>& rgba, Rect changed = kWholeFrame);

// Memory the picture is written to in place (a window's frame buffer): `pitch` bytes a row, in
// the frame's byte order (the bytes of a pixel are blended alike, whatever their order).
struct PictureTarget {
  uint8_t* pixels = nullptr;
  size_t pitch = 0;
};
// The same scaling straight into the target, which holds the picture scaled from the frame
// before at the same size (or nothing, for the whole frame).
Rect ScaleToPicture(const vga::Frame& frame, Size picture, const PictureTarget& target, Rect changed = kWholeFrame);

struct Cell {
  int col = 0, row = 0;
  bool operator==(const Cell&) const = default;
};
// The text cell (0-based) under an output point, clamped to the grid.
Cell CellAt(int x, int y, Rect picture, int columns, int rows);

}  // namespace display
