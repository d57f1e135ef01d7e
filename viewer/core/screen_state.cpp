/*
 * Keeps screenState in step with the BIOS screen: where the window lies, where its cells sit in
 * video memory and where the cursor stands. InitVideo reads the adapter's segment and CRTC port
 * and then opens a full-screen window; SetWindow and ClearWindow finish with UpdateCursor, so
 * cellOffset and the hardware cursor follow the fields they change. The scroll routines move cells
 * and leave the cursor fields alone. InitVideo has to run before the rest, since a partial window
 * takes over the rowBytes that a full-screen one has set.
 */
#include "viewer/core/screen_state.h"

#include <algorithm>
#include <string>

#include "platform/bios/video.h"
#include "platform/bios/video_screen.h"
#include "platform/machine/io.h"
#include "viewer/core/bios_data.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/state/viewing_flags.h"

ScreenState screenState;
int16_t ansiToPc[8];

namespace {

constexpr uint8_t kMonochromeMode = 7;
constexpr int16_t kPageCells = 2000;
constexpr int16_t kBlankPageAttr = 3;
constexpr int16_t kSlideSteps = 25;
constexpr int16_t kSlideWait = 10;

// INT 10h rows and columns are 0-based.
uint8_t BiosRowCol(int16_t oneBased) { return uint8_t(oneBased - 1); }

}  // namespace

void InitVideo() {
  ScreenState& s = screenState;
  s.textAttr = 7;
  interp.parseState = parse_state::kText;
  interp.musicState = music_state::kNone;
  RefillExpansionBudget();
  s.trackCursor = -1;
  for (int i = 0; i < 8; ++i) ansiToPc[i] = kAnsiToPc[i];
  bool mono = bios::GetVideoMode() == kMonochromeMode;
  s.videoSeg = int16_t(mono ? 0xB000 : 0xB800);
  s.isMono = mono ? -1 : 0;
  s.crtcPort = int16_t(bios_data::Word(bda::kCrtcPort));
  // trackCursor and crtcPort have to be set by now: SetWindow ends in UpdateCursor, which writes
  // the cursor location to that port.
  SetWindow(-1, -1, 0, 0, 0);
}

void SetWindow(int16_t page, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  ScreenState& s = screenState;
  s.pageOffset =
      int16_t(page == -1 ? bios_data::Word(bda::kPageOffset) : page * bios_data::Word(bda::kPageSize));
  s.windowPage = page;
  if (left == -1) {
    int16_t columns = bios_data::Byte(bda::kColumns);
    s.winLeft = 1;
    s.winTop = 1;
    s.winRight = columns;
    s.winBottom = int16_t(bios_data::Byte(bda::kRowsMinusOne) + 1);
    s.rowBytes = int16_t(2 * columns);
  } else {
    s.winLeft = left;
    s.winTop = top;
    s.winRight = right;
    s.winBottom = bottom;
  }
  s.cursorCol = s.savedCol = s.winLeft;
  s.cursorRow = s.savedRow = s.winTop;
  UpdateCursor();
}

void SetCursorTracking(int16_t flag) { screenState.trackCursor = flag != 0 ? -1 : 0; }

void ClampToWindow(int16_t& col, int16_t& row) {
  const ScreenState& s = screenState;
  if (col > s.winRight) col = s.winRight;
  if (col < s.winLeft) col = s.winLeft;
  if (row > s.winBottom) row = s.winBottom;
  if (row < s.winTop) row = s.winTop;
}

void ClearWindow() {
  ScreenState& s = screenState;
  // A scroll by 0 lines blanks the window in textAttr. With a page number, 2000 blanks are printed
  // over that page instead, in attribute 3.
  if (s.windowPage == -1)
    ScrollRect(0, s.winTop, s.winLeft, s.winBottom, s.winRight, 0, s.textAttr);
  else
    VidPrintAt(std::string(kPageCells, ' '), 1, 1, kBlankPageAttr, s.windowPage, 1);
  s.cursorCol = s.winLeft;
  s.cursorRow = s.winTop;
  UpdateCursor();
}

void ScrollRect(int16_t direction, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                int16_t attribute) {
  auto scroll = direction == 0 ? bios::ScrollUp : bios::ScrollDown;
  scroll(uint8_t(lines), uint8_t(attribute), BiosRowCol(top), BiosRowCol(left), BiosRowCol(bottom),
         BiosRowCol(right));
}

void SlideInFromTop(const int16_t* cells, int16_t fast) {
  for (int16_t i = 0; i < kSlideSteps; ++i) {
    VidScrollDown(1, 1, 25, 80, 1);
    VidRestoreRect(cells + 80 * i, 1, 1, 1, 80, 0, fast);
    WaitRetraces(kSlideWait);
  }
}

void SlideInFromBottom(const int16_t* cells, int16_t fast) {
  for (int16_t i = 0; i < kSlideSteps; ++i) {
    VidScrollUp(1, 1, 25, 80, 1);
    // Written after the scroll, when row 25 is free. The 24 - i scrolls still to come lift row i
    // of cells to screen row i + 1, so row 0 ends on row 1.
    VidRestoreRect(cells + 80 * i, 25, 1, 25, 80, 0, fast);
    WaitRetraces(kSlideWait);
  }
}

void LineOverflowScroll() {
  // The hook runs before the scroll, while the top row is still on the screen.
  if (topRowLeaving) topRowLeaving();
  const ScreenState& s = screenState;
  ScrollRect(0, s.winTop, s.winLeft, s.winBottom, s.winRight, 1, s.textAttr);
}

namespace {

// Whether every row of the window, as the BIOS scrolls it, lies in the card's memory: a row
// outside it is skipped by each scroll, so a scroll by n would not leave what n scrolls by one do.
bool WindowInMemory() {
  namespace screen = bios::screen;
  if (screen::Graphics()) return true;
  const ScreenState& s = screenState;
  int columns = screen::Columns();
  int bottom = std::min<int>(s.winBottom, screen::Rows()), right = std::min<int>(s.winRight, columns);
  // The bottom right cell has the window's highest index, so it answers for the others: 24 * 80 +
  // 79 = 1999 for 80 x 25.
  uint32_t lastCell = uint32_t((bottom - 1) * columns + right - 1);
  return bottom < 1 || right < 1 || screen::TextCell(screen::ActivePage(), lastCell);
}

}  // namespace

void LineOverflowScrolls(int lines) {
  constexpr int kLargestCount = 255;  // AL; 0 clears, as does any count past the window's height
  if (lines == 1 || topRowLeaving || !WindowInMemory()) {
    for (int i = 0; i < lines; ++i) LineOverflowScroll();
    return;
  }
  const ScreenState& s = screenState;
  // ScrollRect passes the count on as a byte, which would turn 300 into 44; such counts become 0,
  // a clear. A count of 0 must not get through here, or it would clear the window instead of
  // leaving it.
  if (lines > 0)
    ScrollRect(0, s.winTop, s.winLeft, s.winBottom, s.winRight, int16_t(lines > kLargestCount ? 0 : lines), s.textAttr);
}
