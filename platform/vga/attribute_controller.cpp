/*
 * Stores the palette and mode registers, written through one port that takes index and data in
 * turn or all at once by Load, and answers colour and text-attribute questions from them.
 * ResetFlipFlop makes the next write an index, whatever came before.
 */
#include "platform/vga/attribute_controller.h"

#include <cstddef>

#include "platform/machine/io.h"
#include "platform/vga/ports.h"

namespace vga::attribute_controller {
namespace {

constexpr uint8_t kMonochrome = 0x02;
constexpr uint8_t kLineGraphics = 0x04;
constexpr uint8_t kBlink = 0x08;
constexpr uint8_t kPaletteBits54Select = 0x80;

struct State {
  Registers registers{};
  uint8_t index = 0;  // as written, with the palette address source bit 5
  bool expectingData = false;
};
State state;

}  // namespace

void Reset() { state = {}; }

void ClaimPorts() {
  io::Claim(ports::kAttributeController, ports::kAttributeRead,
            {.read = [](void*, uint16_t port) {
               return port == ports::kAttributeController ? state.index : Register(state.index & 0x1F);
             },
             .write = [](void*, uint16_t port, uint8_t value) {
               if (port != ports::kAttributeController) return;
               if (state.expectingData) {
                 // Indices 0x15 to 0x1F have no register: the byte is dropped, yet the flip-flop
                 // still turns, keeping later writes in step.
                 if ((state.index & 0x1F) < kRegisterCount) state.registers[state.index & 0x1F] = value;
               } else {
                 state.index = value & 0x3F;
               }
               state.expectingData = !state.expectingData;
             }});
}

void Load(const Registers& values) { state.registers = values; }

uint8_t Register(int index) { return index < kRegisterCount ? state.registers[size_t(index)] : 0xFF; }

void ResetFlipFlop() { state.expectingData = false; }

uint8_t DacIndex(uint8_t colour) {
  uint8_t entry = state.registers[colour & 0x0F] & 0x3F;
  uint8_t select = state.registers[kColourSelect];
  // Colour select can replace bits 4 and 5 of the entry and gives bits 6 and 7 in either case:
  // entry 0x2A with select 0x0D gives 0xDA here, or 0xEA when the mode bit is clear.
  if (state.registers[kModeControl] & kPaletteBits54Select) entry = uint8_t((entry & 0x0F) | (select & 0x03) << 4);
  return uint8_t(entry | (select & 0x0C) << 4);
}

bool BlinkEnabled() { return state.registers[kModeControl] & kBlink; }
bool LineGraphics() { return state.registers[kModeControl] & kLineGraphics; }
bool MonochromeAttributes() { return state.registers[kModeControl] & kMonochrome; }

}  // namespace vga::attribute_controller
