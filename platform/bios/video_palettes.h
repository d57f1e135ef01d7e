#pragma once
// The DAC contents a VGA BIOS loads with a mode: red, green, blue triples of 6-bit values.
#include <array>
#include <cstdint>

namespace bios::palettes {

using Palette = std::array<uint8_t, 256 * 3>;

// Text and 16-colour modes: the 64 EGA colours in entries 0-63, black above.
const Palette& Ega();
// Mode 13h and the 256-colour modes: 16 colours, 16 greys, 216 hues, 8 black.
const Palette& Default256();

}  // namespace bios::palettes
