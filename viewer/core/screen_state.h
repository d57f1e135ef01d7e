#pragma once
// The viewer's one record of the text screen and the routines that keep it consistent.
// Positions are 1-based; windows are inclusive; flags are -1 (true) and 0 (false).
#include <cstdint>

#include "platform/bios/video.h"
#include "platform/machine/io.h"

struct ScreenState {
  int16_t cursorCol, cursorRow;
  int16_t winLeft, winTop, winRight, winBottom;
  int16_t savedCol, savedRow;
  int16_t textAttr;
  int16_t trackCursor;
  int16_t videoSeg;     // 0xB000 in BIOS mode 7, else 0xB800 (stored as the 16-bit pattern)
  int16_t isMono;
  int16_t crtcPort;
  int16_t windowPage;   // -1: the page the BIOS shows
  int16_t pageOffset;
  int16_t rowBytes;
  int16_t cellOffset;
};

extern ScreenState screenState;
extern int16_t ansiToPc[8];

void InitVideo();
void SetWindow(int16_t page, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Cell index to the CRTC cursor location registers 14 (high byte) and 15 (low byte), each index
// to crtcPort and its value to crtcPort + 1, as two words of REP OUTSW. Inline: with trackCursor
// on it follows every printed run.
inline void MoveHardwareCursor(int16_t cellIndex) {
  constexpr uint16_t kCursorHighRegister = 14, kCursorLowRegister = 15;
  uint16_t cell = uint16_t(cellIndex);
  const uint16_t words[2] = {uint16_t(kCursorHighRegister | (cell & 0xFF00)), uint16_t(kCursorLowRegister | cell << 8)};
  io::OutWords(uint16_t(screenState.crtcPort), words, 2);
}
// UpdateCursor's bookkeeping without its hardware side: the cell under the cursor.
inline void UpdateCellOffset() {
  ScreenState& s = screenState;
  s.cellOffset = int16_t((s.cursorCol - 1) * 2 + (s.cursorRow - 1) * s.rowBytes + s.pageOffset);
}
// The cursor's shape, visible, and its location when tracked. RenderString's common bytes leave
// it until they end, as nothing sees the cursor before then.
inline void UpdateCursorHardware() {
  constexpr uint8_t kCursorStart = 12, kCursorEnd = 13;
  bios::SetCursorShape(kCursorStart, kCursorEnd);
  if (screenState.trackCursor) MoveHardwareCursor(int16_t(screenState.cellOffset / 2));
}
// Inline as well: every cursor command and line end runs it.
inline void UpdateCursor() {
  UpdateCellOffset();
  UpdateCursorHardware();
}
void SetCursorTracking(int16_t flag);
void ClampToWindow(int16_t& col, int16_t& row);
void ClearWindow();
void ScrollRect(int16_t direction, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                int16_t attribute);
// cells: an 80x25 array of text cells (character in the low byte, attribute in the high byte).
void SlideInFromTop(const int16_t* cells, int16_t fast);
void SlideInFromBottom(const int16_t* cells, int16_t fast);
// Scrolls the current window up one line; the new bottom line is blank in textAttr.
void LineOverflowScroll();
// `lines` of them one after another, in one scroll where that leaves the same screen.
void LineOverflowScrolls(int lines);
