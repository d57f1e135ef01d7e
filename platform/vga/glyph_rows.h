#pragma once
// How the card lays a glyph row across a text cell, for all who draw text cells (the scan-out,
// render_frame.cpp, and brisen-render's pictures): bit 7 is the leftmost dot, and a 9-dot cell's
// ninth dot repeats the eighth for the line-graphics characters (when the attribute controller
// enables them) and shows the background for the rest.
#include <cstdint>

namespace vga::glyph_rows {

constexpr int kNineDots = 9;
constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;

constexpr bool DotLit(uint8_t bits, int dot) { return (bits >> (7 - dot)) & 1; }
constexpr bool LineGraphic(uint8_t character) {
  return character >= kFirstLineGraphic && character <= kLastLineGraphic;
}

}  // namespace vga::glyph_rows
