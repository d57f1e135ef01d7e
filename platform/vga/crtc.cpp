#include "platform/vga/crtc.h"

#include <algorithm>

#include "platform/vga/indexed_registers.h"

namespace vga::crtc {
namespace {

constexpr int kHorizontalDisplayEnd = 0x01;
constexpr int kOffset = 0x13;
constexpr uint8_t kCursorOff = 0x20;

// Every index the port decodes is stored, including the ones the card gives no meaning.
IndexedRegisters<64> registers{.indexMask = 0x3F};

uint16_t Word(int high, int low) { return uint16_t(registers[size_t(high)] << 8 | registers[size_t(low)]); }

}  // namespace

void Reset() { registers = {.indexMask = 0x3F}; }

void ClaimPorts(uint16_t indexPort) { ClaimIndexedPorts(indexPort, registers); }

void Load(const ModeRegisters& values) { std::copy(values.begin(), values.end(), registers.values.begin()); }

uint8_t Register(int index) { return registers[size_t(index)]; }

int Columns() { return registers[kHorizontalDisplayEnd] + 1; }
int CharacterHeight() { return (registers[kMaximumScanLine] & 0x1F) + 1; }
// The offset register counts in words of two characters.
int RowPitch() { return registers[kOffset] * 2; }

// Bits 8 and 9 of the vertical display end live in the overflow register (bits 1 and 6).
int DisplayedLines() {
  uint8_t overflow = registers[kOverflow];
  return (registers[kVerticalDisplayEnd] | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1;
}

int UnderlineLine() { return registers[kUnderlineLocation] & 0x1F; }
uint16_t StartAddress() { return Word(kStartAddressHigh, kStartAddressLow); }
uint16_t CursorLocation() { return Word(kCursorLocationHigh, kCursorLocationLow); }
bool CursorEnabled() { return !(registers[kCursorStart] & kCursorOff); }
int CursorStartLine() { return registers[kCursorStart] & 0x1F; }
int CursorEndLine() { return registers[kCursorEnd] & 0x1F; }

}  // namespace vga::crtc
