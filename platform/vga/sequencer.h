#pragma once
// The sequencer (3C4h index, 3C5h data): clocking (8- or 9-dot text cells), the plane map mask,
// the character map select and the memory mode.
#include <array>
#include <cstdint>

namespace vga::sequencer {

constexpr int kMapMask = 0x02;
constexpr int kCharacterMapSelect = 0x03;
constexpr int kMemoryMode = 0x04;
using Registers = std::array<uint8_t, 5>;

void Reset();
void ClaimPorts();
void Load(const Registers& values);
uint8_t Register(int index);

bool NineDotCells();
// Font block (0..7) for text cells whose attribute has bit 3 set or clear.
int CharacterBlock(bool attributeBit3);

}  // namespace vga::sequencer
