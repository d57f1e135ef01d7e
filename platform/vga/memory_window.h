#pragma once
// The A000 window when the sequencer and graphics controller map font plane 2 there
// (the card routes the memory window through these at reset).
#include <cstdint>

namespace vga {

bool FontPlaneMapped();
uint8_t ReadFontPlane(uint16_t offset);
void WriteFontPlane(uint16_t offset, uint8_t value);

}  // namespace vga
