// The screen interpreter's Avatar side: ^V commands, ^Y character repeats, pattern repeats and
// insert mode.
#include <string>

#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace core_test {
namespace {

using AvatarInterpreter = CoreTest;

std::string V(std::string command) { return "\x16" + command; }
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}
std::string MoveTo(int row, int col) { return V(Bytes({8, row, col})); }
// ^V ^Y: `pattern` drawn `count` times.
std::string PatternRepeat(const std::string& pattern, int count) {
  return V(Bytes({25, int(pattern.size())})) + pattern + char(count);
}

TEST_F(AvatarInterpreter, CommandsMoveTheCursorWithinTheWindow) {
  const struct {
    std::string input;
    Position expected;
  } cases[] = {
      {MoveTo(5, 12), {12, 5}},
      {MoveTo(50, 90), {80, 24}},
      {MoveTo(0, 0), {1, 1}},
      {V("\x03"), {1, 1}},
      {MoveTo(5, 5) + V("\x03"), {5, 4}},
      {MoveTo(24, 5) + V("\x04"), {5, 24}},
      {MoveTo(5, 5) + V("\x04"), {5, 6}},
      {V("\x05"), {1, 1}},
      {MoveTo(5, 5) + V("\x05"), {4, 5}},
      {MoveTo(5, 80) + V("\x06"), {80, 5}},
      {MoveTo(5, 5) + V("\x06"), {6, 5}},
      // Positions are absolute, not relative to the window.
      {V("\x08\x0A\x0A"), {10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    Fresh();
    RenderString(c.input);
    EXPECT_EQ(Cursor(), c.expected);
    EXPECT_EQ(interp.parseState, 0);
    EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  }
  Fresh();
  SetWindow(-1, 11, 6, 60, 20);
  RenderString(MoveTo(8, 30));
  EXPECT_EQ(Cursor(), (Position{30, 8}));
  RenderString(MoveTo(2, 2));
  EXPECT_EQ(Cursor(), (Position{11, 6}));
}

TEST_F(AvatarInterpreter, AttributeCommands) {
  RenderString(V("\x01\x1F"));
  EXPECT_EQ(screenState.textAttr, 0x1F);
  RenderString(V("\x02"));
  EXPECT_EQ(screenState.textAttr, 0x9F);
  // Operands are raw bytes, ESC and control codes included.
  RenderString(V("\x01\x1B") + "A");
  EXPECT_EQ(screenState.textAttr, 0x1B);
  RenderString(V("\x01\x0C"));
  EXPECT_EQ(screenState.textAttr, 0x0C);
  EXPECT_EQ(screen::Char(1, 1), 'A');
  EXPECT_EQ(screen::Attr(1, 1), 0x1B);
}

TEST_F(AvatarInterpreter, CodesOutsideTheTableCostOnlyTheCommandByte) {
  RenderString(V("X") + V("\x10") + V("\x1b[1m") + "Y" + V("\r") + Bytes({1, 2, 3, 4}));
  EXPECT_EQ(Cells(1, 1, 3), "X\x10Y");
  EXPECT_EQ(screen::Attr(1, 3), 15);
  // ^V then 13 is the initialise-area command, not a carriage return: it took four operands.
  EXPECT_EQ(Cursor(), (Position{4, 1}));
  EXPECT_EQ(screen::Char(1, 4), 2);
  EXPECT_EQ(screen::Attr(1, 4), 1);
}

TEST_F(AvatarInterpreter, LineEditingCommands) {
  RenderString("ABCDE" + MoveTo(1, 1) + V("\x0E"));
  EXPECT_EQ(Cells(1, 1, 6), "BCDE  ");
  EXPECT_EQ(Cursor(), (Position{1, 1}));
  RenderString(MoveTo(2, 1) + std::string(80, 'x') + MoveTo(2, 1) + V("\x01\x2F") + V("\x0E"));
  EXPECT_EQ(screen::Row(2), std::string(79, 'x') + " ");
  EXPECT_EQ(screen::Attr(2, 80), 0x2F);
  EXPECT_EQ(screen::Attr(2, 79), 7);
  RenderString(MoveTo(2, 30) + V("\x07"));
  EXPECT_EQ(screen::Row(2), std::string(29, 'x') + std::string(51, ' '));
  EXPECT_EQ(screen::Attr(2, 30), 0x2F);
  EXPECT_EQ(Cursor(), (Position{30, 2}));
}

TEST_F(AvatarInterpreter, InsertModePushesTheLineRight) {
  RenderString("ABCDE\r" + V("\x09") + "XY");
  EXPECT_EQ(Cells(1, 1, 8), "XYABCDE ");
  RenderString(PatternRepeat("Z", 1));
  EXPECT_EQ(Cells(1, 1, 9), "XYZABCDE ");
  RenderString(V("\x03") + "Q");
  EXPECT_EQ(Cells(1, 1, 9), "XYZQBCDE ");
  RenderString(MoveTo(3, 78) + "ab" + MoveTo(3, 78) + V("\x09") + "!");
  EXPECT_EQ(Cells(3, 78, 80), "!ab");
  EXPECT_EQ(screen::Row(4), std::string(80, ' '));
}

TEST_F(AvatarInterpreter, CharacterRepeatWrapsAndScrolls) {
  RenderString("\x1b[1;78H\x19" "A\x05");
  EXPECT_EQ(Cells(1, 78, 80), "AAA");
  EXPECT_EQ(Cells(2, 1, 3), "AA ");
  EXPECT_EQ(Cursor(), (Position{3, 2}));
  RenderString("\x1b[24;1Htop\x1b[24;1H\x19*" + Bytes({90}));
  EXPECT_EQ(screen::Row(23), std::string(80, '*'));
  EXPECT_EQ(screen::Row(24), std::string(10, '*') + std::string(70, ' '));
  EXPECT_EQ(Cursor(), (Position{11, 24}));
  RenderString(Bytes({25, 'Q', 0}));
  EXPECT_EQ(Cursor(), (Position{11, 24}));
  EXPECT_EQ(interp.parseState, 0);
}

TEST_F(AvatarInterpreter, AreaCommands) {
  for (int row = 1; row <= 25; ++row) VidPrintAt(std::string(80, char('a' + row - 1)), int16_t(row), 1, 7, 0, 1);
  RenderString(MoveTo(5, 5) + V(Bytes({12, 0x10, 2, 3})));
  EXPECT_EQ(Cursor(), (Position{5, 5}));
  EXPECT_EQ(screenState.textAttr, 7);
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(Cells(row, 4, 9), std::string(1, char('a' + row - 1)) + "    " + char('a' + row - 1));
    EXPECT_EQ(screen::Attr(row, 5), 0x10);
    EXPECT_EQ(screen::Attr(row, 8), 0x10);
  }
  EXPECT_EQ(Cells(8, 5, 5), "h");

  RenderString(MoveTo(10, 10) + V(Bytes({13, 0x4E, '#', 0, 0})));
  EXPECT_EQ(Cells(10, 9, 11), "j#j");
  EXPECT_EQ(screen::Attr(10, 10), 0x4E);
  EXPECT_EQ(Cells(11, 10, 10), "k");
  RenderString(MoveTo(23, 78) + V(Bytes({13, 0x1F, '+', 5, 9})));
  EXPECT_EQ(Cells(23, 77, 80), "w+++");
  EXPECT_EQ(Cells(24, 77, 80), "x+++");
  EXPECT_EQ(Cells(25, 78, 80), "yyy");
  EXPECT_EQ(Cursor(), (Position{78, 23}));
}

TEST_F(AvatarInterpreter, ScrollAreaCommandsStayInTheWindow) {
  for (int row = 1; row <= 25; ++row) VidPrintAt(std::string(80, char('a' + row - 1)), int16_t(row), 1, 7, 0, 1);
  screenState.textAttr = 0x30;
  RenderString(MoveTo(9, 9) + V(Bytes({10, 1, 1, 1, 24, 80})));
  EXPECT_EQ(screen::Char(1, 1), 'b');
  EXPECT_EQ(screen::Char(23, 80), 'x');
  EXPECT_EQ(screen::Row(24), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(24, 1), 0x30);
  EXPECT_EQ(screen::Char(25, 1), 'y');
  EXPECT_EQ(Cursor(), (Position{9, 9}));
  RenderString(V(Bytes({11, 2, 0, 0, 99, 99})));
  EXPECT_EQ(screen::Char(3, 1), 'b');
  EXPECT_EQ(screen::Char(1, 1), ' ');
  EXPECT_EQ(screen::Char(25, 1), 'y');
  RenderString(V(Bytes({10, 0, 3, 3, 4, 4})));
  EXPECT_EQ(Cells(3, 2, 5), "b  b");
  EXPECT_EQ(Cells(4, 3, 4), "  ");
}

TEST_F(AvatarInterpreter, PatternRepeats) {
  const struct {
    std::string input;
    std::string row;
  } cases[] = {
      {PatternRepeat("AB", 3), "ABABAB"},
      {PatternRepeat("AB", 0), ""},
      {PatternRepeat("x" + PatternRepeat("y", 3) + "z", 2), "xyyyzxyyyz"},
      {PatternRepeat("<" + PatternRepeat("(" + PatternRepeat(".", 2) + ")", 2) + ">", 2), "<(..)(..)><(..)(..)>"},
      {PatternRepeat(PatternRepeat("q", 0) + "r", 2), "rr"},
      // The pattern may hold codes of both kinds; a sequence may run on into the next repetition.
      {PatternRepeat("\x19-\x02" + V("\x01\x1F") + "|", 2), "--|--|"},
      {PatternRepeat("x\x1b[", 2) + "1mB", "xxB"},
      // A length of 0 is an empty pattern; its count follows.
      {V("\x19") + Bytes({0, 5}) + "C", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    Fresh();
    RenderString(c.input);
    EXPECT_EQ(screen::Row(1), c.row + std::string(80 - c.row.size(), ' '));
    EXPECT_EQ(interp.parseState, 0);
    EXPECT_EQ(Cursor(), (Position{int(c.row.size()) + 1, 1}));
  }
  EXPECT_EQ(interp.avtPattern, "");
}

TEST_F(AvatarInterpreter, InsertModeSurvivesAPatternRepeat) {
  RenderString("tail\r" + V("\x09") + PatternRepeat("ab", 2));
  EXPECT_EQ(Cells(1, 1, 9), "ababtail ");
}

TEST_F(AvatarInterpreter, AnIncompleteNestedRepeatIsInterpretedByteByByte) {
  // The inner length byte promises five body bytes where the pattern has one: its framing is
  // read as it comes, and the bytes after the expansion complete the repeat it forms.
  RenderString(PatternRepeat("A" + V("\x19\x05") + "B", 1));
  EXPECT_EQ(Cells(1, 1, 2), "A ");
  EXPECT_EQ(interp.avtState, 5);
  EXPECT_EQ(interp.avtOperands, "B");
  RenderString("CDEF" + Bytes({2}) + "!");
  EXPECT_EQ(Cells(1, 1, 13), "ABCDEFBCDEF! ");
}

TEST_F(AvatarInterpreter, ARepeatCompletedByAnExpansionIsExpandedInItsPlace) {
  // ^V ^Y 04 [^V ^Y 01 41] 02: the first pass leaves the repeat of A awaiting its count, the
  // second pass gives it (^V, 22), then repeats the smiley (01) 41h times; 03 51 follow as text.
  RenderString(Bytes({0x16, 0x19, 0x04, 0x16, 0x19, 0x01, 0x41, 0x02, 0x03, 0x51}));
  EXPECT_EQ(screen::Row(1), std::string(22, 'A') + std::string(58, '\x01'));
  EXPECT_EQ(screen::Row(2), std::string(7, '\x01') + "\x03Q" + std::string(71, ' '));
  EXPECT_EQ(interp.parseState, 0);
}

TEST_F(AvatarInterpreter, ARepeatThatRestartsItselfEndsWithTheBudget) {
  // Each expansion of B A ^V ^Y 05 completes a repeat of the same pattern two passes later.
  SetWindow(-1, 1, 1, 80, 1);
  RenderString(PatternRepeat("A" + V("\x19\x05") + "B", 3));
  EXPECT_EQ(ExpansionStepsLeft(), 0);
}

TEST_F(AvatarInterpreter, HugeRepeatsAreInterpretedOnTheFly) {
  SetWindow(-1, 1, 1, 80, 1);
  RenderString(PatternRepeat(PatternRepeat(PatternRepeat(".", 255), 255), 15));
  // 255 x 255 x 15 dots, within the budget: the last line holds what is left over lines of 80.
  int lastLine = 255 * 255 * 15 % 80;
  EXPECT_EQ(Cursor(), (Position{lastLine + 1, 1}));
  EXPECT_EQ(Cells(1, 1, lastLine + 1), std::string(size_t(lastLine), '.') + " ");
}

TEST_F(AvatarInterpreter, DeeplyNestedRepeatsEndInGoodTime) {
  SetWindow(-1, 1, 1, 80, 1);
  std::string pattern = ".";
  for (int depth = 0; depth < 5; ++depth) pattern = PatternRepeat(pattern, 255);
  RenderString(PatternRepeat(pattern, 255) + "X");
  EXPECT_EQ(interp.parseState, 0);
  EXPECT_EQ(ExpansionStepsLeft(), 0);
  int drawn = screenState.cursorCol - 1;
  EXPECT_EQ(Cells(1, 1, drawn), std::string(size_t(drawn - 1), '.') + "X");
  // The budget is the file's: its later repeats draw nothing; the next file starts afresh.
  RenderString("\r" + PatternRepeat("ab", 2) + "|");
  EXPECT_EQ(Cells(1, 1, 2), "|.");
  RefillExpansionBudget();
  RenderString("\r" + PatternRepeat("ab", 2) + "|");
  EXPECT_EQ(Cells(1, 1, 6), "abab|.");
}

}  // namespace
}  // namespace core_test
