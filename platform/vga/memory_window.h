#pragma once
// The A000 window when the sequencer and graphics controller map font plane 2 there
// (memory.cpp routes Peek/Poke through it).
#include <cstdint>

namespace vga {

bool FontPlaneMapped();
uint8_t ReadFontPlane(uint16_t offset);
void WriteFontPlane(uint16_t offset, uint8_t value);

}  // namespace vga
