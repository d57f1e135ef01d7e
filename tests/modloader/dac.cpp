/*
 * Reads one palette entry or fills all 256 through the VGA ports, relying on the DAC to step on by
 * itself.
 */
#include "tests/modloader/dac.h"

#include "platform/machine/io.h"

namespace dac {

std::array<uint8_t, 3> Entry(int entry) {
  io::Out(0x3C7, uint8_t(entry));
  uint8_t red = io::In(0x3C9), green = io::In(0x3C9), blue = io::In(0x3C9);
  return {red, green, blue};
}

void Fill(uint8_t seed) {
  io::Out(0x3C8, 0);
  for (int i = 0; i < 768; ++i) io::Out(0x3C9, uint8_t((i * 7 + seed) & 0x3F));
}

}  // namespace dac
