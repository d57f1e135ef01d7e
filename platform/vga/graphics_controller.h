#pragma once
// The graphics controller (3CEh index, 3CFh data): read map select, graphics mode and the
// miscellaneous register that places the card's memory in the address space.
#include <array>
#include <cstdint>

namespace vga::graphics_controller {

constexpr int kReadMapSelect = 0x04;
constexpr int kGraphicsMode = 0x05;
constexpr int kMiscellaneous = 0x06;
using Registers = std::array<uint8_t, 9>;

void Reset();
void ClaimPorts();
void Load(const Registers& values);
uint8_t Register(int index);

}  // namespace vga::graphics_controller
