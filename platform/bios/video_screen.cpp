/*
 * Turns the screen state in the BIOS data area into display memory addresses and CRTC writes.
 * Geometry, page and port are read afresh on each call, so a mode set must store them before it
 * uses these helpers. Only the count of mode sets is kept here.
 */
#include "platform/bios/video_screen.h"

#include <algorithm>

#include "platform/bios/data_area.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/vga/ports.h"
#include "platform/vga/vga.h"

namespace bios::screen {
namespace {

constexpr uint32_t kTextWindowBytes = 0x8000;

uint32_t modeSets = 0;

}  // namespace

bool Graphics() { return vga::InGraphicsMode(); }
int Columns() { return DataWord(bda::kColumns); }
int Rows() { return DataByte(bda::kRowsMinusOne) + 1; }
int CharHeight() { return DataWord(bda::kCharHeight); }
uint16_t PageSize() { return DataWord(bda::kPageSize); }
uint8_t ActivePage() { return DataByte(bda::kActivePage); }

Position Cursor(uint8_t page) {
  // Row in the high byte, column in the low; page numbers wrap at kMaxPages.
  uint16_t word = DataWord(uint16_t(bda::kCursorPositions + 2 * (page % kMaxPages)));
  return {uint8_t(word >> 8), uint8_t(word)};
}

void StoreCursor(uint8_t page, Position position) {
  mem::PokeWord(bda::kSegment, uint16_t(bda::kCursorPositions + 2 * (page % kMaxPages)),
                uint16_t(position.row << 8 | position.col));
}

void ShowCursorOf(uint8_t page) {
  if (page != ActivePage() || Graphics()) return;
  Position p = Cursor(page);
  // The CRTC counts cells, not bytes: page offset 4096, row 2, column 5 of 80 gives 2048 + 160 + 5
  // = 2213.
  WriteCrtcWord(0x0E, uint16_t(DataWord(bda::kPageOffset) / 2 + p.row * Columns() + p.col));
}

uint8_t* PageCells(uint8_t page, uint32_t& cellsAvailable) {
  uint32_t offset = uint32_t(page) * PageSize();
  // A page starting past the window gets 0 cells, and its pointer stops at the window's end.
  cellsAvailable = offset < kTextWindowBytes ? (kTextWindowBytes - offset) / 2 : 0;
  uint32_t base = DataWord(bda::kCrtcPort) == vga::ports::kMonochromeCrtcIndex ? 0xB0000 : 0xB8000;
  return mem::Ram(base + std::min(offset, kTextWindowBytes));
}

uint8_t* TextCell(uint8_t page, uint32_t cellIndex) {
  uint32_t available;
  uint8_t* cells = PageCells(page, available);
  // Null when the cell lies outside the window.
  return cellIndex < available ? cells + cellIndex * 2 : nullptr;
}

uint32_t ModeSets() { return modeSets; }
void CountModeSet() { ++modeSets; }

void WriteCrtc(uint8_t index, uint8_t value) {
  uint16_t port = DataWord(bda::kCrtcPort);
  io::Out(port, index);
  io::Out(uint16_t(port + 1), value);
}

void WriteCrtcWord(uint8_t highIndex, uint16_t value) {
  WriteCrtc(highIndex, uint8_t(value >> 8));
  WriteCrtc(uint8_t(highIndex + 1), uint8_t(value));
}

}  // namespace bios::screen
