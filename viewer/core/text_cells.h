#pragma once
// Text cells addressed the way the screen code addresses them: a segment (B800h, or B000h on a
// monochrome adapter) and a byte offset. Only the 32 KiB of text memory from the segment's start
// are ever touched: a cell outside them is neither read nor written, whatever the offset.
#include <cstdint>
#include <cstring>

#include "platform/machine/memory.h"

namespace text_cells {

constexpr int32_t kTextBytes = 0x8000;

inline bool Inside(int32_t offset, int32_t cells) {
  return offset >= 0 && cells >= 0 && offset + 2 * cells <= kTextBytes;
}

inline uint8_t* At(uint16_t segment, int32_t offset) { return mem::Ram(mem::Linear(segment, 0) + uint32_t(offset)); }

inline void Put(uint16_t segment, int32_t offset, uint8_t character, uint8_t attribute) {
  if (!Inside(offset, 1)) return;
  uint8_t* cell = At(segment, offset);
  cell[0] = character;
  cell[1] = attribute;
}

// The character byte alone; the attribute stays.
inline void PutCharacter(uint16_t segment, int32_t offset, uint8_t character) {
  if (Inside(offset, 1)) *At(segment, offset) = character;
}

inline void Fill(uint16_t segment, int32_t offset, int32_t cells, uint8_t character, uint8_t attribute) {
  if (!Inside(offset, cells)) {
    for (int32_t i = 0; i < cells; ++i) Put(segment, offset + 2 * i, character, attribute);
    return;
  }
  // Inside text memory as a whole: word stores, which the compiler widens.
  uint8_t* cell = At(segment, offset);
  uint16_t word = uint16_t(character | attribute << 8);
  for (int32_t i = 0; i < cells; ++i) std::memcpy(cell + 2 * i, &word, 2);
}

// Moves `cells` cells from one offset to another; the two runs may overlap.
inline void Move(uint16_t segment, int32_t from, int32_t to, int32_t cells) {
  if (Inside(from, cells) && Inside(to, cells)) std::memmove(At(segment, to), At(segment, from), size_t(cells) * 2);
}

}  // namespace text_cells
