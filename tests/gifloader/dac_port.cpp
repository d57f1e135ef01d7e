/*
 * Moves all 256 DAC entries as one block.
 */
#include "tests/gifloader/dac_port.h"

#include "tests/support/video_calls.h"

namespace dac_port {

Palette Read() {
  Palette palette;
  testing_support::GetDacBlock(0, 256, palette.data());
  return palette;
}

void Write(const Palette& palette) { testing_support::SetDacBlock(0, 256, palette.data()); }

Palette Sample() {
  Palette palette;
  // i / 3 is the entry, i % 3 the component: i = 5 gives (1 + 42) % 64 = 43.
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t((i / 3 + 21 * (i % 3)) % 64);
  return palette;
}

}  // namespace dac_port
