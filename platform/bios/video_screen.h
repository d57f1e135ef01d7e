#pragma once
// What the video BIOS keeps in its data area about the screen, and where text cells live:
// shared by the mode, cursor, scroll and character services.
#include <cstdint>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"

namespace bios::screen {

constexpr int kMaxPages = 8;

// Fields of the BIOS data area. It is plain RAM, read in place: the screen services read it on
// every call.
inline uint8_t DataByte(uint16_t offset) { return *mem::Ram(mem::Linear(bda::kSegment, offset)); }
inline uint16_t DataWord(uint16_t offset) {
  const uint8_t* field = mem::Ram(mem::Linear(bda::kSegment, offset));
  return uint16_t(field[0] | field[1] << 8);
}

bool Graphics();
int Columns();
int Rows();
int CharHeight();
uint16_t PageSize();
uint8_t ActivePage();

struct Position {
  uint8_t row, col;
};
Position Cursor(uint8_t page);
void StoreCursor(uint8_t page, Position position);
// Moves the hardware cursor to the page's cursor when the page is the one shown.
void ShowCursorOf(uint8_t page);

// The text cell (character, attribute) of a page; nullptr outside the card's text memory.
uint8_t* TextCell(uint8_t page, uint32_t cellIndex);
// The first cell of a page and how many cells follow it in the card's text memory (0: none).
uint8_t* PageCells(uint8_t page, uint32_t& cellsAvailable);

// Counts the mode sets since the program started, so that the run time's console can start afresh
// with each one, as the SCREEN statement does.
uint32_t ModeSets();
void CountModeSet();

void WriteCrtc(uint8_t index, uint8_t value);
void WriteCrtcWord(uint8_t highIndex, uint16_t value);  // high byte to highIndex, low byte to the next

}  // namespace bios::screen
