/*
 * Holds the nine registers behind one index/data port pair, which Load can also fill at once.
 */
#include "platform/vga/graphics_controller.h"

#include "platform/vga/indexed_registers.h"
#include "platform/vga/ports.h"

namespace vga::graphics_controller {
namespace {

IndexedRegisters<9> registers{.indexMask = 0x0F};

}  // namespace

// The mask is given again because the default would be 0xFF.
void Reset() { registers = {.indexMask = 0x0F}; }

void ClaimPorts() { ClaimIndexedPorts(ports::kGraphicsController, registers); }

void Load(const Registers& values) { registers.values = values; }

uint8_t Register(int index) { return registers[size_t(index)]; }

}  // namespace vga::graphics_controller
