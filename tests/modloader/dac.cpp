/*
 * Reads single DAC entries and fills all 256 with a pattern, both through the video calls.
 */
#include "tests/modloader/dac.h"

#include <cstddef>

#include "tests/support/video_calls.h"

namespace dac {

std::array<uint8_t, 3> Entry(int entry) {
  std::array<uint8_t, 3> rgb;
  testing_support::GetDacBlock(uint8_t(entry), 1, rgb.data());
  return rgb;
}

void Fill(uint8_t seed) {
  std::array<uint8_t, 768> values;
  // The mask keeps each component within the DAC's six bits, 0 to 63.
  for (int i = 0; i < 768; ++i) values[size_t(i)] = uint8_t((i * 7 + seed) & 0x3F);
  testing_support::SetDacBlock(0, 256, values.data());
}

}  // namespace dac
