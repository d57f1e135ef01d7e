/*
 * Holds one shared register set that resets, loads and the claimed ports work on; cell width and
 * font block are decoded from it at each call.
 */
#include "platform/vga/sequencer.h"

#include "platform/vga/indexed_registers.h"
#include "platform/vga/ports.h"

namespace vga::sequencer {
namespace {

constexpr int kClockingMode = 0x01;
constexpr uint8_t kEightDotClock = 0x01;

IndexedRegisters<5> registers{.indexMask = 0x07};

}  // namespace

void Reset() { registers = {.indexMask = 0x07}; }

void ClaimPorts() { ClaimIndexedPorts(ports::kSequencer, registers); }

void Load(const Registers& values) { registers.values = values; }

uint8_t Register(int index) { return registers[size_t(index)]; }

// The bit is inverted: clear means nine dots.
bool NineDotCells() { return !(registers[kClockingMode] & kEightDotClock); }

// Map A (bits 5, 3, 2) serves attribute bit 3 set, map B (bits 4, 1, 0) bit 3 clear.
int CharacterBlock(bool attributeBit3) {
  uint8_t select = registers[kCharacterMapSelect];
  // Each map's high bit lies apart from its low two: select 0x2A gives block 6 for map A, 2 for
  // map B.
  return attributeBit3 ? ((select >> 3) & 0x04) | ((select >> 2) & 0x03) : ((select >> 2) & 0x04) | (select & 0x03);
}

}  // namespace vga::sequencer
