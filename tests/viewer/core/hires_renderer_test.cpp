// The 640x480x16 overview: cell geometry, colours, glyphs, pages and the ANSI differences.
#include <string>

#include "platform/bios/video.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/support/video_calls.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace core_test {
namespace {

// The renderer keeps its state between calls, so a sequence may be split over two feeds.
void Feed(const std::string& text) {
  for (char c : text) RenderByteHires(uint8_t(c));
}

class Hires : public CoreTest {
 protected:
  // The base class builds the fresh machine first, as the graphics mode has to be set on that one.
  // The form feed then homes the cursor and sets the attribute to 3, the state each test starts
  // from.
  void SetUp() override {
    CoreTest::SetUp();
    bios::SetVideoMode(0x12);
    Feed("\f");
  }
};

Position HiresCursor() { return {hires.hiresCol, hires.hiresRow}; }

// The cell's eight pixels, row by row from the top, left pixel then right: 'f' foreground,
// 'b' background, '?' neither.
std::string CellPixels(int x, int y, uint8_t fg, uint8_t bg) {
  std::string pixels;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col) {
      uint8_t p = testing_support::GetPixel(x + col, y + row);
      // The foreground is compared first, so a cell whose two colours are equal would read as all
      // 'f'.
      pixels += p == fg ? 'f' : p == bg ? 'b' : '?';
    }
  return pixels;
}

// Moves to the cell and draws the character in yellow on blue (0x1E).
std::string CellAt(int col, int row, const std::string& character) {
  // The leading 0 drops whatever attribute was left before; 1;33 then gives foreground 14 and 44
  // background 1.
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H\x1b[0;1;33;44m" + character;
}

TEST_F(Hires, CellsLieInPanelsOf110Rows) {
  const struct {
    // A cell is 2 pixels wide and 4 high. In the first panel x is col * 2 and y is row * 4, so row
    // 109 lies at y 436. Row 110 starts the next panel, 164 pixels further right, at y 0; column
    // 40 of row 150 lies at x 80 + 164 and y (150 - 110) * 4 = 160.
    int col, row, x, y;
  } cases[] = {{1, 1, 2, 4}, {80, 109, 160, 436}, {1, 110, 166, 0}, {40, 150, 80 + 164, 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    Feed(CellAt(c.col, c.row, "\xDB"));
    EXPECT_EQ(CellPixels(c.x, c.y, 14, 1), "ffffffff");
    // The pixels just left and right of the cell must stay black, so a block may not spill over.
    EXPECT_EQ(testing_support::GetPixel(c.x - 1, c.y), 0);
    EXPECT_EQ(testing_support::GetPixel(c.x + 2, c.y + 3), 0);
  }
}

TEST_F(Hires, RowsPastThePanelsAreOffScreen) {
  // The feeds lead from row 1 to row 439, and the block drawn in column 80 wraps to row 440. With
  // panels 164 pixels apart that row would start at x 658, past the right edge. Another 200 full
  // rows end at row 640, and the cell at (1, 1) must still be black.
  Feed(std::string(438, '\n'));
  Feed("\x1b[79C\xDB");
  EXPECT_EQ(HiresCursor(), (Position{1, 440}));
  Feed(std::string(80 * 200, '\xDB'));
  EXPECT_EQ(HiresCursor(), (Position{1, 640}));
  EXPECT_EQ(testing_support::GetPixel(2, 4), 0);
}

TEST_F(Hires, AttributesGiveBackgroundAndForeground) {
  // ^V ^A must be drawn as two characters. Read as an Avatar command, it would take the CR below
  // as its attribute and replace the 0x1E set here.
  Feed("\x16\x01");
  hires.hiresAttr = 0x1E;
  Feed("\r\nA");
  EXPECT_EQ(CellPixels(2, 8, 14, 1), "bbbbfbff");
  // The top bit brightens the background instead of blinking: 0x9E is 14 on 9.
  hires.hiresAttr = 0x9E;
  Feed("A");
  EXPECT_EQ(CellPixels(4, 8, 14, 9), "bbbbfbff");
}

TEST_F(Hires, GlyphTable) {
  // Each string lists four rows of two pixels: 220, "bbbbffff", fills the lower half and 221,
  // "fbfbfbfb", the left column. Letters, control codes and others without a shape of their own
  // share "bbbbfbff".
  const struct {
    int character;
    const char* pixels;
  } cases[] = {
      {32, "bbbbbbbb"},  {33, "bbbbfbff"},  {65, "bbbbfbff"},  {175, "bbbbfbff"}, {176, "fbffbbbb"},
      {177, "ffbffbff"}, {178, "fffffbff"}, {179, "fbfbfbfb"}, {186, "fbfbfbfb"}, {183, "bbbbfbfb"},
      {191, "bbbbfbfb"}, {188, "fbfbfbbb"}, {190, "fbfbfbbb"}, {192, "fbfbffbb"}, {202, "fbfbffbb"},
      {194, "bbbbfffb"}, {218, "bbbbfffb"}, {196, "bbbbffbb"}, {205, "bbbbffbb"}, {197, "fbfbfffb"},
      {219, "ffffffff"}, {220, "bbbbffff"}, {221, "fbfbfbfb"}, {222, "bfbfbfbf"}, {223, "ffffbbbb"},
      {206, "bbbbfbff"}, {224, "bbbbfbff"}, {255, "bbbbfbff"}, {0, "bbbbfbff"},  {22, "bbbbfbff"},
      {25, "bbbbfbff"},  {1, "bbbbfbff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.character);
    // Building the string by length keeps character 0, which a C string would lose.
    Feed(CellAt(1, 1, std::string(1, char(c.character))));
    EXPECT_EQ(CellPixels(2, 4, 14, 1), c.pixels);
  }
}

TEST_F(Hires, The440thLineFeedStartsANewPage) {
  Feed("\x1b[1;31mX");
  // Line feeds keep the column, so the cursor stays in column 2 after the X. Pixel (3, 7) is the
  // bottom right one of cell (1, 1) and shows whether the X is still there.
  Feed(std::string(439, '\n'));
  EXPECT_EQ(HiresCursor(), (Position{2, 440}));
  EXPECT_EQ(testing_support::GetPixel(3, 7), 12);
  // Only the line feed that turns the page lies between the two clock readings.
  timing::Micros start = timing::Now();
  Feed("\n");
  EXPECT_EQ(timing::Now() - start, 33 * timing::LinesToMicros(26 * 25));
  EXPECT_EQ(HiresCursor(), (Position{1, 1}));
  EXPECT_EQ(hires.hiresAttr, 3);
  EXPECT_EQ(testing_support::GetPixel(3, 7), 0);
  // The last cell row of a panel ends at y 439, so what lights this pixel is no character cell.
  EXPECT_NE(testing_support::GetPixel(1, 463), 0);
}

TEST_F(Hires, ClearsKeepOrResetTheAttribute) {
  // ESC [ J homes the cursor but keeps bright green, 0x0A, while the form feed further down also
  // returns the attribute to 3.
  Feed("\x1b[1;32mA\x1b[5;5H\x1b[J");
  EXPECT_EQ(HiresCursor(), (Position{1, 1}));
  EXPECT_EQ(hires.hiresAttr, 0x0A);
  EXPECT_EQ(testing_support::GetPixel(3, 7), 0);
  EXPECT_NE(testing_support::GetPixel(1, 463), 0);
  Feed("B\f");
  EXPECT_EQ(hires.hiresAttr, 3);
  EXPECT_EQ(HiresCursor(), (Position{1, 1}));
  EXPECT_EQ(testing_support::GetPixel(3, 7), 0);
}

TEST_F(Hires, TextBytesAndCursorSequences) {
  // Cursor sequences stop at row 150, although line feeds go further. The Avatar cases end in
  // column 4 because their three bytes are drawn as three characters.
  const struct {
    std::string input;
    Position expected;
  } cases[] = {
      {"\x1b[200H", {1, 150}},
      {"\x1b[7;99f", {80, 7}},
      {"\x1b[7;0f", {1, 7}},
      {"\x1b[5;5H\x1b[9A", {5, 1}},
      {"\x1b[149;5H\x1b[9B", {5, 150}},
      {"\x1b[5;5H\x1b[99C", {80, 5}},
      {"\x1b[5;5H\x1b[99D", {1, 5}},
      {"\x1b[5;5H\x1b[K\x1b[6n", {5, 5}},
      {"\x1b[5;5H\x1b[s\x1b[H\x1b[u", {5, 5}},
      {"ab\b\b\b", {1, 1}},
      {"\x1b[1;9H\t", {16, 1}},
      {"\x1b[1;79H\t", {80, 1}},
      {"abc\r", {1, 1}},
      {"\x16\x01\x1f", {4, 1}},
      {"\x19Q\x05", {4, 1}},
      {"\x1b[?7h", {4, 1}},
      {"\x1b[MF T120 CDE \x0e", {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    // The form feed homes the cursor, so that each case counts from (1, 1).
    Feed("\f" + c.input);
    EXPECT_EQ(HiresCursor(), c.expected);
    EXPECT_EQ(hires.parseState, 0);
  }
}

TEST_F(Hires, BackspaceErasesNothingAndRestoresAreHeldOnThePage) {
  Feed("\x1b[1;37m\xDB\b");
  EXPECT_EQ(CellPixels(2, 4, 15, 0), "ffffffff");
  screenState.savedCol = 300;
  screenState.savedRow = 900;
  Feed("\x1b[u");
  EXPECT_EQ(HiresCursor(), (Position{80, 640}));
}

TEST_F(Hires, ColoursFollowTheAdapter) {
  Feed("\x1b[1;34;42m");
  // Bright blue on green is 0x29. With isMono set, 31 and 40 change nothing and only the 5 counts,
  // adding 0x80 to give 0xA9.
  EXPECT_EQ(hires.hiresAttr, 0x29);
  screenState.isMono = -1;
  Feed("\x1b[31;40;5m");
  EXPECT_EQ(hires.hiresAttr, 0xA9);
}

// Only the saved position is the screen interpreter's: its pending ESC and its attribute do
// not reach the overview.
TEST_F(Hires, SharesOnlyTheSavedPositionWithTheScreen) {
  RenderString("\x1b[5;7H\x1b[s\x1b[1;32m\x1b");
  // Without an ESC of its own this is three characters of text, ending in column 4. Had the
  // screen's pending ESC counted, the cursor would have moved two columns to column 3.
  Feed("[2C");
  EXPECT_EQ(HiresCursor(), (Position{4, 1}));
  EXPECT_EQ(hires.hiresAttr, 3);
  EXPECT_EQ(interp.parseState, 1);
  Feed("\x1b[u");
  EXPECT_EQ(HiresCursor(), (Position{7, 5}));
}

TEST_F(Hires, EscapeEndsAPendingAvatarCommandOfTheScreen) {
  RenderString("\x16\x08");
  // The command must really be waiting for its operands here, or the 0 expected below would prove
  // nothing.
  ASSERT_EQ(interp.avtState, 2);
  Feed("\x1b[m");
  EXPECT_EQ(interp.avtState, 0);
}

}  // namespace
}  // namespace core_test
