#include "platform/display/tty/cell_grid.h"

#include <algorithm>
#include <cstring>

namespace tty {
namespace {

constexpr uint8_t kUpperHalf = 0xDF;

// The mean colour of the pixels [x0, x1) x [y0, y1).
uint32_t Mean(const vga::Frame& frame, int x0, int x1, int y0, int y1) {
  uint32_t sum[3] = {0, 0, 0};
  for (int y = y0; y < y1; ++y) {
    const uint8_t* pixel = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x0)) * 4];
    for (int x = x0; x < x1; ++x, pixel += 4)
      for (int c = 0; c < 3; ++c) sum[c] += pixel[c];
  }
  uint32_t count = uint32_t((x1 - x0) * (y1 - y0));
  return Opaque(uint8_t((sum[0] + count / 2) / count), uint8_t((sum[1] + count / 2) / count),
                uint8_t((sum[2] + count / 2) / count));
}

}  // namespace

void TextInMargin(const vga::TextCells& text, int columns, int rows, uint32_t border, Grid& grid) {
  grid.columns = std::max(columns, text.columns);
  grid.rows = std::max(rows, text.rows);
  grid.cells.assign(size_t(grid.columns) * size_t(grid.rows), {' ', border, border});
  for (int row = 0; row < text.rows; ++row)
    std::copy_n(text.cells.begin() + std::ptrdiff_t(row) * text.columns, text.columns,
                grid.cells.begin() + std::ptrdiff_t(row) * grid.columns);
}

sdl::Rect PictureDots(int width, int height, int columns, int rows) {
  return sdl::PictureRect({columns, rows * 2}, sdl::MonitorSize({width, height}));
}

void HalfBlocks(const vga::Frame& frame, int columns, int rows, Grid& grid) {
  grid.columns = std::max(columns, 0);
  grid.rows = std::max(rows, 0);
  uint32_t black = Opaque(0, 0, 0);
  grid.cells.assign(size_t(grid.columns) * size_t(grid.rows), {kUpperHalf, black, black});
  bool whole = frame.width > 0 && frame.height > 0 && frame.rgba.size() >= size_t(frame.width) * frame.height * 4;
  sdl::Rect dots = PictureDots(frame.width, frame.height, grid.columns, grid.rows);
  if (!whole || dots.w <= 0 || dots.h <= 0) return;
  // The pixel columns each dot column covers, at least one.
  std::vector<int> columnStart(size_t(dots.w) + 1);
  for (int x = 0; x <= dots.w; ++x) columnStart[size_t(x)] = int(int64_t(x) * frame.width / dots.w);
  for (int y = 0; y < dots.h; ++y) {
    int y0 = int(int64_t(y) * frame.height / dots.h);
    int y1 = std::max(int(int64_t(y + 1) * frame.height / dots.h), y0 + 1);
    int dotRow = dots.y + y;
    for (int x = 0; x < dots.w; ++x) {
      int x0 = columnStart[size_t(x)], x1 = std::max(columnStart[size_t(x) + 1], x0 + 1);
      vga::TextCell& cell = grid.cells[size_t(dotRow / 2) * size_t(grid.columns) + size_t(dots.x + x)];
      (dotRow % 2 == 0 ? cell.foreground : cell.background) = Mean(frame, x0, x1, y0, y1);
    }
  }
}

}  // namespace tty
