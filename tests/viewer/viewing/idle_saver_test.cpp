// The screen saver: its first lines from the generator, the trail's erase, its pace, its end.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bios/video.h"
#include "platform/bios/video_palettes.h"
#include "platform/runtime/random.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/viewing/idle_saver.h"

namespace viewing_test {
namespace {

constexpr timing::Micros kStart = 100'000;  // the saver starts at 0.1 s of machine time

struct SaverOutcome {
  bool returned = false;
  uint8_t modeAfter = 0;
  bool graphicsAfter = true;
  std::string firstRowAfter;
};

class IdleSaverTest : public ::testing::Test {
 protected:
  SaverOutcome Saver(const std::string& script, pc::Config config) {
    SaverOutcome outcome;
    run.Run(script, [&] {
      PrepareViewer({}, kMode25);
      runtime::ResetRandom();
      timing::SleepUntil(kStart);
      IdleSaver();
      outcome.returned = true;
      outcome.modeAfter = bios::GetVideoMode();
      outcome.graphicsAfter = vga::InGraphicsMode();
      bios::SetCursorPosition(0, 0, 0);
      std::string row;
      for (uint8_t col = 0; col < 80; ++col) {
        bios::SetCursorPosition(0, 0, col);
        row += char(bios::ReadCell(0).character);
      }
      outcome.firstRowAfter = row;
    }, config);
    return outcome;
  }
  bool Lit(const std::string& shot, int x, int y) const {
    RgbaShot pixels = run.Rgba(shot);
    const uint8_t* p = pixels.At(x, y);
    return p[0] + p[1] + p[2] > 0;
  }

  ViewingRun run;
};

pc::Config WithVideoMemory(int kb) { return testing_support::CardConfig(16, kb); }

TEST_F(IdleSaverTest, LinesStartAtTheGeneratorsPointsOneFrameAMillisecondAndThe150thIsErased) {
  // 511 KB: two resolutions on offer, so the saver runs at 640x480. Frames come ten at a time
  // every 10 ms from 0.1 s on: frames 1-10 at 0.1 s, 141-150 at 0.24 s.
  SaverOutcome outcome =
      Saver("wait 0.1005\nshot f10\nwait 0.139\nshot f140\nwait 0.001\nshot f150\nkey x\n", WithVideoMemory(511));
  ASSERT_TRUE(outcome.returned);
  EXPECT_EQ(run.Text("f10").Row(1), "graphics 640x480");
  runtime::ResetRandom();
  int x1 = int(std::floor(639.0f * runtime::Rnd())) + 1, y1 = int(std::floor(479.0f * runtime::Rnd())) + 1;
  int x2 = int(std::floor(639.0f * runtime::Rnd())) + 1, y2 = int(std::floor(479.0f * runtime::Rnd())) + 1;
  EXPECT_TRUE(Lit("f10", x1, y1));
  EXPECT_TRUE(Lit("f10", x2, y2));
  EXPECT_TRUE(Lit("f10", x1 + 9, y1 + 9)) << "frame 10 is drawn";
  EXPECT_FALSE(Lit("f10", x1 + 10, y1 + 10)) << "frame 11 is not";
  EXPECT_TRUE(Lit("f140", x1, y1));
  EXPECT_FALSE(Lit("f150", x1, y1)) << "frame 150 erases the first line";
  EXPECT_FALSE(Lit("f150", x2, y2));
  EXPECT_TRUE(Lit("f150", x1 + 1, y1 + 1)) << "the second line stays until frame 151";
}

TEST_F(IdleSaverTest, TheNewestLineWalksThePaletteAndItsPointsTurnOnePixelBeyondTheFarEdge) {
  // At 1024x768 the generator puts the first point at (722, 410); it moves +1, +1 a frame, so
  // frame k starts its line at (721 + k, 409 + k) until x passes 1023. Frame 303 stands at
  // x = 1024, one beyond the edge, and from there x falls by one a frame: frame 310 at 1017.
  struct Frame {
    int frame;
    uint8_t colour;  // 32 + 0.08 (k - 1) to the nearest integer; back to 32 after passing 55
  } frames[] = {{10, 33}, {20, 34}, {280, 54}, {290, 32}, {300, 33}, {310, 34}};
  std::string script;
  double at = 0;
  for (const Frame& f : frames) {
    // Frames 10m - 9 .. 10m are drawn together at 0.1 s + (m - 1) x 10 ms.
    double shotAt = 0.1 + (f.frame / 10 - 1) * 0.01 + 0.0005;
    script += "wait " + std::to_string(shotAt - at) + "\nshot f" + std::to_string(f.frame) + "\n";
    at = shotAt;
  }
  SaverOutcome outcome = Saver(script + "key x\n", WithVideoMemory(2048));
  ASSERT_TRUE(outcome.returned);
  runtime::ResetRandom();
  int x1 = int(std::floor(1023.0f * runtime::Rnd())) + 1, y1 = int(std::floor(767.0f * runtime::Rnd())) + 1;
  ASSERT_EQ(x1, 722);
  const bios::palettes::Palette& dac = bios::palettes::Default256();
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.frame);
    int x = f.frame < 303 ? x1 - 1 + f.frame : 1327 - f.frame, y = y1 - 1 + f.frame;
    RgbaShot shot = run.Rgba("f" + std::to_string(f.frame));
    const uint8_t* shown = shot.At(x, y);
    for (int c = 0; c < 3; ++c) {
      uint8_t six = dac[size_t(3 * f.colour + c)];
      EXPECT_EQ(shown[c], uint8_t(six << 2 | six >> 4)) << "component " << c;
    }
  }
}

// Headless, frames that no step looks at are left undrawn; every shot is the same as where a
// step (a mouse move, which the saver does not heed) comes every 5 ms and every frame is drawn:
// shortly after a shot (less than a trail) and long after (many trails).
TEST_F(IdleSaverTest, FramesThatNothingSeesAreLeftOutAndTheShotsStayTheSame) {
  const double shotsAt[] = {0.1005, 0.1605, 0.3008, 2.5003, 2.5404};
  std::string sparse, watched;
  double at = 0;
  int shots = 0;
  auto shoot = [&](double when) {
    std::string name = "at" + std::to_string(++shots);
    sparse += "wait " + std::to_string(when - at) + "\nshot sparse-" + name + "\n";
    for (; at + 0.005 < when; at += 0.005) watched += "wait 0.005\nmove 1 1\n";
    watched += "wait " + std::to_string(when - at) + "\nshot watched-" + name + "\n";
    at = when;
  };
  for (double when : shotsAt) shoot(when);
  Saver(sparse + "key x\n", WithVideoMemory(2048));
  Saver(watched + "key x\n", WithVideoMemory(2048));
  for (int shot = 1; shot <= shots; ++shot) {
    SCOPED_TRACE(shotsAt[shot - 1]);
    RgbaShot left = run.Rgba("sparse-at" + std::to_string(shot)), right = run.Rgba("watched-at" + std::to_string(shot));
    ASSERT_EQ(left.width, 1024);
    EXPECT_TRUE(left.rgba == right.rgba);
  }
}

TEST_F(IdleSaverTest, AKeyOrAMouseButtonEndsItInTheTextMode) {
  pc::Config withMouse = WithVideoMemory(2048);
  withMouse.mouse = 1;
  struct Case {
    const char* script;
    pc::Config config;
    const char* shown;
  };
  const Case cases[] = {
      {"wait 1\nshot on\nkey x\n", WithVideoMemory(2048), "graphics 1024x768"},
      {"wait 1\nshot on\nkey F1\n", WithVideoMemory(1000), "graphics 800x600"},
      {"wait 1\nshot on\nclick 40 12\n", withMouse, "graphics 1024x768"},
  };
  for (const Case& c : cases) {
    SaverOutcome outcome = Saver(c.script, c.config);
    ASSERT_TRUE(outcome.returned) << c.script;
    EXPECT_EQ(run.Text("on").Row(1), c.shown);
    EXPECT_FALSE(outcome.graphicsAfter);
    EXPECT_EQ(outcome.modeAfter, 3);
    EXPECT_EQ(outcome.firstRowAfter, std::string(80, ' '));
  }
}

TEST_F(IdleSaverTest, WithOneResolutionItDrawsNothingAndResetsTheTextModeAfterAKey) {
  SaverOutcome outcome = Saver("wait 1\nshot on\nkey x\n", testing_support::CardConfig(0, 2048));
  ASSERT_TRUE(outcome.returned);
  TextShot on = run.Text("on");
  ASSERT_EQ(on.rows.size(), 25u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(on.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(outcome.modeAfter, 3);
}

}  // namespace
}  // namespace viewing_test
