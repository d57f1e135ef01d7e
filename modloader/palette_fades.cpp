/*
 * Reads and fades the DAC palette without keeping any state: both fades walk a level between 0 and
 * steps and leave the scaling, the wait and the port writes to WriteScaled. The caller's palette
 * is not changed, so it can serve for a later fade.
 */
#include "modloader/palette_fades.h"

#include "platform/machine/io.h"
#include "platform/vga/input_status.h"
#include "platform/vga/ports.h"

namespace {

using namespace vga::ports;

void WriteScaled(uint8_t first, uint8_t last, int level, int steps, const PaletteBuffer& palette) {
  io::Out(kDacWriteIndex, first);
  WaitForRetrace();
  // Multiplying before dividing keeps the precision: 63 at level 1 of 2 gives 31, where 1 / 2
  // taken first would give 0.
  for (int i = first * 3; i < (last + 1) * 3; ++i) io::Out(kDacData, uint8_t(palette[size_t(i)] * level / steps));
}

}  // namespace

void WaitForRetrace() {
  while (!(vga::input_status::ReadUntil(kVerticalRetrace, kVerticalRetrace) & kVerticalRetrace)) {
  }
}

void ReadPalette(PaletteBuffer& palette) {
  io::Out(kDacReadIndex, 0);
  for (uint8_t& value : palette) value = io::In(kDacData);
}

// A fade of no steps would divide by zero: it is one step.
void FadePaletteOut(uint8_t first, uint8_t last, uint8_t steps, const PaletteBuffer& palette) {
  if (steps == 0) steps = 1;
  for (int level = steps; level >= 0; --level) WriteScaled(first, last, level, steps, palette);
}

void FadePaletteIn(uint8_t first, uint8_t last, uint8_t steps, const PaletteBuffer& palette) {
  if (steps == 0) steps = 1;
  for (int level = 0; level <= steps; ++level) WriteScaled(first, last, level, steps, palette);
}
