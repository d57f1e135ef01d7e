#pragma once
// A piece as the 25-line view showed it, kept as text cells: the rows it scrolled away, then its
// last screen. With the card's font and colours at the end of the piece, it is all a picture needs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

constexpr int kColumns = 80;
constexpr int kRowBytes = kColumns * 2;  // character, then attribute, as in text memory
constexpr int kMaxCellHeight = 16;

struct CellPicture {
  std::vector<uint8_t> cells;  // whole rows of kRowBytes
  int cellHeight = 16;         // scan lines a row: 16 in the 25-line view, 8 in the 50-line view
  // Glyph rows by attribute bit 3 (the card may take bright characters from another font block).
  uint8_t glyphs[2][256][kMaxCellHeight] = {};
  uint32_t palette[16] = {};   // attribute colour 0..15 as the DAC shows it: red, green, blue, alpha bytes
  bool lineGraphics = true;    // a 9-dot cell repeats the 8th dot of C0h-DFh in its 9th

  int Rows() const { return int(cells.size() / kRowBytes); }
  const uint8_t* Row(int row) const { return cells.data() + size_t(row) * kRowBytes; }
};

// How the cells become pixels.
struct Drawing {
  int cellWidth = 9;   // 9 as the VGA draws text, or 8
  bool ice = false;    // attribute bit 7 a bright background instead of blink
};

// The colour indices of one cell (0..15): blink shown in its visible phase, or iCE colours.
struct CellColours {
  uint8_t foreground, background;
};
inline CellColours ColoursOf(uint8_t attribute, bool ice) {
  return {uint8_t(attribute & 0x0F), uint8_t(ice ? attribute >> 4 : (attribute >> 4) & 7)};
}

}  // namespace render
