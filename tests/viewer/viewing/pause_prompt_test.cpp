// The prompt that pauses the text views: the keys it takes, what it leaves behind, and its word's
// animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/pause_prompt.h"

namespace {

constexpr double kGroupMicros = 25 * 1'000'000.0 / 31468.75;

class PausePromptTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitVideo();
    mouseButtons = 0;
    endPromptMode = 0;
  }
  static void Press(const std::string& name) { bios::PushKey(*bios::KeyByName(name)); }
};

struct PromptKeyCase {
  const char* key;
  int16_t endMode;
  int16_t returnToMenuAfter;  // 5: unchanged
};

TEST_F(PausePromptTest, KeysAndWhatTheyLeaveBehind) {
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
    EXPECT_EQ(screen::Row(25).substr(35, 8), std::string(8, ' '));
    for (int col = 36; col <= 43; ++col) EXPECT_EQ(screen::Attr(25, col), 15);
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

// The word's attributes in columns 37..42 as one hex digit each.
std::string PausedColours(const viewing_test::TextShot& shot) {
  std::string colours;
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
  run.Run(script + "key Enter\n", [] {
    InitVideo();
    mouseButtons = 0;
    endPromptMode = 1;
    PausePrompt(25);
    endPromptMode = 0;
  });
  std::vector<std::string> seen;
  for (int i = 0; i < kShots; ++i) {
    viewing_test::TextShot shot = run.Text("p" + std::to_string(i));
    ASSERT_EQ(shot.Row(25).substr(35, 8), "-Paused-") << "shot " << i;
    std::string colours = PausedColours(shot);
    if (seen.empty() || seen.back() != colours) seen.push_back(colours);
  }
  // 60 shots span 2.4 s: the whole cycle of about 1.9 s and the start of the next.
  ASSERT_GE(seen.size(), cycle.size() + 3);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % cycle.size()]) << i;
}

}  // namespace
