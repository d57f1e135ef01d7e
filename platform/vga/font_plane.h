#pragma once
// Plane 2 of the card's memory: the text fonts, eight character blocks of 256 slots of 32 bytes.
// Programs reach it at A000:0000 while the sequencer and graphics controller map it there
// (memory_window.h); the BIOS loads fonts into it and the scan-out reads glyphs from it.
#include <cstdint>

namespace vga::font_plane {

constexpr int kSize = 0x10000;
constexpr int kSlotBytes = 32;

void Reset();
// Byte offset of character block 0..7 (blocks 4-7 sit between 0-3, 8 KiB after each).
uint32_t BlockOffset(int block);
// The glyph slot of a character in a block: kSlotBytes bytes, one a scan line, bit 7 leftmost.
const uint8_t* Glyph(int block, uint8_t character);
uint8_t* WritableGlyph(int block, uint8_t character);
// The whole plane, kSize bytes.
const uint8_t* Plane();

}  // namespace vga::font_plane
