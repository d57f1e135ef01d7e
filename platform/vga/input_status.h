#pragma once
// Input status register 1 (3DAh, 3BAh on the monochrome card): bit 0 display blanked, bit 3
// vertical retrace. Reading it also resets the attribute controller's flip-flop.
#include <cstdint>

namespace vga::input_status {

void Reset();
// A program's loop that reads the register until (status & mask) == want, as one call: the
// reads it would make in between change nothing it can see. Returns the status of the last read.
uint8_t ReadUntil(uint8_t mask, uint8_t want);
void ClaimPorts(uint16_t port);

}  // namespace vga::input_status
