/*
 * Fills the BIOS data area's three printer port words; a count of 0 or less clears them all, and 3
 * or more sets them all.
 */
#include "platform/bios/equipment.h"

#include <cstdint>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"

namespace bios {
namespace {

constexpr uint16_t kParallelPortAddresses[] = {0x378, 0x278, 0x3BC};

}  // namespace

void ResetEquipment(int parallelPorts) {
  for (int i = 0; i < 3; ++i)
    mem::PokeWord(bda::kSegment, uint16_t(bda::kParallelPorts + 2 * i), i < parallelPorts ? kParallelPortAddresses[i] : 0);
}

}  // namespace bios
