#pragma once
// The video BIOS's ROM fonts: 256 glyphs of 16 rows (8x16) or 8 rows (8x8), one byte a row,
// leftmost pixel in bit 7.
#include <cstdint>

namespace bios::rom_fonts {

// The font for a character height of 8 or 16 (any other height gets the 8x16 font).
const uint8_t* ForHeight(int height);

}  // namespace bios::rom_fonts
