// The output delay's status lines, the graphics bar and its end prompt, called directly on a fresh
// machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/runtime/console.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/video_calls.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/status_lines.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace {

// One group lasts 25 periods of a 31468.75 per second rate, about 794 microseconds. The slide
// tests expect 26 groups a step, about 20.7 ms, so their 5 ms tolerance still catches one step too
// many or too few.
constexpr double kGroupMicros = 25 * 1'000'000.0 / 31468.75;

class StatusLinesTest : public testing_support::MachineTest {
 protected:
  // The base set-up has to run first, since InitVideo works on the machine it prepares. The
  // globals are then set again for each test because the status lines read them directly.
  void SetUp() override {
    MachineTest::SetUp();
    InitVideo();
    settings.delayLevel = 1;
    currentFileName = "PIECE.ANS";
    endPromptMode = 0;
  }
  // The lookup result is dereferenced unchecked, so the name must be one KeyByName knows.
  static void Press(const std::string& name) { bios::PushKey(*bios::KeyByName(name)); }
  // The pixels of text row 30 (y 464..479) in mode 12h.
  static std::vector<uint8_t> TextRow30() {
    // Pixels are stored line by line, so (x, y) sits at index (y - 464) * 640 + x. Tests that
    // patch the result rely on this.
    std::vector<uint8_t> pixels;
    for (int y = 464; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(testing_support::GetPixel(x, y));
    return pixels;
  }
  // Row 30 as the BIOS draws `text` in colour 15 on a cleared 640x480 screen.
  static std::vector<uint8_t> ReferenceRow30(const std::string& text) {
    // This wipes the whole screen, so take the reference before drawing the bar under test.
    vga::FillScreen(0);
    runtime::Locate(30, 1);
    runtime::Color(15, 0);
    runtime::Print(text);
    return TextRow30();
  }
};

TEST_F(StatusLinesTest, StatusLineShowsEachDelayPercentageInExactly80Cells) {
  // The percentage is (level - 1) * 100 / 16 rounded down: level 4 gives 18.75, shown as 18, and
  // level 17 gives 100. Entry 0 only makes the index equal the level.
  const int percent[18] = {0, 0, 6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93, 100};
  for (int16_t level = 1; level <= 17; ++level) {
    settings.delayLevel = level;
    TextStatusLine(25);
    std::string expected = " B r i s e n  V i e w  2.O \xB3 PIECE.ANS \xB3 Delay: " + std::to_string(percent[level]) +
                           "% \xB3 +/- Change Delay";
    expected.resize(80, ' ');
    EXPECT_EQ(screen::Row(25), expected) << "level " << level;
  }
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(screen::Attr(25, col), 0x1B);
}

TEST_F(StatusLinesTest, StatusLineIsPaddedOrCutTo80Cells) {
  settings.delayLevel = 17;
  currentFileName = "ABCDEFGH.ANS";
  TextStatusLine(25);
  // At 100% with this name the text is 74 cells long, so six spaces of padding complete the row.
  EXPECT_EQ(screen::Row(25), " B r i s e n  V i e w  2.O \xB3 ABCDEFGH.ANS \xB3 Delay: 100% \xB3 +/- Change Delay" +
                                 std::string(6, ' '));

  // Written on the row below so that a line too long for its row would be seen spilling into it.
  VidPrintAt("next row", 2, 1, 7, 0, 1);
  currentFileName = std::string(70, 'N');
  TextStatusLine(1);
  EXPECT_EQ(screen::Row(1), (" B r i s e n  V i e w  2.O \xB3 " + std::string(70, 'N')).substr(0, 80));
  EXPECT_EQ(screen::Row(2).substr(0, 8), "next row");
}

struct PromptKeyCase {
  const char* key;
  int16_t endMode;
  int16_t returnToMenuAfter;  // 5: unchanged
};

TEST_F(StatusLinesTest, GraphicsStatusBarLinesSeparatorsAndText) {
  bios::SetVideoMode(0x12);
  settings.delayLevel = 9;
  // Level 9 is (9 - 1) * 100 / 16 = 50%.
  std::vector<uint8_t> text = ReferenceRow30(" BrisenView   Viewing   +/- Change Delay   Delay: 50%   ");
  vga::FillScreen(0);
  GraphicsStatusBar();
  // Five stripes, each two pixel lines high, with y 454 at index 0.
  const int colourAt[10] = {1, 1, 9, 9, 3, 3, 11, 11, 15, 15};  // y 454..463
  for (int y = 454; y <= 463; ++y) {
    EXPECT_EQ(testing_support::GetPixel(0, y), 0) << "the lines start at x 1";
    for (int x : {1, 300, 639}) EXPECT_EQ(testing_support::GetPixel(x, y), colourAt[y - 454]) << x << "," << y;
  }
  EXPECT_EQ(testing_support::GetPixel(300, 453), 0);
  std::vector<uint8_t> drawn = TextRow30();
  // The bar draws vertical separators through the text row. They are added to the reference as
  // well, so the comparison below can cover every pixel of the row.
  for (int x : {99, 179, 330})
    for (int y = 464; y < 480; ++y) {
      EXPECT_EQ(testing_support::GetPixel(x, y), 15);
      text[size_t(y - 464) * 640 + size_t(x)] = 15;
    }
  EXPECT_EQ(drawn, text);
}

TEST_F(StatusLinesTest, SlideOutLeavesTheBottomBlackAndTakes33Steps) {
  bios::SetVideoMode(0x12);
  GraphicsStatusBar();
  // The clock is read after the bar is up, so only the slide out is timed.
  timing::Micros start = timing::Now();
  SlideStatusBarOut();
  // 33 steps of 26 groups come to about 0.68 seconds.
  EXPECT_NEAR(double(timing::Now() - start), 33 * 26 * kGroupMicros, 5000);
  for (int y = 453; y < 480; ++y)
    for (int x : {1, 99, 320, 639}) EXPECT_EQ(testing_support::GetPixel(x, y), 0) << x << "," << y;
}

TEST_F(StatusLinesTest, GraphicsEndPromptBouncesBackAndReadsOneTypedKey) {
  // returnToMenu starts at 5, a value the prompt does not write for these keys, so 5 afterwards
  // means the key left it alone. Enter and Space set 0, Esc sets 1.
  const PromptKeyCase cases[] = {{"Enter", 1, 0}, {"Space", 1, 0}, {"Esc", 1, 1}, {"Up", 1, 5}, {"q", 1, 5}};
  for (const PromptKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    bios::SetVideoMode(0x12);
    std::vector<uint8_t> text =
        ReferenceRow30(" PIECE.ANS \xB3 Space/CR - Next File \xB3 Escape - Return to Files Menu");
    vga::FillScreen(0);
    GraphicsStatusBar();
    returnToMenu = 5;
    // The key is queued before the prompt runs, so the time measured holds no waiting for input.
    Press(c.key);
    timing::Micros start = timing::Now();
    GraphicsEndPrompt();
    // One step more than the slide out alone, about 0.70 seconds.
    EXPECT_NEAR(double(timing::Now() - start), 34 * 26 * kGroupMicros, 5000);
    EXPECT_EQ(returnToMenu, c.returnToMenuAfter);
    EXPECT_FALSE(bios::PeekKey()) << "the whole key is taken, an extended one too";
    // The stripes are back at their usual height once the bounce is over, with nothing left on the
    // line above them.
    EXPECT_EQ(testing_support::GetPixel(300, 463), 15);
    EXPECT_EQ(testing_support::GetPixel(300, 454), 1);
    EXPECT_EQ(testing_support::GetPixel(300, 453), 0);
    EXPECT_EQ(TextRow30(), text);
  }
}

}  // namespace
