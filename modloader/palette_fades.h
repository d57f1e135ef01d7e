#pragma once
// DAC palettes: read whole, and faded in or out in steps, each step at a vertical retrace.
#include <array>
#include <cstdint>

using PaletteBuffer = std::array<uint8_t, 768>;  // red, green, blue (6 bits) per entry, entry n at 3n

void ReadPalette(PaletteBuffer& palette);
// steps + 1 writes of entries first..last: the palette scaled by level / steps, level going
// steps down to 0 (out: ends black) or 0 up to steps (in: ends on the palette).
void FadePaletteOut(uint8_t first, uint8_t last, uint8_t steps, const PaletteBuffer& palette);
void FadePaletteIn(uint8_t first, uint8_t last, uint8_t steps, const PaletteBuffer& palette);
// Polls the input status register until the vertical retrace is in progress.
void WaitForRetrace();
