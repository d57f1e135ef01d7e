// The generator's checker must catch every way a built-in screen can break its format.
#include <gtest/gtest.h>

#include <functional>

#include "tools/artwork/ansi_encoder.h"
#include "tools/artwork/screen_check.h"
#include "tools/artwork/screens.h"
#include "viewer/browser/browser_layout.h"

namespace {

using artwork::Canvas;
using artwork::Problems;
using artwork::ScreenFormat;

// Looks for a part of a message, so a case passes even when its damage sets off further complaints
// besides the expected one.
bool Mentions(const Problems& problems, const std::string& part) {
  for (const std::string& problem : problems)
    if (problem.find(part) != std::string::npos) return true;
  return false;
}

std::string All(const Problems& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

// An encoding error is recorded as a failure but does not stop the test, so the pieces are still
// returned and checked.
std::vector<std::string> Encoded(const Canvas& canvas, const ScreenFormat& format) {
  const artwork::EncodedScreen screen = artwork::EncodeScreen(canvas, format);
  EXPECT_EQ(screen.error, "");
  return screen.pieces;
}

TEST(ScreenChecker, CatchesBrokenPiecesAndSequences) {
  const ScreenFormat& format = artwork::BrowserFormat();
  const std::vector<std::string> good = Encoded(artwork::BrowserScreen(), format);
  // The undamaged screen must pass first; otherwise a complaint in a case below could come from
  // the screen itself and not from the damage.
  ASSERT_EQ(artwork::CheckScreen(good, format), Problems{});
  struct Case {
    const char* what;
    // Most insertions go in at offset 3, just behind the three bytes of ESC [ u that open a piece,
    // so the seam stays whole and the new bytes are what the checker objects to. The cases for the
    // seams cut those three bytes off the front or ESC [ s off the end.
    std::function<void(std::vector<std::string>&)> breakIt;
    const char* expected;
  } cases[] = {
      {"a piece too many", [](auto& p) { p.push_back("\x1b[u"); }, "31 pieces"},
      {"a piece over 130 bytes", [](auto& p) { p[3].insert(3, std::string(20, '\x1b') ); }, "more than 130"},
      {"a seam without its save", [](auto& p) { p[4].resize(p[4].size() - 3); }, "does not end with ESC [ s"},
      {"a seam without its restore", [](auto& p) { p[5].erase(0, 3); }, "does not begin with ESC [ u"},
      {"a save inside a piece", [](auto& p) { p[6].insert(3, "\x1b[s"); }, "away from a seam"},
      {"one byte short", [](auto& p) { p[7].erase(p[7].size() - 4, 1); }, "3712 bytes joined"},
      {"clear to the end of the line", [](auto& p) { p[8].insert(3, "\x1b[K"); }, "ESC [  K not allowed"},
      {"blink", [](auto& p) { p[9].insert(3, "\x1b[5m"); }, "\"5\" not allowed"},
      {"a column other than 1", [](auto& p) { p[10].insert(3, "\x1b[3;5H"); }, "ESC [ 3;5 H not allowed"},
      {"a clear without its 2", [](auto& p) { p[0].replace(0, 4, "\x1b[J"); }, "does not begin with ESC [ 2 J"},
      {"a line feed", [](auto& p) { p[11].insert(3, "\n"); }, "control byte 10"},
      {"the Avatar repeat code", [](auto& p) { p[12].insert(3, "\x19"); }, "control byte 25"},
      {"an unfinished sequence", [](auto& p) { p.back() += "\x1b[1"; }, "unfinished"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new copy, so the damage of one never reaches the next.
    std::vector<std::string> pieces = good;
    c.breakIt(pieces);
    const Problems problems = artwork::CheckScreen(pieces, format);
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ":\n" << All(problems);
  }
}

TEST(ScreenChecker, CatchesWritesThatScrollTheWindow) {
  // The closing screen is drawn into rows 1..24: its last cell there scrolls, as row 25 of the
  // 25-row windows does.
  const ScreenFormat& closing = artwork::ClosingFormat();
  Problems problems;
  // From column 1, a move of 79 lands on column 80, and a character written in the last cell of
  // row 24 scrolls this window. The second run moves 78, writes in column 79 and must raise no
  // such complaint.
  artwork::Simulate("\x1b[2J\x1b[0m\x1b[24;1H\x1b[79C#", closing, problems);
  EXPECT_TRUE(Mentions(problems, "last cell")) << All(problems);
  // Emptied so that a message from the first run cannot be found in the second.
  problems.clear();
  artwork::Simulate("\x1b[2J\x1b[0m\x1b[24;1H\x1b[78C#", closing, problems);
  EXPECT_FALSE(Mentions(problems, "last cell")) << All(problems);
}

TEST(ScreenChecker, CatchesBrowserRegionsBroken) {
  using namespace browser_layout;
  const ScreenFormat& format = artwork::BrowserFormat();
  // The damage is done to the canvas and then encoded, so the byte stream is well formed and only
  // the rules about regions can object. Clearing `set` leaves a cell undrawn, while Put and Text
  // draw a wrong one. The late title, for example, puts a blank where the B, character 66, must
  // stand.
  struct Case {
    const char* what;
    std::function<void(Canvas&)> breakIt;
    const char* expected;
  } cases[] = {
      {"an icon code in the logo", [](Canvas& c) { c.Put(5, 5, 205, 0x07, true); }, "icon code 205"},
      {"a colour outside the logo's", [](Canvas& c) { c.Put(5, 5, 'x', 0x0C, true); }, "logo's colours"},
      {"a bracket in the wrong colour", [](Canvas& c) { c.Put(kButtonRow, 15, kBracketOpen, 0x07, true); },
       "(14, 15) must be character 221 in attribute 8"},
      {"a button icon swapped", [](Canvas& c) { c.Put(kButtonRow, 76, 210, kButtonIconAttr, true); },
       "(14, 76) must be character 209"},
      {"something on the prompt row", [](Canvas& c) { c.Put(kPromptRow, 40, '*', 0x07, true); }, "(15, 40)"},
      {"the title a column late", [](Canvas& c) { c.Text(kTitleRow, kTitleCol, " B r i s e n", kTitleAttr); },
       "(17, 26) must be character 66"},
      {"a label missing", [](Canvas& c) { c.Text(23, kLabelCol, "Grafik", 0x0B); }, "(23, 56) must be character 120"},
      {"a separator missing", [](Canvas& c) { c.At(22, 49).set = false; }, "no panel separator at (22, 49)"},
      {"something in the list", [](Canvas& c) { c.Put(21, 30, 219, 0x08, true); }, "(21, 30) belongs to the program"},
      {"something in a settings field", [](Canvas& c) { c.Put(23, 70, '.', 0x08, true); },
       "(23, 70) belongs to the program"},
      {"the slider end missing", [](Canvas& c) { c.At(kSliderRow, kSliderEndCol).set = false; },
       "(20, 79) must be character 136"},
  };
  for (const Case& c : cases) {
    // Drawn anew for each case, since breakIt changes the canvas in place.
    Canvas canvas = artwork::BrowserScreen();
    c.breakIt(canvas);
    const Problems problems = artwork::CheckScreen(Encoded(canvas, format), format);
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ":\n" << All(problems);
  }
}

TEST(ScreenChecker, CatchesHelpAndClosingRegionsBroken) {
  // Each case carries its own format and drawing function, because the help frame and the closing
  // screen obey different rules and one loop serves both.
  struct Case {
    const char* what;
    const ScreenFormat& format;
    Canvas (*draw)();
    std::function<void(Canvas&)> breakIt;
    const char* expected;
  } cases[] = {
      {"help: a cell above its rows", artwork::HelpFrameFormat(), artwork::HelpFrame,
       [](Canvas& c) { c.Put(13, 1, 219, 0x07, true); }, "draws above row 14"},
      {"help: a gap in the border", artwork::HelpFrameFormat(), artwork::HelpFrame,
       [](Canvas& c) { c.At(20, 80).set = false; }, "border missing at (20, 80)"},
      {"help: text where the counter goes", artwork::HelpFrameFormat(), artwork::HelpFrame,
       [](Canvas& c) { c.Text(15, 35, "x", 0x07); }, "(15, 35)"},
      {"help: a gap in the dotted rule", artwork::HelpFrameFormat(), artwork::HelpFrame,
       [](Canvas& c) { c.Put(16, 40, '.', 0x08, true); }, "(16, 40) must be character 250"},
      {"help: something inside", artwork::HelpFrameFormat(), artwork::HelpFrame,
       [](Canvas& c) { c.Put(20, 40, '#', 0x07, true); }, "(20, 40) belongs to the program"},
      {"closing: a broken rule", artwork::ClosingFormat(), artwork::ClosingScreen,
       [](Canvas& c) { c.Put(9, 12, '-', 0x07, true); }, "rule of row 9 is broken at (9, 12)"},
      {"closing: zeros for the letter O", artwork::ClosingFormat(), artwork::ClosingScreen,
       [](Canvas& c) {
         // Row 4 must read "Version 2.OO" with letters O. Swapping them for zeros looks nearly the
         // same on the screen, so only a check of the character codes can tell.
         for (int col = 1; col <= 80; ++col)
           if (c.At(4, col).ch == 'O') c.At(4, col).ch = '0';
       },
       "Version 2.OO"},
      {"closing: something under the box", artwork::ClosingFormat(), artwork::ClosingScreen,
       [](Canvas& c) { c.Put(12, 1, '>', 0x07, true); }, "(12, 1)"},
  };
  for (const Case& c : cases) {
    Canvas canvas = c.draw();
    c.breakIt(canvas);
    const artwork::EncodedScreen screen = artwork::EncodeScreen(canvas, c.format);
    // Either stage may catch the damage: if the encoder refuses the canvas, its error stands in as
    // the only problem, and there are no pieces worth checking.
    const Problems problems = screen.error.empty() ? artwork::CheckScreen(screen.pieces, c.format) : Problems{screen.error};
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ":\n" << All(problems);
  }
}

TEST(ScreenEncoder, RefusesWhatCannotBeStored) {
  Canvas crowded;
  // Made to encode as badly as possible. row * 80 is even, so the attribute alternates with the
  // column and each cell needs a new colour sequence, while the letters change from cell to cell
  // and leave no runs to shorten. Over 23 rows that is 1840 cells, too many for the closing
  // screen's size.
  for (int row = 1; row <= 23; ++row)
    for (int col = 1; col <= 80; ++col) crowded.Put(row, col, 'A' + (row + col) % 26, (row * 80 + col) % 2 ? 0x1E : 0x4F, true);
  EXPECT_NE(artwork::EncodeScreen(crowded, artwork::ClosingFormat()).error.find("bytes over its size"), std::string::npos);

  Canvas lastCell;
  // Row 25 column 80 is the last cell of the whole screen. Writing it would scroll the picture up,
  // so the encoder has to refuse it instead of leaving it to the checker.
  lastCell.Put(25, 80, '#', 0x07, true);
  EXPECT_NE(artwork::EncodeScreen(lastCell, artwork::OpeningFormat()).error.find("would scroll"), std::string::npos);
}

}  // namespace
