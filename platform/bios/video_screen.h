#pragma once
// What the video BIOS keeps in its data area about the screen, and where text cells live:
// shared by the mode, cursor, scroll and character services.
#include <cstdint>

namespace bios::screen {

constexpr int kMaxPages = 8;

bool Graphics();
int Columns();
int Rows();
int CharHeight();
uint16_t PageSize();
uint8_t ActivePage();
int PageCount();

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
