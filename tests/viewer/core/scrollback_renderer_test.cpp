// The scroll-back store and the renderer that fills the 80x24 area a screen at a time.
#include <string>

#include "platform/runtime/memory_figures.h"
#include "platform/time/clock.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace core_test {
namespace {

using ScrollBack = CoreTest;

// The column comes first, so expected values read {column, row}, the reverse of the escape
// sequences: ESC[12;34H means {34, 12}.
Position SbCursor() { return {sbCol, sbRow}; }

// Feeds bytes until one reports the screen full; gives its 1-based index, 0 when none did.
size_t FullAt(const std::string& text) {
  // Feeding stops at the byte that reports a full screen, so whatever follows it in the text is
  // not rendered. A test that wants the rest drawn has to feed it in a second call.
  for (size_t i = 0; i < text.size(); ++i)
    if (RenderByteScrollBack(uint8_t(text[i]))) return i + 1;
  return 0;
}

// Builds the string byte by byte because a plain literal would end at the first zero, and several
// commands below take 0 as a parameter.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

TEST_F(ScrollBack, StoreRowsStartBlankAndStrayIndicesMeetTheSpareRow) {
  uint32_t freeBefore = runtime::FreeFarBytes();
  CreateScrollBackStore(5);
  EXPECT_EQ(scrollBackStore.storeCapacity, 5);
  // Five rows of 256 bytes plus the spare row 0 make six.
  EXPECT_EQ(freeBefore - runtime::FreeFarBytes(), 6u * 256);
  for (int16_t r = 1; r <= 5; ++r) {
    const uint8_t* row = StoreRow(r);
    // The condition groups as (i < 160 && i % 2) ? 3 : 0x20. The first 160 bytes are 80 pairs of a
    // space and attribute 3, and the 96 bytes after them are all 0x20.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(row[i], i < 160 && i % 2 ? 3 : 0x20) << r << " " << i;
  }
  EXPECT_NE(StoreRow(1), StoreRow(2));
  // Both neighbours of the valid range 1 to 5, a negative index and the largest int16_t all
  // resolve to row 0, so a stray write cannot land in a real row.
  for (int16_t stray : {0, 6, -1, 32767}) EXPECT_EQ(StoreRow(stray), StoreRow(0)) << stray;
  StoreRow(3)[0] = 'x';
  StoreRow(3)[1] = 0x4F;
  BlankStoreRow(3);
  EXPECT_EQ(StoreRow(3)[0], ' ');
  EXPECT_EQ(StoreRow(3)[1], 3);
  CreateScrollBackStore(0);
  EXPECT_EQ(scrollBackStore.storeCapacity, 1);
}

TEST_F(ScrollBack, StoreRowsTakeAScreenRowAndGiveItBack) {
  CreateScrollBackStore(30);
  RenderString("\x1b[3;1H\x1b[1;33mrow three");
  // Eighty cells take 160 bytes, so byte 160 of the store row must still hold its starting blank.
  VidSaveRect(StoreRow(7), 3, 1, 3, 80, 0, 1);
  EXPECT_EQ(StoreRow(7)[0], 'r');
  EXPECT_EQ(StoreRow(7)[1], 0x0E);
  EXPECT_EQ(StoreRow(7)[160], ' ');
  VidRestoreRect(StoreRow(7), 20, 1, 20, 80, 0, 1);
  EXPECT_EQ(Cells(20, 1, 9), "row three");
}

TEST_F(ScrollBack, AScreenIsFullWhenOutputLeavesRow24) {
  std::string lines;
  for (int i = 1; i <= 24; ++i) lines += "line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(FullAt(lines), lines.size());
  EXPECT_EQ(SbCursor(), (Position{1, 24}));
  EXPECT_EQ(Cells(24, 1, 7), "line 24");

  Fresh();
  // 24 rows of 80 are 1920 cells. The report comes with the byte that fills the last cell, not
  // with the next one, so the "y" is not fed and row 24 stays all x.
  EXPECT_EQ(FullAt(std::string(1920, 'x') + "y"), 1920u);
  EXPECT_EQ(SbCursor(), (Position{1, 24}));
  EXPECT_EQ(screen::Row(24), std::string(80, 'x'));
  EXPECT_EQ(screen::Row(25), std::string(80, ' '));
}

TEST_F(ScrollBack, CursorSequencesUseTheWholeArea) {
  const struct {
    std::string input;
    Position expected;
  } cases[] = {
      {"\x1b[30;42H", {42, 24}},
      {"\x1b[;99f", {1, 24}},
      {"\x1b[3;0H", {1, 3}},
      {"\x1b[5;5H\x1b[9A", {5, 1}},
      {"\x1b[5;5H\x1b[99B", {5, 24}},
      {"\x1b[5;5H\x1b[99C", {80, 5}},
      {"\x1b[5;5H\x1b[2D", {3, 5}},
      {"\x1b[5;5H\x1b[6n", {5, 5}},
      {"\x1b[1;79H\t", {80, 1}},
      {"ab\r", {1, 1}},
      {"\x1b[7;9H\x1b[s\x1b[H\x1b[u", {9, 7}},
      {"\x16\x03\x16\x05", {1, 1}},
      {"\x1b[24;80H\x16\x04\x16\x06", {80, 24}},
      {"\x16\x08" + Bytes({0, 0}), {1, 1}},
      {"\x16\x08" + Bytes({99, 99}), {80, 24}},
      {"\x16\x08" + Bytes({12, 34}), {34, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    Fresh();
    // The small window would confine the screen's own output. The cases pass only if this renderer
    // ignores it and works from 1,1 to column 80 of row 24.
    SetWindow(-1, 10, 10, 20, 20);
    EXPECT_EQ(FullAt(c.input), 0u);
    EXPECT_EQ(SbCursor(), c.expected);
    // At most the "ab" case writes anything, in the first two cells; the other sequences must
    // leave no stray text behind.
    EXPECT_EQ(screen::Row(1).substr(2), std::string(78, ' '));
  }
}

TEST_F(ScrollBack, ARestoredPositionIsHeldInTheArea) {
  // Set directly, because a position saved by a sequence would already lie inside the area.
  screenState.savedCol = 200;
  screenState.savedRow = 600;
  FullAt("\x1b[u");
  EXPECT_EQ(SbCursor(), (Position{80, 24}));
}

TEST_F(ScrollBack, ClearsAndBlanks) {
  // 2000 characters cover all 25 rows, so row 25 shows whether a clear goes past row 24.
  VidPrintAt(std::string(2000, 'o'), 1, 1, 7, 0, 1);
  // The clear homes the cursor and blanks with attribute 3, yet the current colour 0x0C survives
  // it.
  FullAt("\x1b[1;31m\x1b[5;5H\x1b[J");
  EXPECT_EQ(SbCursor(), (Position{1, 1}));
  EXPECT_EQ(screenState.textAttr, 0x0C);
  EXPECT_EQ(screen::Row(24), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(24, 80), 3);
  EXPECT_EQ(screen::Row(25), std::string(80, 'o'));

  // Unlike the full clear, clearing to the end of the line blanks in the current attribute. The
  // cursor stays in column 2, which is why the next "abc" gives "aabc".
  FullAt("abc\x1b[1;2H\x1b[K");
  EXPECT_EQ(Cells(1, 1, 3), "a  ");
  EXPECT_EQ(screen::Attr(1, 80), 0x0C);
  FullAt("abc\x16\x07");
  EXPECT_EQ(Cells(1, 1, 5), "aabc ");
  FullAt("\x08");
  EXPECT_EQ(Cells(1, 1, 5), "aab  ");
  EXPECT_EQ(SbCursor(), (Position{4, 1}));

  // A form feed also resets the current attribute to 3, which ESC[J did not do.
  FullAt("\x0c");
  EXPECT_EQ(screenState.textAttr, 3);
  EXPECT_EQ(SbCursor(), (Position{1, 1}));
  EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  EXPECT_EQ(screen::Row(25), std::string(80, 'o'));
}

TEST_F(ScrollBack, ColoursApplyEvenOnAMonochromeAdapter) {
  screenState.isMono = -1;
  screenState.textAttr = 7;
  // Background 4 becomes blue (1) and foreground 3 becomes brown (6), giving 0x16. Below, the
  // second command adds the blink bit 0x80 to 0x4F, giving 0xCF.
  FullAt("\x1b[44;33m");
  EXPECT_EQ(screenState.textAttr, 0x16);
  FullAt("\x16\x01\x4f\x16\x02");
  EXPECT_EQ(screenState.textAttr, 0xCF);
}

TEST_F(ScrollBack, NeitherDelayNorInsertModeNorTheHardwareCursor) {
  settings.delayLevel = 9;
  delayActive = 1;
  SetCursorTracking(1);
  int16_t cellOffset = screenState.cellOffset;
  timing::Micros start = timing::Now();
  FullAt("ABCDE\r\x16\x09XY");
  EXPECT_EQ(timing::Now(), start);
  // With insert mode obeyed the row would read XYABCDE. The flag is still set to -1, but the
  // characters overwrite.
  EXPECT_EQ(Cells(1, 1, 6), "XYCDE ");
  EXPECT_EQ(interp.insertMode, -1);
  EXPECT_EQ(screenState.cellOffset, cellOffset);
}

TEST_F(ScrollBack, AreaCommands) {
  VidPrintAt(std::string(2000, 'o'), 1, 1, 7, 0, 1);
  // Corners 0,0 and 99,99 are brought into the area. Rows 1 and 24 both end blank although the
  // count is 1, so the rectangle is emptied rather than moved by one row.
  FullAt("\x1b[3;3H" + Bytes({22, 10, 1, 0, 0, 99, 99}));
  EXPECT_EQ(SbCursor(), (Position{3, 3}));
  EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  EXPECT_EQ(screen::Row(24), std::string(80, ' '));
  EXPECT_EQ(screen::Row(25), std::string(80, 'o'));
  // This command reports a full screen on its last parameter byte, the eighth fed here. It neither
  // clears nor moves the cursor, so "y" lands right after "x".
  EXPECT_EQ(FullAt("x" + Bytes({22, 11, 1, 1, 1, 24, 80})), 8u);
  EXPECT_EQ(FullAt("y"), 0u);
  EXPECT_EQ(FullAt(Bytes({22, 12, 0x10, 2, 2})), 5u);
  EXPECT_EQ(FullAt("z"), 0u);
  EXPECT_EQ(Cells(3, 3, 6), "xyz ");
  EXPECT_EQ(screen::Attr(3, 6), 3);

  // Five rows by nine columns from 23,78 is cut to rows 23 and 24 and columns 78 to 80.
  FullAt("\x1b[23;78H" + Bytes({22, 13, 0x1F, '+', 5, 9}));
  EXPECT_EQ(Cells(23, 77, 80), " +++");
  EXPECT_EQ(Cells(24, 78, 80), "+++");
  EXPECT_EQ(screen::Attr(24, 80), 0x1F);
  EXPECT_EQ(screen::Row(25), std::string(80, 'o'));
  FullAt("\x1b[23;77H" + Bytes({22, 14}));
  EXPECT_EQ(Cells(23, 77, 80), "+++ ");
}

TEST_F(ScrollBack, CharacterRepeatStopsAtAFullScreen) {
  FullAt("\x1b[24;1H");
  // Only 80 of the 200 characters fit on row 24. The rest are discarded and the parser returns to
  // its idle state, so the "!" below is plain text.
  EXPECT_EQ(FullAt(Bytes({25, '#', 200})), 3u);
  EXPECT_EQ(screen::Row(24), std::string(80, '#'));
  EXPECT_EQ(SbCursor(), (Position{1, 24}));
  EXPECT_EQ(interp.parseState, 0);
  EXPECT_EQ(FullAt("!"), 0u);
  EXPECT_EQ(Cells(24, 1, 2), "!#");
  EXPECT_EQ(FullAt("\x1b[1;78H" + Bytes({25, '=', 5})), 0u);
  EXPECT_EQ(Cells(1, 78, 80), "===");
  EXPECT_EQ(Cells(2, 1, 3), "== ");
}

TEST_F(ScrollBack, PatternRepeatsAreDropped) {
  // A pattern of length 2, "AB", repeated three times is read to its last byte without drawing, so
  // "C" lands in the first cell.
  EXPECT_EQ(FullAt(Bytes({22, 25, 2, 'A', 'B', 3}) + "C"), 0u);
  EXPECT_EQ(Cells(1, 1, 2), "C ");
  EXPECT_EQ(interp.parseState, 0);
  EXPECT_EQ(interp.avtPattern, "");
}

// The parse state, the attribute and the saved position are the screen interpreter's own, so
// a sequence or a colour carries over between the two; the parameters and the cursor are not.
TEST_F(ScrollBack, SharesTheScreensParseStateAttributeAndSavedPosition) {
  // The trailing ESC leaves a sequence half read, which the "[2C" fed to the other renderer
  // completes.
  RenderString("\x1b[5;7H\x1b[s\x1b[1;32m\x1b");
  EXPECT_EQ(FullAt("[2C"), 0u);
  EXPECT_EQ(SbCursor(), (Position{3, 1}));
  FullAt("X\x1b[u");
  EXPECT_EQ(Cells(1, 3, 4), "X ");
  EXPECT_EQ(screen::Attr(1, 3), 0x0A);
  EXPECT_EQ(SbCursor(), (Position{7, 5}));
  // The screen's own cursor is still where the first string left it; the scroll-back output did
  // not move it.
  EXPECT_EQ(Cursor(), (Position{7, 5}));
}

TEST_F(ScrollBack, UnknownCodesAreText) {
  // The introducer bytes are swallowed and the unknown code itself is printed. In ESC[2L the
  // parameter 2 is consumed too, leaving just the L.
  FullAt("\x16X\x1b[?5h\x1b[2L");
  EXPECT_EQ(Cells(1, 1, 6), "X?5hL ");
}

}  // namespace
}  // namespace core_test
