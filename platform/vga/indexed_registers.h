#pragma once
// The index/data port pair that the sequencer, graphics controller and CRTC share: a write to
// the index port selects a register, the data port reads and writes it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/io.h"

namespace vga {

template <size_t kCount>
struct IndexedRegisters {
  uint8_t indexMask = 0xFF;  // index bits the unit decodes
  uint8_t index = 0;
  std::array<uint8_t, kCount> values{};

  uint8_t operator[](size_t i) const { return values[i]; }
};

// Claims `indexPort` (index) and `indexPort + 1` (data) for the registers, which the bus then
// reads and writes in place.
template <size_t kCount>
void ClaimIndexedPorts(uint16_t indexPort, IndexedRegisters<kCount>& registers) {
  io::ClaimIndexed(indexPort, {.index = &registers.index,
                               .indexMask = registers.indexMask,
                               .values = registers.values.data(),
                               .count = kCount});
}

}  // namespace vga
