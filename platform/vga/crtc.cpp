#include "platform/vga/crtc.h"

#include <algorithm>

namespace vga::crtc {
namespace {

constexpr int kHorizontalDisplayEnd = 0x01;
constexpr int kOffset = 0x13;
constexpr uint8_t kCursorOff = 0x20;

uint16_t Word(int high, int low) { return uint16_t(Register(high) << 8 | Register(low)); }

}  // namespace

State state;

// Assigned in place: the port bus reaches the registers by their address.
void Reset() { state = {}; }

void ClaimPorts(uint16_t indexPort) {
  state.indexPort = indexPort;
  ClaimIndexedPorts(indexPort, state.registers);
}

void Load(const ModeRegisters& values) { std::copy(values.begin(), values.end(), state.registers.values.begin()); }

int Columns() { return Register(kHorizontalDisplayEnd) + 1; }
int CharacterHeight() { return (Register(kMaximumScanLine) & 0x1F) + 1; }
// The offset register counts in words of two characters.
int RowPitch() { return Register(kOffset) * 2; }

// Bits 8 and 9 of the vertical display end live in the overflow register (bits 1 and 6).
int DisplayedLines() {
  uint8_t overflow = Register(kOverflow);
  return (Register(kVerticalDisplayEnd) | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1;
}

int UnderlineLine() { return Register(kUnderlineLocation) & 0x1F; }
uint16_t StartAddress() { return Word(kStartAddressHigh, kStartAddressLow); }
uint16_t CursorLocation() { return Word(kCursorLocationHigh, kCursorLocationLow); }
bool CursorEnabled() { return !(Register(kCursorStart) & kCursorOff); }
int CursorStartLine() { return Register(kCursorStart) & 0x1F; }
int CursorEndLine() { return Register(kCursorEnd) & 0x1F; }

}  // namespace vga::crtc
