// The menu's text animations, watched step by step: the sweeping edges and the lit button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/host.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/browser/text_effects.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"

namespace {

// Keeps the cells of one stretch of a row each time they changed, with the machine time.
class RowWatch final : public host::Display {
 public:
  RowWatch(int row, int col, int length) : row_(row), col_(col), length_(length) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {
    std::string cells;
    for (int c = col_; c < col_ + length_; ++c) {
      cells += char(screen::Char(row_, c));
      cells += char(screen::Attr(row_, c));
    }
    if (states.empty() || states.back() != cells) {
      states.push_back(cells);
      times.push_back(timing::Now());
    }
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }

  std::vector<std::string> states;
  std::vector<timing::Micros> times;

 private:
  int row_, col_, length_;
};

class TextEffectsTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitVideo();
  }
  void TearDown() override { host::Attach(nullptr); }

  // The cells (character, attribute) of text with one attribute per character.
  static std::string Cells(const std::string& text, const std::vector<int>& attrs) {
    std::string cells;
    for (size_t i = 0; i < text.size(); ++i) {
      cells += text[i];
      cells += char(attrs[i]);
    }
    return cells;
  }
  // What an edge of the given attributes leaves after each of its steps over text that stood in
  // attribute `before`: cells behind the edge keep its first attribute.
  static std::vector<std::string> SweepSteps(const std::string& text, int before, const std::vector<int>& edge) {
    std::vector<std::string> steps;
    std::vector<int> attrs(text.size(), before);
    for (size_t i = 0; i < text.size(); ++i) {
      for (size_t k = 0; k < edge.size() && i + k < text.size(); ++k) attrs[i + k] = edge[k];
      steps.push_back(Cells(text, attrs));
    }
    return steps;
  }
  // The length of one step: the wait the sweep makes after each.
  static timing::Micros StepLength() {
    timing::Micros start = timing::Now();
    WaitRetraces(50);
    return timing::Now() - start;
  }
};

TEST_F(TextEffectsTest, TypeInAndTypeOutSweepOneCellAStep) {
  struct Case {
    void (*effect)(const std::string&, int16_t, int16_t);
    std::vector<int> edge;
  } cases[] = {{TypeIn, {3, 11, 15}}, {TypeOut, {0, 3, 11, 15}}};
  const std::string text = " 8017 Frames";
  for (const Case& c : cases) {
    VidPrintAt(text, 24, 62, 7, 0, 1);
    timing::Micros step = StepLength();
    RowWatch watch(24, 62, int(text.size()));
    host::Attach(&watch);
    timing::Micros start = timing::Now();
    c.effect(text, 24, 62);
    host::Attach(nullptr);
    watch.Pump();
    std::vector<std::string> expected = SweepSteps(text, 7, c.edge);
    ASSERT_EQ(watch.states, expected);
    for (size_t i = 1; i < watch.times.size(); ++i) EXPECT_NEAR(watch.times[i] - watch.times[i - 1], step, 1000) << i;
    EXPECT_NEAR(timing::Now() - start, step * timing::Micros(text.size()), 1000);
  }
}

TEST_F(TextEffectsTest, AFlashLightsTheBracketsForAMoment) {
  VidPrintAt("F4-\xDD\xC7\xC8\xDE", 14, 32, 8, 0, 1);
  timing::Micros start = timing::Now();
  WaitRetraces(125);
  timing::Micros lit = timing::Now() - start;
  RowWatch watch(14, 35, 4);
  host::Attach(&watch);
  start = timing::Now();
  FlashKeyButton(35);
  host::Attach(nullptr);
  watch.Pump();
  EXPECT_EQ(watch.states, (std::vector<std::string>{std::string("\xDD\x70\xC7\x08\xC8\x08\xDE\x70", 8),
                                                    std::string("\xDD\x08\xC7\x08\xC8\x08\xDE\x08", 8)}));
  EXPECT_NEAR(timing::Now() - start, lit, 1000);
}

}  // namespace
