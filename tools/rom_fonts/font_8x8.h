#pragma once
// The 8x8 ROM font (the 50-line text mode, mode 13h text) made from the 8x16 one.
#include <array>
#include <cstdint>

namespace rom_fonts {

using Font8x16 = std::array<uint8_t, 256 * 16>;
using Font8x8 = std::array<uint8_t, 256 * 8>;

Font8x8 Make8x8(const Font8x16& tall);

}  // namespace rom_fonts
