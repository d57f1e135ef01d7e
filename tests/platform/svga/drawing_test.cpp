// Lines clipped to the viewport, the fill and the border colour.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "platform/svga/svga.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class SvgaDrawingTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SvgaMode640x480();
  }
  // Collects every pixel that is not colour 0, so it tells a line from the background only after a
  // fill with 0, and it does not tell colours apart.
  static Pixels Lit() {
    Pixels lit;
    for (int y = 0; y < vga::Height(); ++y)
      for (int x = 0; x < vga::Width(); ++x)
        if (testing_support::GetPixel(x, y)) lit.insert({x, y});
    return lit;
  }
};

TEST_F(SvgaDrawingTest, ClippedLinesAreTheWholeLinesPixelsInsideTheViewport) {
  struct Line {
    int16_t x1, y1, x2, y2;
  };
  const Line lines[] = {
      {-100, 150, 1000, 150},      // both ends outside, crossing
      {50, 50, 600, 400},          // through the viewport
      {120, 90, 130, 95},          // inside
      {-30000, -30000, 30000, 30000},
      {0, 400, 400, 0},            // passes the viewport's corner region
      {300, 300, 310, 320},        // outside
      {150, -5000, 150, 5000},     // vertical, both ends outside
  };
  const int left = 100, top = 80, right = 250, bottom = 200;
  for (const Line& l : lines) {
    SvgaFillScreen(0);
    // The reference is drawn with the viewport opened to the whole mode and then cut down by the
    // test itself. Clipping therefore may not bend a line: one recalculated from rounded clipped
    // ends could step at other pixels than the whole line and fail here.
    SvgaSetViewport(0, 0, svgaMaxX, svgaMaxY);
    SvgaDrawLine(1, 9, l.x1, l.y1, l.x2, l.y2);
    Pixels expected;
    for (auto [x, y] : Lit())
      if (x >= left && x <= right && y >= top && y <= bottom) expected.insert({x, y});
    SvgaFillScreen(0);
    SvgaSetViewport(left, top, right, bottom);
    SvgaDrawLine(1, 9, l.x1, l.y1, l.x2, l.y2);
    EXPECT_EQ(Lit(), expected) << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
  }
  // The last line, at x = 150, crosses the viewport, so an empty screen here means that nothing
  // was drawn in either pass.
  EXPECT_FALSE(Lit().empty());
}

TEST_F(SvgaDrawingTest, LineModeZeroDrawsNothingAndTheFillIgnoresTheViewport) {
  SvgaDrawLine(0, 9, 0, 0, 639, 479);
  EXPECT_TRUE(Lit().empty());
  SvgaSetViewport(10, 10, 20, 20);
  SvgaFillScreen(3);
  EXPECT_EQ(testing_support::GetPixel(0, 0), 3);
  EXPECT_EQ(testing_support::GetPixel(639, 479), 3);
  // Both edges of the viewport belong to it: of the whole row, columns 10 to 20 take the line's
  // colour, while 9 and 21 keep the fill's.
  SvgaDrawLine(1, 4, 0, 15, 639, 15);
  EXPECT_EQ(testing_support::GetPixel(9, 15), 3);
  EXPECT_EQ(testing_support::GetPixel(10, 15), 4);
  EXPECT_EQ(testing_support::GetPixel(20, 15), 4);
  EXPECT_EQ(testing_support::GetPixel(21, 15), 3);
}

TEST_F(SvgaDrawingTest, TheBorderIsTheOverscanColourTheMonitorShowsAroundThePicture) {
  PaletteBuffer palette{};
  // Colour 5 starts at byte 15. Levels run from 0 to 63, so red 63 becomes FFh and blue 21, a
  // third of the range, becomes 55h.
  palette[3 * 5] = 63;
  palette[3 * 5 + 2] = 21;
  SvgaSetPalette(palette, 0, 255);
  SvgaSetBorder(5);
  EXPECT_EQ(vga::attribute_controller::Register(vga::attribute_controller::kOverscan), 5);
  vga::Frame frame;
  vga::RenderFrame(frame);
  // Byte order in memory is red, green, blue and an opaque fourth byte, which is why the bytes are
  // compared and not a number.
  const uint8_t expected[4] = {0xFF, 0x00, 0x55, 0xFF};
  EXPECT_EQ(std::memcmp(&frame.border, expected, 4), 0);
}

}  // namespace
