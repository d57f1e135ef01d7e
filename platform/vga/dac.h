#pragma once
// The DAC: 256 colours of three 6-bit components, reached through 3C7h (read index; reading it
// gives the DAC state), 3C8h (write index), 3C9h (red, green, blue in turn, then the next entry)
// and the pixel mask 3C6h.
#include <array>
#include <cstdint>

namespace vga::dac {

struct Colour {
  uint8_t red, green, blue;  // 0..63
};

void Reset();
void ClaimPorts();
void SetEntry(int index, Colour colour);
// The colour a pixel of that index shows, after the pixel mask, as 8-bit red, green, blue, alpha
// bytes in memory order.
uint32_t Shown(uint8_t index);

}  // namespace vga::dac
