#include "platform/vga/font_plane.h"

#include <array>

#include "platform/machine/zeroed_pages.h"
#include "platform/vga/graphics_controller.h"
#include "platform/vga/memory_window.h"
#include "platform/vga/sequencer.h"

namespace vga {
namespace {

std::array<uint8_t, font_plane::kSize> plane{};

constexpr uint8_t kPlane2 = 0x04;
constexpr uint8_t kChain4 = 0x08;
constexpr uint8_t kOddEvenDisabled = 0x04;
constexpr uint8_t kChainOddEven = 0x02;
constexpr uint8_t kMemoryMapMask = 0x0C;
constexpr uint8_t kMapA000_128K = 0x00;
constexpr uint8_t kMapA000_64K = 0x04;
constexpr uint8_t kHostOddEvenOrWriteMode = 0x13;

}  // namespace

namespace font_plane {

void Reset() { mem::ZeroPages(plane.data(), plane.size()); }

uint32_t BlockOffset(int block) { return uint32_t(block & 3) * 0x4000 + uint32_t(block & 4) * 0x800; }

const uint8_t* Glyph(int block, uint8_t character) { return &plane[BlockOffset(block) + character * kSlotBytes]; }
uint8_t* WritableGlyph(int block, uint8_t character) { return &plane[BlockOffset(block) + character * kSlotBytes]; }
const uint8_t* Plane() { return plane.data(); }

}  // namespace font_plane

// Plane 2 shows at A000 when writes go to it alone, reads come from it, addressing is plain
// (no chain-4, no odd/even, write mode 0) and the graphics controller maps memory at A000.
bool FontPlaneMapped() {
  namespace gc = graphics_controller;
  uint8_t memoryMode = sequencer::Register(sequencer::kMemoryMode);
  uint8_t misc = gc::Register(gc::kMiscellaneous);
  uint8_t map = misc & kMemoryMapMask;
  return sequencer::Register(sequencer::kMapMask) == kPlane2 && (gc::Register(gc::kReadMapSelect) & 3) == 2 &&
         !(memoryMode & kChain4) && (memoryMode & kOddEvenDisabled) && !(misc & kChainOddEven) &&
         !(gc::Register(gc::kGraphicsMode) & kHostOddEvenOrWriteMode) &&
         (map == kMapA000_64K || map == kMapA000_128K);
}

uint8_t ReadFontPlane(uint16_t offset) { return plane[offset]; }
void WriteFontPlane(uint16_t offset, uint8_t value) { plane[offset] = value; }

}  // namespace vga
