// The screen state routines: windows on pages, the cursor, clearing, scrolling and the slide-ins.
#include <vector>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace core_test {
namespace {

using ScreenStateTest = CoreTest;

// The colour CRTC is read in two steps: the index written to port 0x3D4 picks the register that
// port 0x3D5 then returns. The write must come first, or the read gives whichever register was
// selected last.
uint8_t CrtcRegister(uint8_t index) {
  io::Out(0x3D4, index);
  return io::In(0x3D5);
}

// The parser and music states are set to 2 beforehand, so the zeros expected below prove a reset
// and not just an untouched default.
TEST_F(ScreenStateTest, InitVideoStartsOnTheShownPage) {
  interp.parseState = 2;
  interp.musicState = 2;
  InitVideo();
  const ScreenState& s = screenState;
  EXPECT_EQ(s.textAttr, 7);
  EXPECT_EQ(interp.parseState, 0);
  EXPECT_EQ(interp.musicState, 0);
  EXPECT_TRUE(s.trackCursor);
  EXPECT_FALSE(s.isMono);
  EXPECT_EQ(uint16_t(s.videoSeg), 0xB800);
  EXPECT_EQ(s.crtcPort, 0x3D4);
  EXPECT_EQ((Position{s.winRight, s.winBottom}), (Position{80, 25}));
  // Page -1 stands for the shown page, the same value that other tests pass to SetWindow.
  EXPECT_EQ(s.windowPage, -1);
  EXPECT_EQ(s.rowBytes, 160);
  // ANSI counts red as 1 and blue as 4, while the PC attribute has them the other way round. The
  // table therefore swaps bits 0 and 2: 1 becomes 4, 3 (binary 011) becomes 6 (110), and 0, 2, 5
  // and 7 map to themselves.
  const int16_t expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ansiToPc[i], expected[i]);
}

TEST_F(ScreenStateTest, AWindowOnAnotherPageDrawsThere) {
  SetWindow(1, 1, 1, 80, 25);
  // An 80x25 page needs 4000 bytes but starts on a 4096-byte boundary, so page 1 begins at 4096.
  // The window's first cell is the page's first, which makes both offsets equal.
  EXPECT_EQ(screenState.pageOffset, 4096);
  EXPECT_EQ(screenState.cellOffset, 4096);
  RenderString("\x1b[2;3Hp1");
  EXPECT_EQ(Cells(2, 3, 4, 1), "p1");
  EXPECT_EQ(Cells(2, 3, 4, 0), "  ");
}

TEST_F(ScreenStateTest, AWholeScreenWindowFollowsTheBiosRows) {
  // The BIOS stores the row count less one, so 42 means a 43-line screen. The three fives passed
  // to SetWindow have no effect, because a left edge of -1 asks for the whole screen.
  mem::Poke(bda::kSegment, bda::kRowsMinusOne, 42);
  screenState.savedCol = 9;
  SetWindow(-1, -1, 5, 5, 5);
  const ScreenState& s = screenState;
  EXPECT_EQ((Position{s.winLeft, s.winTop}), (Position{1, 1}));
  EXPECT_EQ((Position{s.winRight, s.winBottom}), (Position{80, 43}));
  EXPECT_EQ(s.rowBytes, 160);
  EXPECT_EQ((Position{s.savedCol, s.savedRow}), (Position{1, 1}));
}

TEST_F(ScreenStateTest, AnExplicitWindowKeepsTheRowStride) {
  // A stride of 200 differs from the usual 160, so the cell offset shows which one was used:
  // column 5, row 3 gives 4 * 2 + 2 * 200 = 408.
  screenState.rowBytes = 200;
  SetWindow(-1, 5, 3, 20, 10);
  EXPECT_EQ(screenState.rowBytes, 200);
  EXPECT_EQ(Cursor(), (Position{5, 3}));
  EXPECT_EQ(screenState.cellOffset, 4 * 2 + 2 * 200);
}

TEST_F(ScreenStateTest, UpdateCursorShowsAndMovesTheHardwareCursor) {
  bios::SetCursorShape(0x20, 0);
  SetCursorTracking(5);
  RenderString("\x1b[3;11H");
  EXPECT_EQ(screenState.cellOffset, 2 * 160 + 10 * 2);
  // Registers 14 and 15 hold the high and low byte of a position counted in cells, not bytes. Row
  // 3, column 11 is cell 170, so they read 0 and 170.
  EXPECT_EQ(CrtcRegister(14), (2 * 80 + 10) >> 8);
  EXPECT_EQ(CrtcRegister(15), (2 * 80 + 10) & 0xFF);
  bios::CursorInfo info = bios::GetCursor(0);
  EXPECT_EQ(info.startLine, 12);
  EXPECT_EQ(info.endLine, 13);
  // With tracking off the text cursor goes to row 20, but the hardware register must still hold
  // the old cell, 170.
  SetCursorTracking(0);
  RenderString("\x1b[20;1H");
  EXPECT_EQ(CrtcRegister(15), (2 * 80 + 10) & 0xFF);
}

TEST_F(ScreenStateTest, ClampToWindow) {
  // Left 3, top 2, right 70, bottom 20. Column and row are clamped separately: {0, 99} becomes {3,
  // 20}, and a corner such as {3, 2} counts as inside.
  SetWindow(-1, 3, 2, 70, 20);
  const struct {
    Position in, out;
  } cases[] = {
      {{0, 99}, {3, 20}}, {{99, 0}, {70, 2}}, {{10, 10}, {10, 10}}, {{3, 2}, {3, 2}}, {{-5, -5}, {3, 2}}};
  for (const auto& c : cases) {
    int16_t col = int16_t(c.in.col), row = int16_t(c.in.row);
    ClampToWindow(col, row);
    EXPECT_EQ((Position{col, row}), c.out) << c.in;
  }
}

TEST_F(ScreenStateTest, ClearingTheShownPageClearsTheWindowOnly) {
  VidPrintAt(std::string(2000, 'x'), 1, 1, 7, 0, 1);
  SetWindow(-1, 11, 6, 20, 8);
  screenState.textAttr = 0x1F;
  // Sequences count from the window's corner, so 2;2 saves column 12, row 7 of the screen. The
  // save must outlive ClearWindow, while the cursor ends at the window's corner.
  RenderString("\x1b[2;2H\x1b[s\x1b[H");
  ClearWindow();
  // Columns 10 and 21 lie just outside the window and keep their x; the ten columns between them
  // are blanked.
  EXPECT_EQ(Cells(6, 10, 21), "x          x");
  EXPECT_EQ(screen::Attr(7, 11), 0x1F);
  EXPECT_EQ(Cells(5, 11, 11), "x");
  EXPECT_EQ(Cells(9, 11, 11), "x");
  EXPECT_EQ(Cursor(), (Position{11, 6}));
  EXPECT_EQ((Position{screenState.savedCol, screenState.savedRow}), (Position{12, 7}));
}

TEST_F(ScreenStateTest, ClearingAnotherPageBlanksAllOfIt) {
  VidPrintAt(std::string(2000, 'x'), 1, 1, 7, 0, 1);
  VidPrintAt(std::string(2000, 'y'), 1, 1, 7, 1, 1);
  // The window covers a small part of page 1, yet the loop expects all 25 rows blank in attribute
  // 3, with page 0 unharmed.
  SetWindow(1, 5, 5, 10, 10);
  ClearWindow();
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(screen::Row(row, 1), std::string(80, ' '));
    ASSERT_EQ(screen::Attr(row, 80, 1), 3);
    ASSERT_EQ(screen::Row(row, 0), std::string(80, 'x'));
  }
  EXPECT_EQ(Cursor(), (Position{5, 5}));
}

TEST_F(ScreenStateTest, ScrollRectTakesOneBasedCorners) {
  // Row 1 is filled with a, row 2 with b and so on, so a letter tells which row a cell came from.
  for (int row = 1; row <= 25; ++row) VidPrintAt(std::string(80, char('a' + row - 1)), int16_t(row), 1, 7, 0, 1);
  // A first argument of 0 scrolls up. Columns 3 to 5 of row 2 take the c of row 3, and the vacated
  // row 4 is blanked in attribute 0x40.
  ScrollRect(0, 2, 3, 4, 5, 1, 0x40);
  EXPECT_EQ(Cells(2, 2, 6), "bcccb");
  EXPECT_EQ(Cells(3, 3, 5), "ddd");
  EXPECT_EQ(Cells(4, 2, 6), "d   d");
  EXPECT_EQ(screen::Attr(4, 3), 0x40);
  // A first argument of 1 scrolls down: by two lines, the a of row 1 lands in row 3.
  ScrollRect(1, 1, 1, 3, 80, 2, 7);
  EXPECT_EQ(screen::Char(3, 1), 'a');
  EXPECT_EQ(screen::Char(1, 1), ' ');
  // A count of 0 blanks the whole rectangle, rows 10 to 12, and leaves row 13 alone.
  ScrollRect(0, 10, 1, 12, 80, 0, 0x70);
  EXPECT_EQ(screen::Row(11), std::string(80, ' '));
  EXPECT_EQ(screen::Char(13, 1), 'm');
}

// Builds cells with attribute 0x17 in the high byte and the letter in the low byte, A for the
// first row up to Y for the last.
std::vector<int16_t> Picture() {
  std::vector<int16_t> cells(2001, 0);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) cells[size_t(row * 80 + col)] = int16_t(0x1700 | ('A' + row));
  return cells;
}

TEST_F(ScreenStateTest, SlideInFromTopEndsWithTheArrayUpsideDown) {
  std::vector<int16_t> cells = Picture();
  timing::Micros start = timing::Now();
  SlideInFromTop(cells.data(), 1);
  EXPECT_EQ(screen::Row(1), std::string(80, 'Y'));
  EXPECT_EQ(screen::Row(25), std::string(80, 'A'));
  EXPECT_EQ(screen::Attr(13, 40), 0x17);
  // The slide waits once for each of the 25 rows, for the time of 275 scan lines; the 50
  // microseconds allow for rounding.
  EXPECT_NEAR(double(timing::Now() - start), double(25 * timing::LinesToMicros(11 * 25)), 50);
}

TEST_F(ScreenStateTest, SlideInFromBottomEndsUpright) {
  std::vector<int16_t> cells = Picture();
  SlideInFromBottom(cells.data(), 1);
  EXPECT_EQ(screen::Row(1), std::string(80, 'A'));
  EXPECT_EQ(screen::Row(25), std::string(80, 'Y'));
}

}  // namespace
}  // namespace core_test
