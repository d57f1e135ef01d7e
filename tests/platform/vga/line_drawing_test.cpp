// The line primitive of the 640x480x16 mode: every pixel, both ends, clipped to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/bios/video.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The fixture puts each test into mode 12h after the base set-up, because the base has to build
// the machine before a mode can be set on it.
class LineTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    bios::SetVideoMode(0x12);
  }
  // Reads the whole screen back and keeps the coordinates that are not colour 0. The colour itself
  // is dropped, so tests that care about it call GetPixel as well. A set makes the comparison
  // independent of drawing order.
  Pixels Lit() const {
    Pixels lit;
    for (int y = 0; y < vga::Height(); ++y)
      for (int x = 0; x < vga::Width(); ++x)
        if (testing_support::GetPixel(x, y)) lit.insert({x, y});
    return lit;
  }
};

struct LineCase {
  int x1, y1, x2, y2;
  Pixels expected;
};

TEST_F(LineTest, ShortLinesLightExactlyTheirPixels) {
  // A tie rounds away from the start: from (0,0) to (4,1), step 2 is exactly half a row down and
  // lands on y = 1. In the last case y is the longer axis, and x changes at step 3 of 5, where 3/5
  // passes one half.
  const LineCase cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 4, 2, 7, {{2, 4}, {2, 5}, {2, 6}, {2, 7}}},
      {3, 6, 4, 6, {{3, 6}, {4, 6}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {1, 5, 0, 0, {{1, 5}, {1, 4}, {1, 3}, {0, 2}, {0, 1}, {0, 0}}},
  };
  for (const LineCase& c : cases) {
    // Without clearing, the pixels of the case before would be counted too.
    vga::FillScreen(0);
    vga::DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Lit(), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(LineTest, ClippingKeepsThePixelsOfTheWholeLine) {
  // This line lies wholly on the screen and has the same slope as the one at (600,470), so moved
  // by (100,20) it predicts that one. Cutting a line at the edge and starting the rounding afresh
  // there could shift pixels.
  vga::DrawLine(500, 450, 600, 470, 3);
  Pixels reference;
  for (auto [x, y] : Lit())
    if (x + 100 < 640 && y + 20 < 480) reference.insert({x + 100, y + 20});
  vga::FillScreen(0);
  vga::DrawLine(600, 470, 700, 490, 3);
  EXPECT_EQ(Lit(), reference);
  EXPECT_EQ(testing_support::GetPixel(600, 470), 3);
}

TEST_F(LineTest, FarEndsAndOffScreenLines) {
  vga::DrawLine(-1'000'000, 240, 1'000'000, 240, 0x1F);
  for (int x : {0, 320, 639}) EXPECT_EQ(testing_support::GetPixel(x, 240), 0x0F) << "16 colours keep four bits";
  EXPECT_EQ(Lit().size(), 640u);
  vga::FillScreen(0);
  // The right end is one pixel past the edge: 639 must still light, and 0, left of the start, must
  // not.
  vga::DrawLine(1, 479, 640, 479, 15);
  EXPECT_EQ(testing_support::GetPixel(0, 479), 0);
  EXPECT_EQ(testing_support::GetPixel(639, 479), 15);
  vga::FillScreen(0);
  vga::DrawLine(652, 0, 653, 3, 15);
  vga::DrawLine(0, 480, 639, 500, 15);
  vga::PutPixel(-1, 0, 15);
  EXPECT_TRUE(Lit().empty());
}

// Long lines in every direction, whole and clipped, light each step's exactly rounded pixel.
TEST_F(LineTest, LongLinesLightTheRoundedPixelOfEveryStep) {
  // The edges of a clip rectangle are inclusive. The second one is smaller than the screen, so its
  // own edges are tested too.
  const vga::ClipRect kClips[] = {{0, 0, 639, 479}, {100, 50, 420, 300}};
  const int kLines[][4] = {{3, 7, 611, 470}, {630, 2, 5, 477}, {17, 460, 600, 401}, {320, 0, 321, 479},
                           {639, 300, 0, 299}, {-300, -90, 900, 700}, {50, 479, 590, 0}};
  for (const vga::ClipRect& clip : kClips)
    for (const auto& [x1, y1, x2, y2] : kLines) {
      vga::FillScreen(0);
      vga::DrawLine(x1, y1, x2, y2, 7, clip);
      int64_t dx = x2 - x1, dy = y2 - y1, steps = std::max(std::abs(dx), std::abs(dy));
      bool xMajor = std::abs(dx) >= std::abs(dy);
      int64_t minorDelta = xMajor ? dy : dx;
      Pixels expected;
      for (int64_t i = 0; i <= steps; ++i) {
        int64_t major = (xMajor ? x1 : y1) + (((xMajor ? dx : dy) < 0) ? -i : i);
        // Rounds i * minorDelta / steps to the nearest integer, halves up, on magnitudes; the sign
        // follows later. For (320,0) to (321,479), step 239 gives 957/958 = 0 and step 240 gives
        // 959/958 = 1. No line in the table is a single point, so steps is not zero.
        int64_t offset = (2 * i * std::abs(minorDelta) + steps) / (2 * steps);
        int64_t minor = (xMajor ? y1 : x1) + (minorDelta < 0 ? -offset : offset);
        int x = int(xMajor ? major : minor), y = int(xMajor ? minor : major);
        if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) expected.insert({x, y});
      }
      EXPECT_EQ(Lit(), expected) << x1 << "," << y1 << " - " << x2 << "," << y2 << " clipped at " << clip.left;
    }
}

TEST_F(LineTest, DrawingInTextModeChangesNothing) {
  bios::SetVideoMode(0x03);
  vga::DrawLine(0, 0, 100, 100, 15);
  vga::FillScreen(4);
  vga::PutPixel(1, 1, 4);
  // Pixel (1,1) is on the diagonal, in the fill and the target of PutPixel, so one check covers
  // the three calls.
  EXPECT_EQ(testing_support::GetPixel(1, 1), 0);
}

}  // namespace
