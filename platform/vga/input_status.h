#pragma once
// Input status register 1 (3DAh, 3BAh on the monochrome card): bit 0 display blanked, bit 3
// vertical retrace. Reading it also resets the attribute controller's flip-flop.
#include <cstdint>

namespace vga::input_status {

void Reset();
void ClaimPorts(uint16_t port);

}  // namespace vga::input_status
