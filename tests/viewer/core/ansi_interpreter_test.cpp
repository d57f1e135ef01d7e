// The screen interpreter's ANSI side: text bytes, ESC [ sequences, colours, music, and the state
// that carries from one call to the next.
#include <string>

#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace core_test {
namespace {

using AnsiInterpreter = CoreTest;

// Positions are written column first, the reverse of the sequences: ESC [ 10;20 f is expected at
// {20, 10}. A case without row1 demands that row 1 stay blank.
struct MoveCase {
  const char* input;
  Position expected;
  const char* row1 = "";  // what row 1 shows then
};

// An empty parameter takes no slot: ESC [ ;5 H means row 5, and ESC [ 1;;5 H means row 1, column
// 5. A count of 0 moves one cell, as a missing one does. Tabs go to columns 8 and 16 and stop at
// 80; the lowest row reached is 24, not 25.
TEST_F(AnsiInterpreter, TextBytesAndCursorSequencesMoveTheCursorInsideTheWindow) {
  const MoveCase cases[] = {
      {"AB", {3, 1}, "AB"},
      {"\x1b[1;5H\b", {4, 1}},
      {"\b", {1, 1}},
      {"\t", {8, 1}},
      {"\x1b[1;8H\t", {16, 1}},
      {"\x1b[1;79H\t", {80, 1}},
      {"\x1b[1;80H\t", {80, 1}},
      {"AB\n", {3, 2}, "AB"},
      {"AB\r", {1, 1}, "AB"},
      {"\x1b[24;5H\n", {5, 24}},
      {"\x1b[9;9H\f", {1, 1}},
      {"\x1b[9;9H\x1b[H", {1, 1}},
      {"\x1b[9;9H\x1b[0H", {1, 1}},
      {"\x1b[9;9H\x1b[1;1H", {1, 1}},
      {"\x1b[5H", {1, 5}},
      {"\x1b[;5H", {1, 5}},
      {"\x1b[1;;5H", {5, 1}},
      {"\x1b[10;20f", {20, 10}},
      {"\x1b[99;99H", {80, 24}},
      {"\x1b[99B", {1, 24}},
      {"\x1b[1;40H\x1b[99D", {1, 1}},
      {"\x1b[5;5H\x1b[0A", {5, 4}},
      {"\x1b[5;5H\x1b[2A", {5, 3}},
      {"\x1b[5;5H\x1b[9A", {5, 1}},
      {"\x1b[5;5H\x1b[B", {5, 6}},
      {"\x1b[5;5H\x1b[3C", {8, 5}},
      {"\x1b[5;5H\x1b[D", {4, 5}},
      {"\x1b[1234C", {80, 1}},
      {"\x1b[7;9H\x1b[s\x1b[H\x1b[u", {9, 7}},
      {"\x1b[7;9H\x1b[6n", {9, 7}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.input);
    Fresh();
    RenderString(c.input);
    EXPECT_EQ(Cursor(), c.expected);
    std::string row1 = c.row1;
    // The whole row is compared, so a control byte or a piece of a sequence drawn by mistake fails
    // the case even if the cursor ends in the right place.
    EXPECT_EQ(screen::Row(1), row1 + std::string(80 - row1.size(), ' '));
  }
}

// Nine bytes are left out because they act instead of being drawn; byte 0 stays in. The other 247
// fill three rows and seven cells, so the cursor ends at column 8 of row 4.
TEST_F(AnsiInterpreter, EveryOtherByteIsDrawnWithTheCurrentAttribute) {
  std::string printable;
  for (int b = 0; b < 256; ++b)
    if (std::string("\x07\x08\x09\x0a\x0c\x0d\x16\x19\x1b", 9).find(char(b)) == std::string::npos)
      printable += char(b);
  screenState.textAttr = 0x1E;
  RenderString(printable);
  for (size_t i = 0; i < printable.size(); ++i) {
    int row = int(i / 80) + 1, col = int(i % 80) + 1;
    ASSERT_EQ(screen::Char(row, col), uint8_t(printable[i])) << "byte " << int(uint8_t(printable[i]));
    ASSERT_EQ(screen::Attr(row, col), 0x1E);
  }
  EXPECT_EQ(Cursor(), (Position{int(printable.size() % 80) + 1, int(printable.size() / 80) + 1}));
}

// After ABC the cursor is in column 4. The first backspace blanks column 3 in attribute 7, the
// second blanks column 2 in the 20h set between them, which shows that the blank takes the
// attribute current at that moment.
TEST_F(AnsiInterpreter, BackspaceBlanksTheCellItMovesTo) {
  RenderString("ABC\b");
  screenState.textAttr = 0x20;
  RenderString("\b");
  EXPECT_EQ(Cells(1, 1, 3), "A  ");
  EXPECT_EQ(screen::Attr(1, 2), 0x20);
  EXPECT_EQ(screen::Attr(1, 3), 7);
}

// The colours set beforehand differ from 3, so the form feed itself must have changed the current
// attribute. Checking the first and last cells of the 80 x 24 window shows that the fill reaches
// both corners.
TEST_F(AnsiInterpreter, FormFeedClearsTheWindowInAttributeThree) {
  RenderString("\x1b[1;44mXYZ\r\n\x1b[25;1H");
  SetWindow(-1, 1, 1, 80, 24);
  RenderString("Q\f");
  EXPECT_EQ(screenState.textAttr, 3);
  EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(1, 1), 3);
  EXPECT_EQ(screen::Attr(24, 80), 3);
}

// The eightieth character already puts the cursor on row 2, so the CR LF after it goes on to row 3
// and leaves row 2 blank.
TEST_F(AnsiInterpreter, TheWrapIsImmediate) {
  RenderString(std::string(80, 'x') + "\r\nY");
  EXPECT_EQ(screen::Row(1), std::string(80, 'x'));
  EXPECT_EQ(screen::Row(2), std::string(80, ' '));
  EXPECT_EQ(screen::Char(3, 1), 'Y');
}

// The "!" goes into the last cell of the window, and the wrap after it scrolls at once: "bottom"
// and the "!" are found on row 23, and the new row 24 is blank in the current attribute, 47h.
TEST_F(AnsiInterpreter, OutputPastTheBottomScrollsTheWindowOnly) {
  RenderString("top\x1b[24;1Hbottom\x1b[24;80H");
  screenState.textAttr = 0x47;
  RenderString("!");
  EXPECT_EQ(Cursor(), (Position{1, 24}));
  EXPECT_EQ(Cells(23, 1, 6), "bottom");
  EXPECT_EQ(screen::Char(23, 80), '!');
  EXPECT_EQ(screen::Row(24), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(24, 1), 0x47);
  EXPECT_NE(Cells(1, 1, 3), "top");
  RenderString("\x1b[25;1H\n");
  EXPECT_EQ(Cursor(), (Position{1, 24}));
}

// There is no Fresh between these cases, as it might undo the window; each starts where the one
// before left the cursor, so their order matters. ESC [ 99 A expects column 50 because the case
// before it ended there. Row 3, column 4 of a window starting at column 10, row 5 is screen column
// 13, row 7.
TEST_F(AnsiInterpreter, PositionsAreRelativeToAWindow) {
  SetWindow(-1, 10, 5, 50, 15);
  const MoveCase cases[] = {
      {"\x1b[3;4H", {13, 7}},
      {"\x1b[H", {10, 5}},
      {"\x1b[99;99H", {50, 15}},
      {"\x1b[99A", {50, 5}},
      {"\x1b[99D", {10, 5}},
      {"\x1b[4;1H\x08", {10, 8}},
      {"\x1b[4;41H\x1b[C\t", {50, 8}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.input);
    RenderString(c.input);
    EXPECT_EQ(Cursor(), c.expected);
  }
}

// The limit here is the page, not the window: 300 and 900 become column 80, row 25, below the
// window. The next character is back on row 24. Comparing the memory outside video before and
// after proves that neither wild position led to a write elsewhere.
TEST_F(AnsiInterpreter, ARestoredPositionOutsideThePageIsHeldInside) {
  std::string before = MemoryOutsideVideo();
  screenState.savedCol = 300;
  screenState.savedRow = 900;
  RenderString("\x1b[uAB");
  EXPECT_EQ(screen::Char(25, 80), 'A');
  EXPECT_EQ(screen::Char(24, 1), 'B');
  screenState.savedCol = -5;
  screenState.savedRow = 0;
  RenderString("\x1b[uC");
  EXPECT_EQ(screen::Char(1, 1), 'C');
  EXPECT_EQ(MemoryOutsideVideo(), before);
}

// Column 60, row 20 is outside the 40 x 10 window but on the page, so it is used as it stands,
// unlike a position given with ESC [ H.
TEST_F(AnsiInterpreter, ARestoredPositionInsideThePageIsNotClamped) {
  SetWindow(-1, 1, 1, 40, 10);
  screenState.savedCol = 60;
  screenState.savedRow = 20;
  RenderString("\x1b[uZ");
  EXPECT_EQ(screen::Char(20, 60), 'Z');
}

// 199 is still accepted; the digit that would make it 1999 cancels the sequence and is itself
// drawn, followed by the C. A number of four digits can still pass, as 1234 does in the cursor
// table above.
TEST_F(AnsiInterpreter, DigitsPastTheLimitCancelTheSequence) {
  RenderString("\x1b[1999C");
  EXPECT_EQ(Cells(1, 1, 3), "9C ");
  EXPECT_EQ(Cursor(), (Position{3, 1}));
  EXPECT_EQ(interp.parseState, 0);
}

// An unknown final is drawn while the parameters before it are lost, so ESC [ 2 L shows just L; a
// "?" or "=" cancels at once, and what follows is plain text. Music disappears up to 0Eh or an
// escape. In the case ending in CR LF the cursor is expected on row 1, so that line feed must not
// act.
TEST_F(AnsiInterpreter, UnknownFinalsCancelAndAreDrawnAndMusicIsSwallowed) {
  const struct {
    const char* input;
    const char* row;
  } cases[] = {
      {"\x1b[?7h", "?7h"},
      {"\x1b[2L", "L"},
      {"\x1b[=5P", "=5P"},
      {"\x1b" "A", "A"},
      {"\x1b\x1b[1mB", "B"},
      {"\x1b[MFT120L4CDE\x0eX", "X"},
      {"\x1b[MF T120 L4 C D E and more\r\n", ""},
      {"\x1b[MFCDE\x1b[1mZ", "Z"},
      {"\x1b[2MX", "X"},
      {"\x1b[M\x1b[1mY", "Y"},
      {"\x1b[1;2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Fresh();
    RenderString(c.input);
    std::string expected = c.row;
    // One cell more than the expected text is read, to catch anything drawn after it.
    EXPECT_EQ(Cells(1, 1, int(expected.size()) + 1), expected + " ");
    EXPECT_EQ(Cursor(), (Position{int(expected.size()) + 1, 1}));
  }
  // This sees the last case alone, whose ESC [ 1;2 still waits for its final. A case added after
  // it would change the state found here.
  EXPECT_EQ(interp.parseState, 2);
}

// The CR inside the second sequence takes the cursor from column 5 to column 1 of row 3, the line
// feed inside the third takes it down to row 4, and the X lands there. The digits before them have
// no effect.
TEST_F(AnsiInterpreter, ControlBytesCancelASequenceAndAct) {
  RenderString("\x1b[3;5H\x1b[12\r\x1b[7\nX");
  EXPECT_EQ(screen::Char(4, 1), 'X');
  RenderString("\x1b[5\f");
  EXPECT_EQ(screenState.textAttr, 3);
  EXPECT_EQ(Cursor(), (Position{1, 1}));
  EXPECT_EQ(screen::Char(4, 1), ' ');
}

TEST_F(AnsiInterpreter, ClearSequencesIgnoreTheirParameters) {
  for (const char* clear : {"\x1b[2J", "\x1b[J", "\x1b[1J"}) {
    SCOPED_TRACE(clear);
    Fresh();
    RenderString(std::string("abc\x1b[10;10Hdef") + clear);
    EXPECT_EQ(Cursor(), (Position{1, 1}));
    EXPECT_EQ(screen::Char(1, 1), ' ');
    EXPECT_EQ(screen::Char(10, 10), ' ');
  }
  // Whatever the parameter, the row is cleared from the cursor to its end: 39 letters stay and 41
  // cells go blank. Their attribute is 17h, the blue background of 44 over the default 7.
  for (const char* clear : {"\x1b[K", "\x1b[1K", "\x1b[2K"}) {
    SCOPED_TRACE(clear);
    Fresh();
    RenderString(std::string(80, 'a') + std::string(80, 'b') + "\x1b[1;40H\x1b[44m" + clear);
    EXPECT_EQ(Cursor(), (Position{40, 1}));
    EXPECT_EQ(screen::Row(1), std::string(39, 'a') + std::string(41, ' '));
    EXPECT_EQ(screen::Attr(1, 80), 0x17);
    EXPECT_EQ(screen::Row(2), std::string(80, 'b'));
  }
}

// Sequence colours count red as 1 and blue as 4, attributes the other way round, so 31 gives 4 and
// 34 gives 1. Reverse swaps the two three-bit colours and leaves the bright and blink bits alone:
// 1Eh is background 1, foreground 6 and bright, and becomes 69h. Values act from left to right, so
// 1;0 ends at 7.
TEST_F(AnsiInterpreter, GraphicRendition) {
  const struct {
    int16_t before;
    const char* sequence;
    int16_t after;
  } cases[] = {
      {0x1E, "\x1b[m", 7},
      {0x1E, "\x1b[;m", 7},
      {0x1E, "\x1b[0m", 7},
      {7, "\x1b[1m", 15},
      {7, "\x1b[5m", 0x87},
      {0x1E, "\x1b[7m", 0x69},
      {0x9C, "\x1b[7m", 0xC9},
      {7, "\x1b[0;1;31m", 12},
      {0x70, "\x1b[31m", 0x74},
      {0x70, "\x1b[34m", 0x71},
      {0x70, "\x1b[33m", 0x76},
      {0x70, "\x1b[36m", 0x73},
      {0x8F, "\x1b[41m", 0xCF},
      {0x0F, "\x1b[44;32m", 0x1A},
      {0x1E, "\x1b[2;3;4;6;8;9;29;38;39;48;99m", 0x1E},
      {0x1E, "\x1b[1;0m", 7},
      // Past the tenth, values are dropped; the final acts on the ten stored.
      {7, "\x1b[0;0;0;0;0;0;0;0;0;1;44;20;31m", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    Fresh();
    screenState.textAttr = c.before;
    RenderString(c.sequence);
    EXPECT_EQ(screenState.textAttr, c.after);
    EXPECT_EQ(Cursor(), (Position{1, 1}));
  }
}

// Bold and blink still act: 7 with 08h and 80h added is 8Fh. The cell is read directly at B0000h,
// which is why the video segment is asserted first.
TEST_F(AnsiInterpreter, ColoursAreIgnoredOnAMonochromeAdapter) {
  pc::Config config = testing_support::VirtualConfig();
  config.monochromeCard = true;
  Reset(config);
  InitVideo();
  ASSERT_TRUE(screenState.isMono);
  ASSERT_EQ(uint16_t(screenState.videoSeg), 0xB000);
  RenderString("\x1b[34m\x1b[41m");
  EXPECT_EQ(screenState.textAttr, 7);
  RenderString("\x1b[1;5mM");
  EXPECT_EQ(screenState.textAttr, 0x8F);
  EXPECT_EQ(*mem::Ram(0xB0000), 'M');
  EXPECT_EQ(*mem::Ram(0xB0001), 0x8F);
}

// The one escape byte does both jobs. If it were used up in ending the music, "[0;1;34m" would be
// drawn as text and the attribute would not reach 9, bright (8) plus blue (1).
TEST_F(AnsiInterpreter, AnEscapeEndsMusicAndStartsASequence) {
  RenderString("\x1b[MFT120");
  EXPECT_EQ(interp.musicState, 2);
  RenderString("\x1b[0;1;34mB");
  EXPECT_EQ(interp.musicState, 0);
  EXPECT_EQ(screenState.textAttr, 9);
}

// The cuts fall after the escape, after the bracket and inside the number 34, so a half-read
// number must survive between calls as well. RenderByte shares the same state, and music stays
// open over two calls until 0Eh.
TEST_F(AnsiInterpreter, StateCarriesFromOneCallToTheNext) {
  RenderString("\x1b");
  RenderString("[");
  RenderString("1;3");
  RenderString("4m");
  EXPECT_EQ(screenState.textAttr, 0x09);
  for (char c : std::string("\x1b[3;7HQ")) RenderByte(uint8_t(c));
  EXPECT_EQ(screen::Char(3, 7), 'Q');
  RenderString("\x1b[MF");
  RenderString("CDE");
  RenderString("\x0e!");
  EXPECT_EQ(screen::Char(3, 8), '!');
}

TEST_F(AnsiInterpreter, CursorReport) {
  RenderString("\x1b[5;12H");
  EXPECT_EQ(ReportCursor(), "\x1b[05;12R");
  RenderString("\x1b[24;80H");
  EXPECT_EQ(ReportCursor(), "\x1b[24;80R");
}

TEST_F(AnsiInterpreter, BellSoundsAndDrawsNothing) {
  RenderString("\a");
  ASSERT_EQ(sound::TonesPlayed().size(), 1u);
  EXPECT_EQ(sound::TonesPlayed()[0].hz, 3140);
  EXPECT_NEAR(double(sound::TonesPlayed()[0].duration), 68657, 100);
  EXPECT_EQ(Cursor(), (Position{1, 1}));
}

// Two characters are drawn, hence twice the wait; the sequences and the CR LF must add nothing.
// Level 1 means no wait even when active, and an inactive delay ignores its level. From level 2
// on, a character takes 25 lines per level.
TEST_F(AnsiInterpreter, OutputDelayPacesPrintableBytesOnly) {
  const struct {
    int16_t level, active;
    timing::Micros perCharacter;
  } cases[] = {
      {1, 1, 0},
      {2, 1, timing::LinesToMicros(2 * 25)},
      {17, 1, timing::LinesToMicros(17 * 25)},
      {9, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Fresh();
    settings.delayLevel = c.level;
    delayActive = c.active;
    timing::Micros start = timing::Now();
    RenderString("\x1b[1mAB\r\n\x1b[5;5H");
    EXPECT_NEAR(double(timing::Now() - start), 2.0 * double(c.perCharacter), 2);
  }
}

TEST_F(AnsiInterpreter, TrackedCursorFollowsEveryCharacter) {
  // The register number has to be written to 3D4h before its value can be read at 3D5h.
  auto crtc = [](uint8_t reg) {
    io::Out(0x3D4, reg);
    return io::In(0x3D5);
  };
  SetCursorTracking(1);
  RenderString("\x1b[4;1H");
  RenderString("ABC");
  // Row 4, column 4 counted from zero: 3 * 80 + 3 = 243, so register 14 holds 0 and register 15
  // holds F3h. With tracking off, later output must leave that value as it is.
  int index = 3 * 80 + 3;
  EXPECT_EQ(crtc(14), index >> 8);
  EXPECT_EQ(crtc(15), index & 0xFF);
  SetCursorTracking(0);
  RenderString("DE\x1b[H");
  EXPECT_EQ(crtc(15), index & 0xFF);
}

}  // namespace
}  // namespace core_test
