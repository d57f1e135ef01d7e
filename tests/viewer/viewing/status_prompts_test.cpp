// The status lines and the prompts that end a file, called directly on a fresh machine.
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
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/status_lines.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/pause_prompt.h"
#include "viewer/viewing/view_file.h"

namespace {

// One group is 25 periods at 31468.75 per second, about 794 microseconds. The expected times below
// are counts of groups: 101 of them make about 80 ms and 26 about 20.7 ms.
constexpr double kGroupMicros = 25 * 1'000'000.0 / 31468.75;

// Sets the viewer's globals to known values before each test, because they are shared and several
// tests change them.
class StatusPromptsTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    // The base class comes first: InitVideo works on the machine it sets up.
    MachineTest::SetUp();
    InitVideo();
    mouseButtons = 0;
    settings.delayLevel = 1;
    currentFileName = "PIECE.ANS";
    endPromptMode = 0;
  }
  // Queues the key before the prompt is called, so a prompt that waits for input finds it at once
  // and the test cannot hang. The name must be one that KeyByName knows, as the result is
  // dereferenced unchecked.
  static void Press(const std::string& name) { bios::PushKey(*bios::KeyByName(name)); }
  // The pixels of text row 30 (y 464..479) in mode 12h.
  static std::vector<uint8_t> TextRow30() {
    // Stored row by row, 16 * 640 = 10240 pixels; the pixel at x, y has the index (y - 464) * 640
    // + x.
    std::vector<uint8_t> pixels;
    for (int y = 464; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(testing_support::GetPixel(x, y));
    return pixels;
  }
  // Row 30 as the BIOS draws `text` in colour 15 on a cleared 640x480 screen.
  static std::vector<uint8_t> ReferenceRow30(const std::string& text) {
    // Wipes the screen, so callers take the reference first and clear again before drawing what
    // they test. Mode 12h must already be set.
    vga::FillScreen(0);
    runtime::Locate(30, 1);
    runtime::Color(15, 0);
    runtime::Print(text);
    return TextRow30();
  }
};

TEST_F(StatusPromptsTest, StatusLineShowsEachDelayPercentageInExactly80Cells) {
  // Indexed by level, with entry 0 as filler. The values are (level - 1) * 100 / 16 rounded down:
  // level 2 gives 6.25, shown as 6, level 9 gives 50 and level 17 gives 100.
  const int percent[18] = {0, 0, 6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93, 100};
  for (int16_t level = 1; level <= 17; ++level) {
    settings.delayLevel = level;
    TextStatusLine(25);
    std::string expected = " B r i s e n  V i e w  2.O \xB3 PIECE.ANS \xB3 Delay: " + std::to_string(percent[level]) +
                           "% \xB3 +/- Change Delay";
    expected.resize(80, ' ');
    EXPECT_EQ(screen::Row(25), expected) << "level " << level;
  }
  // The colour is checked once, on the line drawn for the last level.
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(screen::Attr(25, col), 0x1B);
}

TEST_F(StatusPromptsTest, StatusLineIsPaddedOrCutTo80Cells) {
  // The longest percentage and a full 8.3 name still make only 74 characters, so six spaces must
  // fill the row.
  settings.delayLevel = 17;
  currentFileName = "ABCDEFGH.ANS";
  TextStatusLine(25);
  EXPECT_EQ(screen::Row(25), " B r i s e n  V i e w  2.O \xB3 ABCDEFGH.ANS \xB3 Delay: 100% \xB3 +/- Change Delay" +
                                 std::string(6, ' '));

  // Written before the overlong line is drawn on row 1, so that text running on past column 80
  // would overwrite it.
  VidPrintAt("next row", 2, 1, 7, 0, 1);
  // 29 characters stand before the name, so only the first 51 of its 70 letters fit.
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

TEST_F(StatusPromptsTest, PausePromptKeysAndWhatTheyLeaveBehind) {
  // In mode 1 Enter and Space store 0 and Esc stores 1, while other keys leave returnToMenu alone.
  // In mode 0 even Esc and Space only end the prompt.
  const PromptKeyCase cases[] = {{"Enter", 1, 0}, {"Space", 1, 0}, {"Esc", 1, 1}, {"x", 1, 5},
                                 {"Up", 1, 5},    {"Esc", 0, 5},   {"Space", 0, 5}};
  for (const PromptKeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in mode " + std::to_string(c.endMode));
    returnToMenu = 5;
    endPromptMode = c.endMode;
    Press(c.key);
    timing::Micros start = timing::Now();
    PausePrompt(25);
    // The key pressed before the first step ends the prompt after that step's wait of 101 groups.
    EXPECT_NEAR(double(timing::Now() - start), 101 * kGroupMicros, 3000);
    EXPECT_EQ(returnToMenu, c.returnToMenuAfter);
    // substr counts from 0 and Attr from 1, so these eight characters are the columns 36..43
    // checked next. The word must be gone, with its cells left in colour 15.
    EXPECT_EQ(screen::Row(25).substr(35, 8), std::string(8, ' '));
    for (int col = 36; col <= 43; ++col) EXPECT_EQ(screen::Attr(25, col), 15);
    // Only mode 1 prints the hints on either side of the word; in mode 0 the row ends up entirely
    // blank.
    if (c.endMode == 1) {
      EXPECT_EQ(screen::Row(25),
                "  Space/CR - Next Ansi                                      Escape - File Menu  ");
      EXPECT_EQ(screen::Attr(25, 3), 7);
      EXPECT_EQ(screen::Attr(25, 1), 15);
    } else {
      EXPECT_EQ(screen::Row(25), std::string(80, ' '));
    }
  }
}

TEST_F(StatusPromptsTest, GraphicsStatusBarLinesSeparatorsAndText) {
  bios::SetVideoMode(0x12);
  settings.delayLevel = 9;
  // Level 9 shows as 50%. The reference has blanks where the bar draws its separators, which are
  // added to it below.
  std::vector<uint8_t> text = ReferenceRow30(" BrisenView   Viewing   +/- Change Delay   Delay: 50%   ");
  vga::FillScreen(0);
  GraphicsStatusBar();
  // Five colours, each two pixel lines high, indexed by y - 454.
  const int colourAt[10] = {1, 1, 9, 9, 3, 3, 11, 11, 15, 15};  // y 454..463
  for (int y = 454; y <= 463; ++y) {
    EXPECT_EQ(testing_support::GetPixel(0, y), 0) << "the lines start at x 1";
    for (int x : {1, 300, 639}) EXPECT_EQ(testing_support::GetPixel(x, y), colourAt[y - 454]) << x << "," << y;
  }
  // The line just above the bar stays black, so the bar begins exactly at y 454.
  EXPECT_EQ(testing_support::GetPixel(300, 453), 0);
  std::vector<uint8_t> drawn = TextRow30();
  for (int x : {99, 179, 330})
    for (int y = 464; y < 480; ++y) {
      EXPECT_EQ(testing_support::GetPixel(x, y), 15);
      // Puts the separator into the reference too, so that one comparison of the whole row covers
      // the text, the separators and the black between them. For x 99 on y 465 the index is 640 +
      // 99 = 739.
      text[size_t(y - 464) * 640 + size_t(x)] = 15;
    }
  EXPECT_EQ(drawn, text);
}

TEST_F(StatusPromptsTest, SlideOutLeavesTheBottomBlackAndTakes33Steps) {
  bios::SetVideoMode(0x12);
  GraphicsStatusBar();
  timing::Micros start = timing::Now();
  SlideStatusBarOut();
  // 33 steps of 26 groups take about 682 ms. The tolerance of 5 ms is well below one step, so a
  // step too many or too few fails.
  EXPECT_NEAR(double(timing::Now() - start), 33 * 26 * kGroupMicros, 5000);
  // Covers the bar's full height and the line above it; x 99 is where a separator stood.
  for (int y = 453; y < 480; ++y)
    for (int x : {1, 99, 320, 639}) EXPECT_EQ(testing_support::GetPixel(x, y), 0) << x << "," << y;
}

TEST_F(StatusPromptsTest, GraphicsEndPromptBouncesBackAndReadsOneTypedKey) {
  const PromptKeyCase cases[] = {{"Enter", 1, 0}, {"Space", 1, 0}, {"Esc", 1, 1}, {"Up", 1, 5}, {"q", 1, 5}};
  for (const PromptKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Set again for each key, so that every case starts from a fresh screen and not from the
    // prompt the last one left.
    bios::SetVideoMode(0x12);
    std::vector<uint8_t> text =
        ReferenceRow30(" PIECE.ANS \xB3 Space/CR - Next File \xB3 Escape - Return to Files Menu");
    vga::FillScreen(0);
    GraphicsStatusBar();
    returnToMenu = 5;
    Press(c.key);
    timing::Micros start = timing::Now();
    GraphicsEndPrompt();
    // One step more than SlideStatusBarOut takes alone, about 702 ms in all. The key is already
    // queued, so waiting for it adds no time.
    EXPECT_NEAR(double(timing::Now() - start), 34 * 26 * kGroupMicros, 5000);
    EXPECT_EQ(returnToMenu, c.returnToMenuAfter);
    EXPECT_FALSE(bios::PeekKey()) << "the whole key is taken, an extended one too";
    // The coloured lines are back at their old height, with the lowest at y 463 and the highest at
    // y 454.
    EXPECT_EQ(testing_support::GetPixel(300, 463), 15);
    EXPECT_EQ(testing_support::GetPixel(300, 454), 1);
    EXPECT_EQ(testing_support::GetPixel(300, 453), 0);
    // The row must match the reference exactly, so nothing of the old bar's text or its separators
    // may remain.
    EXPECT_EQ(TextRow30(), text);
  }
}

// The word's attributes in columns 37..42 as one hex digit each.
std::string PausedColours(const viewing_test::TextShot& shot) {
  std::string colours;
  // The mask keeps the foreground colour, 0 to 15, which picks the digit. The columns are those of
  // the six letters; the dashes at 36 and 43 are left out.
  for (int col = 37; col <= 42; ++col) colours += "0123456789abcdef"[shot.Attr(25, col) & 15];
  return colours;
}

TEST(PausePromptAnimation, TheWordRunsThroughItsCycleOfSteps) {
  // The word after each step of the 24-step cycle, as far as the screen changes: the bright sweep
  // ends all in 15 as the dimming starts, and the dimming ends in 1 as the next cycle starts.
  const std::vector<std::string> cycle = {
      "111111", "999999", "333333", "bbbbbb", "ffffff",                      // brightening
      "7fffff", "87ffff", "887fff", "8887ff", "88887f", "888887", "888888",  // dark sweep
      "788888", "f78888", "ff7888", "fff788", "ffff78", "fffff7", "ffffff",  // bright sweep
      "bbbbbb", "333333", "999999"};                                        // dimming, to 1
  // Half a step (40 ms) between shots: every step is seen at least once, whatever its exact length.
  std::string script;
  const int kShots = 60;
  for (int i = 0; i < kShots; ++i) script += "wait 0.04\nshot p" + std::to_string(i) + "\n";
  viewing_test::ViewingRun run;
  // Enter comes only after the last shot, so the prompt keeps running while the shots are taken.
  run.Run(script + "key Enter\n", [] {
    InitVideo();
    mouseButtons = 0;
    endPromptMode = 1;
    PausePrompt(25);
    // This test has no fixture to reset the mode, so it puts it back itself.
    endPromptMode = 0;
  });
  std::vector<std::string> seen;
  for (int i = 0; i < kShots; ++i) {
    viewing_test::TextShot shot = run.Text("p" + std::to_string(i));
    ASSERT_EQ(shot.Row(25).substr(35, 8), "-Paused-") << "shot " << i;
    std::string colours = PausedColours(shot);
    // Keeps a colour pattern only when it differs from the last one, which merges repeated shots
    // of one step as well as neighbouring steps that look alike. That is why the 24 steps give 22
    // entries.
    if (seen.empty() || seen.back() != colours) seen.push_back(colours);
  }
  // 60 shots span 2.4 s: the whole cycle of about 1.9 s and the start of the next.
  ASSERT_GE(seen.size(), cycle.size() + 3);
  // The index wraps after 22 entries, so what follows the first cycle is checked against the start
  // of the next.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % cycle.size()]) << i;
}

}  // namespace
