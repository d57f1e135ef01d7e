/*
 * Keeps the 256-entry colour table and hands it out two ways: byte by byte through the ports, and
 * as finished pixels through Shown. Selecting an entry through either index port restarts at red;
 * each data access then moves one component on, whether it reads or writes. SetEntry fills the
 * table without disturbing that position.
 */
#include "platform/vga/dac.h"

#include <cstring>

#include "platform/machine/io.h"
#include "platform/vga/ports.h"

namespace vga::dac {
namespace {

constexpr uint8_t kStateReading = 0x03;
constexpr uint8_t kStateWriting = 0x00;

// One address register serves reads and writes, as on the real part; the state tells which
// port set it last.
struct State {
  std::array<std::array<uint8_t, 3>, 256> entries{};
  uint8_t address = 0;
  int component = 0;
  bool reading = false;
  uint8_t pixelMask = 0xFF;
};
State state;

void SelectEntry(uint8_t index, bool reading) {
  state.address = index;
  state.component = 0;
  state.reading = reading;
}

void NextComponent() {
  if (++state.component == 3) {
    state.component = 0;
    // The 8-bit address wraps from 255 to 0, so a long transfer stays inside the table.
    ++state.address;
  }
}

uint8_t ReadData() {
  uint8_t value = state.entries[state.address][size_t(state.component)];
  NextComponent();
  return value;
}

void WriteData(uint8_t value) {
  state.entries[state.address][size_t(state.component)] = value & 0x3F;
  NextComponent();
}

// Repeats the top two bits at the bottom so that the full range is reached: 0 gives 0, 32 gives
// 130 and 63 gives 255.
uint8_t Widen(uint8_t sixBits) { return uint8_t(sixBits << 2 | sixBits >> 4); }

}  // namespace

void Reset() { state = {}; }

void ClaimPorts() {
  io::Claim(ports::kDacPixelMask, ports::kDacData,
            {.read = [](void*, uint16_t port) -> uint8_t {
               switch (port) {
                 case ports::kDacPixelMask: return state.pixelMask;
                 case ports::kDacReadIndex: return state.reading ? kStateReading : kStateWriting;
                 case ports::kDacWriteIndex: return state.address;
                 default: return ReadData();
               }
             },
             .write = [](void*, uint16_t port, uint8_t value) {
               switch (port) {
                 case ports::kDacPixelMask: state.pixelMask = value; break;
                 case ports::kDacReadIndex: SelectEntry(value, true); break;
                 case ports::kDacWriteIndex: SelectEntry(value, false); break;
                 default: WriteData(value); break;
               }
             }});
}

void SetEntry(int index, Colour colour) {
  state.entries[size_t(index & 0xFF)] = {uint8_t(colour.red & 0x3F), uint8_t(colour.green & 0x3F),
                                         uint8_t(colour.blue & 0x3F)};
}

uint32_t Shown(uint8_t index) {
  // The mask acts on the lookup alone, so stored colours stay as they are: with mask 0x0F, index
  // 0x13 shows entry 3.
  const auto& e = state.entries[index & state.pixelMask];
  uint8_t bytes[4] = {Widen(e[0]), Widen(e[1]), Widen(e[2]), 0xFF};
  uint32_t pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

}  // namespace vga::dac
