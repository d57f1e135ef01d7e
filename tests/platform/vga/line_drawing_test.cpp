// The line primitive of the 640x480x16 mode: every pixel, both ends, clipped to the screen.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/bios/video.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class LineTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    bios::SetVideoMode(0x12);
  }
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
    vga::FillScreen(0);
    vga::DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Lit(), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(LineTest, ClippingKeepsThePixelsOfTheWholeLine) {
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
  vga::DrawLine(1, 479, 640, 479, 15);
  EXPECT_EQ(testing_support::GetPixel(0, 479), 0);
  EXPECT_EQ(testing_support::GetPixel(639, 479), 15);
  vga::FillScreen(0);
  vga::DrawLine(652, 0, 653, 3, 15);
  vga::DrawLine(0, 480, 639, 500, 15);
  vga::PutPixel(-1, 0, 15);
  EXPECT_TRUE(Lit().empty());
}

TEST_F(LineTest, DrawingInTextModeChangesNothing) {
  bios::SetVideoMode(0x03);
  vga::DrawLine(0, 0, 100, 100, 15);
  vga::FillScreen(4);
  vga::PutPixel(1, 1, 4);
  EXPECT_EQ(testing_support::GetPixel(1, 1), 0);
}

}  // namespace
