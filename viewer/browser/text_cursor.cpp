/*
 * Drives the hardware cursor through the BIOS, which counts rows and columns from 0 where the
 * callers count from 1.
 */
#include "viewer/browser/text_cursor.h"

#include "platform/bios/video.h"

// Bit 5 of the start line (0x20) turns the cursor off.
void HideTextCursor() { bios::SetCursorShape(0x20, 0); }

void ShowTextCursor(int16_t startLine, int16_t endLine) {
  bios::SetCursorShape(uint8_t(startLine), uint8_t(endLine));
}

void PlaceTextCursor(int16_t row, int16_t col) {
  bios::SetCursorPosition(bios::GetActivePage(), uint8_t(row - 1), uint8_t(col - 1));
}
