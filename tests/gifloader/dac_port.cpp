/*
 * Moves whole palettes through the VGA's DAC ports, setting the index once and letting the
 * hardware step it after every third component.
 */
#include "tests/gifloader/dac_port.h"

#include "platform/machine/io.h"

namespace dac_port {

Palette Read() {
  Palette palette;
  io::Out(0x3C7, 0);
  for (uint8_t& value : palette) value = io::In(0x3C9);
  return palette;
}

void Write(const Palette& palette) {
  io::Out(0x3C8, 0);
  for (uint8_t value : palette) io::Out(0x3C9, value);
}

Palette Sample() {
  Palette palette;
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t((i / 3 + 21 * (i % 3)) % 64);
  return palette;
}

}  // namespace dac_port
