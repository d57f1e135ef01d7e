#pragma once
// INT 10h, the video BIOS, one call per function a DOS programmer knows. Rows and columns are
// 0-based as in the registers. Every call keeps the BIOS data area (data_area.h) up to date.
#include <cstdint>

namespace bios {

void SetVideoMode(uint8_t mode);        // 00h: 3, 7 (monochrome card), 12h, 13h; bit 7 keeps memory
// 4F02h: VESA 256-colour modes 100h (640x400), 101h, 103h, 105h (1024x768); bit 15 keeps memory.
// False when the card lacks the mode.
bool SetVesaMode(uint16_t mode);
uint8_t GetVideoMode();                 // 0Fh: AL
uint8_t GetColumns();                   // 0Fh: AH
uint8_t GetActivePage();                // 0Fh: BH
void SetCursorShape(uint8_t startLine, uint8_t endLine);  // 01h (bit 5 of the start line hides it)
void SetCursorPosition(uint8_t page, uint8_t row, uint8_t col);  // 02h
struct CursorInfo {
  uint8_t row, col, startLine, endLine;
};
CursorInfo GetCursor(uint8_t page);     // 03h
// 06h/07h on the active page: lines 0, or at least the height, clears the rectangle;
// freed lines are blanks in the fill attribute.
void ScrollUp(uint8_t lines, uint8_t fillAttr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
void ScrollDown(uint8_t lines, uint8_t fillAttr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
struct Cell {
  uint8_t character, attribute;
};
Cell ReadCell(uint8_t page);            // 08h: the cell under the page's cursor
void WriteCell(uint8_t character, uint8_t attribute, uint8_t page, uint16_t count);  // 09h (graphics: colour)
void WriteTeletype(uint8_t character, uint8_t colour);  // 0Eh: BEL, BS, CR, LF act; scrolls at the bottom
// 1110h: user font into character block `block`, and the screen adjusted to its height.
void LoadUserFont(const uint8_t* glyphs, uint8_t bytesPerChar, uint8_t block, uint16_t count, uint16_t first);
void Load8x8Font();                     // 1112h: the ROM 8x8 font; 50 rows in a 400-line mode
struct DisplayCombination {
  uint8_t al, bl;                       // AL 1Ah when the function exists; BL the active display code
};
DisplayCombination ReadDisplayCombination();  // 1A00h

// The video part of the BIOS power-on: data area, mode 3 (or 7 on a monochrome card).
void ResetVideo();

}  // namespace bios
