#pragma once
// The BIOS data area fields that the screen code reads. The area is plain RAM, read in place.
#include <cstdint>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"

namespace bios_data {

inline uint8_t Byte(uint16_t offset) { return *mem::Ram(mem::Linear(bda::kSegment, offset)); }
inline uint16_t Word(uint16_t offset) { return uint16_t(Byte(offset) | Byte(uint16_t(offset + 1)) << 8); }

}  // namespace bios_data
