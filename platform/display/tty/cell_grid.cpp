/*
 * Fills grids of character cells, either by laying a text screen over a border-coloured margin or
 * by averaging a picture's pixels into half-block dots, two dots to a cell. HalfBlocks works a
 * whole frame out from nothing. HalfBlockPicture::Update starts from that result, has Remember
 * store per-dot sums and a copy of the pixels, and then corrects only the dots under the frame's
 * drawn runs. Both routes have to share pixels among dots and round means in the same way, or a
 * followed picture would drift from a freshly drawn one.
 */
#include "platform/display/tty/detail/cell_grid.h"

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
  // The ranges must not be empty, as count divides. Adding half of it rounds to nearest: a sum of
  // 5 over 2 pixels gives (5 + 1) / 2 = 3.
  uint32_t count = uint32_t((x1 - x0) * (y1 - y0));
  return Opaque(uint8_t((sum[0] + count / 2) / count), uint8_t((sum[1] + count / 2) / count),
                uint8_t((sum[2] + count / 2) / count));
}

}  // namespace

void TextInMargin(const vga::TextCells& text, int columns, int rows, uint32_t border, Grid& grid) {
  grid.columns = std::max(columns, text.columns);
  grid.rows = std::max(rows, text.rows);
  // The whole grid is blanked first and the text copied over it. The two row strides differ: with
  // 80 text columns in a 100-column grid, row 1 goes from cell 80 to cell 100.
  grid.cells.assign(size_t(grid.columns) * size_t(grid.rows), {' ', border, border});
  for (int row = 0; row < text.rows; ++row)
    std::copy_n(text.cells.begin() + std::ptrdiff_t(row) * text.columns, text.columns,
                grid.cells.begin() + std::ptrdiff_t(row) * grid.columns);
}

display::Rect PictureDots(int width, int height, int columns, int rows) {
  return display::PictureRect({columns, rows * 2}, display::MonitorSize({width, height}));
}

void HalfBlocks(const vga::Frame& frame, int columns, int rows, Grid& grid) {
  // Negative sizes become 0 before the casts to size_t below, where they would turn into huge
  // counts.
  grid.columns = std::max(columns, 0);
  grid.rows = std::max(rows, 0);
  uint32_t black = Opaque(0, 0, 0);
  // Starting black gives the margin around the picture, and leaves a valid grid when the frame is
  // unusable and the function returns early.
  grid.cells.assign(size_t(grid.columns) * size_t(grid.rows), {kUpperHalf, black, black});
  bool whole = frame.width > 0 && frame.height > 0 && frame.rgba.size() >= size_t(frame.width) * frame.height * 4;
  display::Rect dots = PictureDots(frame.width, frame.height, grid.columns, grid.rows);
  if (!whole || dots.w <= 0 || dots.h <= 0) return;
  // The pixel columns each dot column covers, at least one.
  std::vector<int> columnStart(size_t(dots.w) + 1);
  // Entry dots.w is the frame's width, so the last dot has an end too. 320 pixels over 100 dots
  // start at 0, 3, 6, 9, 12, 16.
  for (int x = 0; x <= dots.w; ++x) columnStart[size_t(x)] = int(int64_t(x) * frame.width / dots.w);
  for (int y = 0; y < dots.h; ++y) {
    int y0 = int(int64_t(y) * frame.height / dots.h);
    int y1 = std::max(int(int64_t(y + 1) * frame.height / dots.h), y0 + 1);
    int dotRow = dots.y + y;
    for (int x = 0; x < dots.w; ++x) {
      int x0 = columnStart[size_t(x)], x1 = std::max(columnStart[size_t(x) + 1], x0 + 1);
      // The half is chosen by the dot's row in the terminal, not in the picture: with dots.y at 3,
      // the picture's first dot is the lower half of cell row 1.
      vga::TextCell& cell = grid.cells[size_t(dotRow / 2) * size_t(grid.columns) + size_t(dots.x + x)];
      (dotRow % 2 == 0 ? cell.foreground : cell.background) = Mean(frame, x0, x1, y0, y1);
    }
  }
}

// Each pixel in one dot only (a picture at least as large as its dots): the sums can follow it.
void HalfBlockPicture::Remember(const vga::Frame& frame) {
  // Cleared first, so that a return below leaves no picture to follow and the next Update draws in
  // full.
  pixels_.clear();
  dots_ = PictureDots(frame.width, frame.height, grid_.columns, grid_.rows);
  if (dots_.w <= 0 || dots_.h <= 0 || dots_.w > frame.width || dots_.h > frame.height ||
      frame.rgba.size() != size_t(frame.width) * size_t(frame.height) * 4)
    return;
  dotColumn_.resize(size_t(frame.width));
  dotRow_.resize(size_t(frame.height));
  // As HalfBlocks counts them: dot d holds the pixels [d * width / dots, (d + 1) * width / dots).
  auto fill = [](std::vector<int>& dotOf, int pixels, int dots) {
    // p runs on from dot to dot, and the last end equals pixels, so the whole map is filled.
    for (int d = 0, p = 0; d < dots; ++d)
      for (int end = int(int64_t(d + 1) * pixels / dots); p < end; ++p) dotOf[size_t(p)] = d;
  };
  fill(dotColumn_, frame.width, dots_.w);
  fill(dotRow_, frame.height, dots_.h);
  sums_.assign(size_t(dots_.w) * size_t(dots_.h), {0, 0, 0});
  counts_.assign(sums_.size(), 0);
  stale_.assign(sums_.size(), false);
  changedDots_.clear();
  const uint8_t* pixel = frame.rgba.data();
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x, pixel += 4) {
      size_t dot = size_t(dotRow_[size_t(y)]) * size_t(dots_.w) + size_t(dotColumn_[size_t(x)]);
      for (int c = 0; c < 3; ++c) sums_[dot][size_t(c)] += pixel[c];
      ++counts_[dot];
    }
  // Stored last: a non-empty pixels_ tells Update that the maps, sums and counts are ready.
  pixels_ = frame.rgba;
}

const Grid& HalfBlockPicture::Update(const vga::Frame& frame, int columns, int rows) {
  // Without drawn runs the frame counts as drawn whole. The map sizes are compared as well because
  // equal byte counts do not prove equal shapes: 320x200 and 640x100 hold as many pixels.
  bool follows = !pixels_.empty() && !frame.drawnRuns.empty() && pixels_.size() == frame.rgba.size() &&
                 grid_.columns == columns && grid_.rows == rows &&
                 dotColumn_.size() == size_t(frame.width) && dotRow_.size() == size_t(frame.height);
  if (!follows) {
    HalfBlocks(frame, columns, rows, grid_);
    Remember(frame);
    return grid_;
  }
  for (const vga::Frame::Run& run : frame.drawnRuns) {
    if (run.line < 0 || run.line >= frame.height || run.from < 0 || run.to > frame.width) continue;
    size_t at = (size_t(run.line) * size_t(frame.width) + size_t(run.from)) * 4;
    for (int x = run.from; x < run.to; ++x, at += 4) {
      // Since pixels_ is brought up to date below, a pixel that lies in two runs is counted once.
      if (std::memcmp(&pixels_[at], &frame.rgba[at], 4) == 0) continue;
      size_t dot = size_t(dotRow_[size_t(run.line)]) * size_t(dots_.w) + size_t(dotColumn_[size_t(x)]);
      std::array<uint32_t, 3>& sum = sums_[dot];
      // The difference may wrap below zero, and the unsigned addition wraps it back: 10 replacing
      // 200 lowers the sum by 190.
      for (int c = 0; c < 3; ++c) sum[size_t(c)] += uint32_t(frame.rgba[at + size_t(c)]) - pixels_[at + size_t(c)];
      std::memcpy(&pixels_[at], &frame.rgba[at], 4);
      if (!stale_[dot]) changedDots_.push_back(dot);
      stale_[dot] = true;
    }
  }
  // Each changed dot's mean once, however many of its pixels changed.
  for (size_t dot : changedDots_) {
    const std::array<uint32_t, 3>& sum = sums_[dot];
    uint32_t count = counts_[dot];
    // Undoes the dot numbering: the quotient by dots_.w is the row, the remainder the column.
    int dotRow = dots_.y + int(dot / size_t(dots_.w));
    vga::TextCell& cell = grid_.cells[size_t(dotRow / 2) * size_t(grid_.columns) + size_t(dots_.x) + dot % size_t(dots_.w)];
    (dotRow % 2 == 0 ? cell.foreground : cell.background) =
        Opaque(uint8_t((sum[0] + count / 2) / count), uint8_t((sum[1] + count / 2) / count),
               uint8_t((sum[2] + count / 2) / count));
    stale_[dot] = false;
  }
  changedDots_.clear();
  return grid_;
}

}  // namespace tty
