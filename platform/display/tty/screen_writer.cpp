#include "platform/display/tty/detail/screen_writer.h"

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/display/common/colour_escape.h"
#include "platform/display/common/cp437.h"

namespace tty {
namespace {

// Skipped cells up to this many are written again instead of a cursor move (which costs more).
constexpr int kLongestRewrite = 4;
constexpr uint8_t kFullBlock = 0xDB;

void AppendNumber(int value, std::string& out) {
  // Room for the longest int, "-2147483648", which has 11 characters.
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// ";38;2;R;G;B" or ";38;5;N" for the foreground (38) or background (48).
void AppendColour(display::ColourLayer layer, uint32_t colour, ColourDepth depth, std::string& out) {
  if (depth == ColourDepth::TrueColour) return display::AppendTrueColour(layer, colour, out);
  out += ';';
  AppendNumber(int(layer), out);
  out += ";5;";
  AppendNumber(Nearest256(colour), out);
}

// The colours the terminal draws with now.
struct Pen {
  uint32_t foreground = 0, background = 0;
  bool known = false;
};

// A blank shows no foreground, a full block no background: their changes need not be sent.
void AppendCell(const vga::TextCell& cell, Pen& pen, ColourDepth depth, std::string& out) {
  bool blank = cell.character == 0x00 || cell.character == 0x20 || cell.character == 0xFF;
  bool setForeground = !pen.known || (!blank && cell.foreground != pen.foreground);
  bool setBackground = !pen.known || (cell.character != kFullBlock && cell.background != pen.background);
  if (setForeground || setBackground) {
    size_t start = out.size();
    out += "\x1b[";
    if (setForeground) AppendColour(display::ColourLayer::Foreground, cell.foreground, depth, out);
    if (setBackground) AppendColour(display::ColourLayer::Background, cell.background, depth, out);
    out.erase(start + 2, 1);  // the first field's ';'
    out += 'm';
    if (setForeground) pen.foreground = cell.foreground;
    if (setBackground) pen.background = cell.background;
    pen.known = true;
  }
  cp437::AppendUtf8(cell.character, out);
}

int Distance(int a, int b) { return (a - b) * (a - b); }

// A terminal's font may draw a glyph a pixel past its cell (the smoothed edges of the blocks in
// xterm), and a terminal repaints only the cells written to it: what an old glyph spilled into a
// neighbour would stay there. So the cells beside, above and below a changed one are written
// with it, each painting its whole cell again.
std::vector<bool> CellsToWrite(const Grid& shown, const Grid& wanted) {
  const int columns = wanted.columns, rows = wanted.rows;
  std::vector<bool> write(wanted.cells.size());
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      size_t at = size_t(row) * size_t(columns) + size_t(column);
      if (shown.cells[at] == wanted.cells[at]) continue;
      write[at] = true;
      if (column > 0) write[at - 1] = true;
      if (column + 1 < columns) write[at + 1] = true;
      if (row > 0) write[at - size_t(columns)] = true;
      if (row + 1 < rows) write[at + size_t(columns)] = true;
    }
  return write;
}

}  // namespace

void AppendCursorMove(int row, int column, std::string& out) {
  out += "\x1b[";
  AppendNumber(row + 1, out);
  out += ';';
  AppendNumber(column + 1, out);
  out += 'H';
}

ColourDepth ChooseDepth(std::string_view colorterm, std::string_view term) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::TrueColour;
  if (term.ends_with("-direct")) return ColourDepth::TrueColour;
  return ColourDepth::Palette256;
}

// Compares the nearest cube colour with the nearest grey by squared error; a tie goes to the cube.
// For 128,128,128 the cube offers 135 (error 147) and the grey ramp 128 (error 0), giving 232 + 12
// = 244. White matches the cube exactly and gives 231.
uint8_t Nearest256(uint32_t colour) {
  static constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
  auto [r, g, b] = Components(colour);
  auto nearestLevel = [](int c) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (Distance(c, kCubeLevels[i]) < Distance(c, kCubeLevels[best])) best = i;
    return best;
  };
  int cr = nearestLevel(r), cg = nearestLevel(g), cb = nearestLevel(b);
  int cubeError = Distance(r, kCubeLevels[cr]) + Distance(g, kCubeLevels[cg]) + Distance(b, kCubeLevels[cb]);
  // The grey ramp: 8, 18, ..., 238 at 232..255.
  int grey = std::min(23, std::max(0, ((r + g + b) / 3 - 3) / 10));
  int level = 8 + grey * 10;
  int greyError = Distance(r, level) + Distance(g, level) + Distance(b, level);
  if (greyError < cubeError) return uint8_t(232 + grey);
  return uint8_t(16 + 36 * cr + 6 * cg + cb);
}

void WriteChanges(Grid& shown, const Grid& wanted, ColourDepth depth, std::string& out) {
  bool full = shown.columns != wanted.columns || shown.rows != wanted.rows ||
              shown.cells.size() != wanted.cells.size();
  if (full) out += "\x1b[0m\x1b[2J";
  std::vector<bool> write = full ? std::vector<bool>(wanted.cells.size(), true) : CellsToWrite(shown, wanted);
  Pen pen;
  for (int row = 0; row < wanted.rows; ++row) {
    int cursor = -1;  // the column the terminal's cursor is at on this row; -1: elsewhere
    const vga::TextCell* want = &wanted.cells[size_t(row) * size_t(wanted.columns)];
    for (int column = 0; column < wanted.columns; ++column) {
      if (!write[size_t(row) * size_t(wanted.columns) + size_t(column)]) continue;
      if (cursor >= 0 && column > cursor && column - cursor <= kLongestRewrite) {
        for (; cursor < column; ++cursor) AppendCell(want[cursor], pen, depth, out);
      } else if (cursor != column) {
        AppendCursorMove(row, column, out);
      }
      AppendCell(want[column], pen, depth, out);
      cursor = column + 1 < wanted.columns ? column + 1 : -1;  // no wrap: the last column keeps the cursor
    }
  }
  shown = wanted;
}

void WriteLines(const Grid& grid, ColourDepth depth, std::string& out) {
  for (int row = 0; row < grid.rows; ++row) {
    // A new pen for each row, because the reset that ended the row before undid its colours.
    Pen pen;
    for (int column = 0; column < grid.columns; ++column)
      AppendCell(grid.cells[size_t(row) * size_t(grid.columns) + size_t(column)], pen, depth, out);
    out += "\x1b[0m\r\n";
  }
}

}  // namespace tty
