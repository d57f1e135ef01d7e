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
  uint8_t Selected() const { return index < kCount ? values[index] : 0xFF; }
  void WriteSelected(uint8_t value) {
    if (index < kCount) values[index] = value;
  }
};

// Claims `indexPort` (index) and `indexPort + 1` (data) for the registers. The index port is an
// even one, as every pair on the card is, so the port's low bit tells the two apart.
template <size_t kCount>
void ClaimIndexedPorts(uint16_t indexPort, IndexedRegisters<kCount>& registers) {
  using Registers = IndexedRegisters<kCount>;
  io::Claim(indexPort, uint16_t(indexPort | 1),
            {.read = [](void* unit, uint16_t port) {
               const auto& r = *static_cast<const Registers*>(unit);
               return port & 1 ? r.Selected() : r.index;
             },
             .write = [](void* unit, uint16_t port, uint8_t value) {
               auto& r = *static_cast<Registers*>(unit);
               if (port & 1) {
                 r.WriteSelected(value);
               } else {
                 r.index = value & r.indexMask;
               }
             },
             .unit = &registers});
}

}  // namespace vga
