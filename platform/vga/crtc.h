#pragma once
// The CRT controller (3D4h/3D5h, 3B4h/3B5h on the monochrome card): text geometry, the start
// address of the shown picture and the hardware cursor.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/vga/indexed_registers.h"

namespace vga::crtc {

constexpr int kCursorStart = 0x0A;
constexpr int kCursorEnd = 0x0B;
constexpr int kStartAddressHigh = 0x0C;
constexpr int kStartAddressLow = 0x0D;
constexpr int kCursorLocationHigh = 0x0E;
constexpr int kCursorLocationLow = 0x0F;
constexpr int kMaximumScanLine = 0x09;
constexpr int kOverflow = 0x07;
constexpr int kVerticalDisplayEnd = 0x12;
constexpr int kUnderlineLocation = 0x14;
constexpr int kModeRegisterCount = 25;
using ModeRegisters = std::array<uint8_t, kModeRegisterCount>;

// The registers and the index port they answer at, read in place: the BIOS looks at the cursor
// shape before every cursor move.
struct State {
  // Every index the port decodes is stored, including the ones the card gives no meaning.
  IndexedRegisters<64> registers{.indexMask = 0x3F};
  uint16_t indexPort = 0;  // 0 until the ports are claimed
};
extern State state;

void Reset();
void ClaimPorts(uint16_t indexPort);
void Load(const ModeRegisters& values);
inline uint8_t Register(int index) { return state.registers[size_t(index)]; }
inline uint16_t IndexPort() { return state.indexPort; }

int Columns();
int CharacterHeight();
int RowPitch();        // characters from one text row to the next
int DisplayedLines();  // scan lines of picture in a frame
int UnderlineLine();
uint16_t StartAddress();
uint16_t CursorLocation();
bool CursorEnabled();
int CursorStartLine();
int CursorEndLine();

}  // namespace vga::crtc
