/*
 * Checks how a frame becomes a picture in a window and how a pointer position maps back to a text
 * cell. Sizes go from the frame to a 4:3 monitor size, then to a rectangle inside the output, and
 * the scaler fills a picture of a given size. The scaling tests paint frames whose pixels reveal
 * where they came from, or stripes whose widths can be measured again in the output. Partial
 * scaling is judged against a full scaling of the same frame.
 */
#include "platform/display/common/picture_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace display {
namespace {

// One side is kept and the other grows to reach 4:3. 720x400 is too wide, so its height becomes
// 720 * 3 / 4 = 540; 300x400 is too narrow, so its width becomes 400 * 4 / 3, cut to 533. An empty
// frame stays empty.
TEST(MonitorSize, EveryModeFillsA4To3Screen) {
  struct Case {
    Size frame, monitor;
  } cases[] = {
      {{720, 400}, {720, 540}},  {{320, 200}, {320, 240}}, {{640, 480}, {640, 480}},
      {{640, 400}, {640, 480}},  {{800, 600}, {800, 600}}, {{1024, 768}, {1024, 768}},
      {{300, 400}, {533, 400}},  {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonitorSize(c.frame), c.monitor) << c.frame.w << "x" << c.frame.h;
}

// The picture is centred in what is left over: 640x480 doubled in 1920x1080 leaves (1920 - 1280) /
// 2 = 320 and (1080 - 960) / 2 = 60. An empty output must give an empty rectangle.
TEST(PictureRect, WholeMultiplesWhileTheyFillTheWindowElseTheLargestFit) {
  struct Case {
    Size output, monitor;
    Rect picture;
  } cases[] = {
      {{720, 540}, {720, 540}, {0, 0, 720, 540}},
      {{1440, 1080}, {720, 540}, {0, 0, 1440, 1080}},
      {{1000, 700}, {720, 540}, {140, 80, 720, 540}},       // 1x still covers 3/4 of the fit
      {{1920, 1080}, {640, 480}, {320, 60, 1280, 960}},     // 2x, pillar- and letterboxed
      {{1920, 1080}, {800, 600}, {240, 0, 1440, 1080}},     // 1x would waste the screen: fitted
      {{600, 500}, {720, 540}, {0, 25, 600, 450}},          // smaller than 1x: fitted
      {{2000, 540}, {720, 540}, {640, 0, 720, 540}},
      {{0, 0}, {720, 540}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Rect r = PictureRect(c.output, c.monitor);
    EXPECT_EQ(r, c.picture) << c.output.w << "x" << c.output.h << " got " << r.x << "," << r.y << " "
                            << r.w << "x" << r.h;
  }
}

// The scale has to leave some of the desktop free: on 3840x2160, four times 540 is exactly 2160,
// yet 3 is expected. It does not drop below 1, even where the desktop is smaller than the monitor
// size.
TEST(InitialScale, LargestWholeMultipleThatFitsTheDesktop) {
  EXPECT_EQ(InitialScale({1280, 1024}, {720, 540}), 1);
  EXPECT_EQ(InitialScale({2560, 1400}, {720, 540}), 2);
  EXPECT_EQ(InitialScale({3840, 2160}, {720, 540}), 3);
  EXPECT_EQ(InitialScale({640, 480}, {720, 540}), 1);
}

// Each pixel holds its own column in red and its row in green, so an output pixel names its
// source. The numbers wrap above 255, so larger frames would repeat them.
vga::Frame NumberedFrame(int w, int h) {
  vga::Frame f{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &f.rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
    }
  return f;
}

TEST(ScaleToPicture, AWholeMultipleRepeatsEachPixelExactly) {
  std::vector<uint8_t> out;
  // The factors differ, 2 across and 3 down, so swapped axes would show: output pixel (5, 4) has
  // to come from source pixel (2, 1).
  ScaleToPicture(NumberedFrame(4, 2), {8, 6}, out);
  ASSERT_EQ(out.size(), 8u * 6 * 4);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(out[(y * 8 + x) * 4 + 0], x / 2);
      EXPECT_EQ(out[(y * 8 + x) * 4 + 1], y / 3);
      EXPECT_EQ(out[(y * 8 + x) * 4 + 3], 255);
    }
}

// A 720x400 frame of stripes in turn black and white, `lines` rows (or `dots` columns) wide.
vga::Frame Stripes(int lines, int dots) {
  vga::Frame f{720, 400, std::vector<uint8_t>(720 * 400 * 4)};
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) {
      // A zero in `lines` selects columns, and only the chosen divisor is used, so the other may
      // be zero. The first stripe is black, which StripeSizes relies on.
      uint8_t v = ((lines ? y / lines : x / dots) % 2) ? 255 : 0;
      uint8_t* p = &f.rgba[(y * 720 + x) * 4];
      p[0] = p[1] = p[2] = v, p[3] = 255;
    }
  return f;
}

// The size of each stripe along a line of the picture: its pure pixels, plus its share of each
// pixel blended with a neighbour.
std::vector<double> StripeSizes(const std::vector<uint8_t>& rgba, int count, int stride) {
  // The walk starts in a black stripe of size 0. Each pixel that is not the current pure colour
  // closes the stripe and opens the next: 51 after black gives 0.8 to the black stripe and 0.2 to
  // the white one. A sharp edge gives shares of 0 and 1. This needs at most one blended pixel at
  // an edge.
  std::vector<double> sizes(1, 0);
  bool white = false;
  for (int i = 0; i < count; ++i) {
    uint8_t v = rgba[size_t(i) * stride * 4];
    if (v == (white ? 255 : 0)) {
      sizes.back() += 1;
      continue;
    }
    double share = (white ? v : 255 - v) / 255.0;  // of the stripe that ends here
    sizes.back() += share;
    sizes.push_back(1 - share);
    white = !white;
  }
  return sizes;
}

// The list must not be empty, as both iterators are dereferenced; StripeSizes returns at least one
// entry.
double Spread(const std::vector<double>& sizes) {
  auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
  return *high - *low;
}

// Text rows of 16 lines and cells of 9 dots, and the single lines and dots of the font.
TEST(ScaleToPicture, EveryTextRowCellLineAndDotComesOutTheSameSizeAtAnySize) {
  struct Case {
    int lines, dots;
    size_t stripes;
    double spread;
  } cases[] = {{16, 0, 25, 1.0}, {0, 9, 80, 1.0}, {1, 0, 400, 0.5}, {0, 1, 720, 0.5}};
  for (Size picture : {Size{1000, 750}, Size{720, 540}, Size{1160, 870}, Size{1920, 1440}}) {
    for (const Case& c : cases) {
      std::vector<uint8_t> out;
      ScaleToPicture(Stripes(c.lines, c.dots), picture, out);
      // Horizontal stripes are measured down the first column, a whole picture row apart; vertical
      // ones along the first row.
      std::vector<double> sizes = c.lines ? StripeSizes(out, picture.h, picture.w) : StripeSizes(out, picture.w, 1);
      // A lost or merged stripe would make the sizes meaningless, so the count comes first: 400 /
      // 16 = 25 rows, 720 / 9 = 80 cells.
      ASSERT_EQ(sizes.size(), c.stripes) << picture.w << "x" << picture.h;
      EXPECT_LE(Spread(sizes), c.spread) << picture.w << "x" << picture.h << " stripes of " << c.lines + c.dots;
    }
  }
}

TEST(ScaleToPicture, ScalingOnlyTheChangedAreaGivesThePictureOfTheWholeFrame) {
  // Whole rows, a few pixels, the frame's corners; the picture at 1:1 too.
  const Rect areas[] = {{0, 0, 720, 1}, {0, 256, 720, 16}, {0, 399, 720, 1}, {0, 0, 1, 1}, {719, 399, 1, 1}, {300, 100, 5, 1}, {13, 50, 200, 90}};
  for (Size picture : {Size{1000, 750}, Size{720, 540}, Size{333, 250}, Size{720, 400}, Size{2160, 1620}}) {
    for (const Rect& changed : areas) {
      vga::Frame frame = Stripes(16, 0);
      std::vector<uint8_t> partial, whole;
      // The first call fills `partial` with the old picture, which the call with an area then
      // updates in place.
      ScaleToPicture(frame, picture, partial);
      for (int y = changed.y; y < changed.y + changed.h; ++y)
        for (int x = changed.x; x < changed.x + changed.w; ++x) frame.rgba[(y * 720 + x) * 4 + 1] = uint8_t(x + y);
      Rect area = ScaleToPicture(frame, picture, partial, changed);
      ScaleToPicture(frame, picture, whole);
      std::string where = std::to_string(picture.w) + " picture, area at " + std::to_string(changed.x) + "," +
                          std::to_string(changed.y) + " of " + std::to_string(changed.w) + "x" + std::to_string(changed.h);
      EXPECT_EQ(partial, whole) << where;
      // The 3 extra pixels allow for rounding and blended edges: 16 rows at a height of 750 may
      // touch 16 * 750 / 400 + 3 = 33 rows.
      EXPECT_LE(area.h, changed.h * picture.h / 400 + 3) << "only the rows reached: " << where;
      EXPECT_LE(area.w, changed.w * picture.w / 720 + 3) << "only the columns reached: " << where;
    }
  }
}

TEST(ScaleToPicture, AFrameShorterThanItsSizeGivesBlackNotAnOverrun) {
  // The 100 bytes would be 25 white pixels, but even those must not appear: the whole output is
  // zero, alpha included.
  vga::Frame truncated{720, 400, std::vector<uint8_t>(100, 0xFF)};
  std::vector<uint8_t> out;
  ScaleToPicture(truncated, {720, 540}, out);
  ASSERT_EQ(out.size(), 720u * 540 * 4);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), long(out.size()));
}

// Both sides of a cell border are tried: (188 - 80) / 21.6 is exactly 5, while 187 still falls in
// row 4. With 50 rows a cell is 10.8 pixels high, so the same point is in row 10.
TEST(CellAt, MapsThePictureOntoTheGridAndClampsOutside) {
  Rect picture{140, 80, 720, 540};  // 9 x 21.6 output pixels a cell
  struct Case {
    int x, y;
    Cell cell;
  } cases[] = {
      {140, 80, {0, 0}},    {859, 619, {79, 24}}, {230, 188, {10, 5}}, {229, 187, {9, 4}},
      {0, 0, {0, 0}},       {10, 600, {0, 24}},   {2000, 2000, {79, 24}},
  };
  for (const Case& c : cases) {
    Cell got = CellAt(c.x, c.y, picture, 80, 25);
    EXPECT_EQ(got, c.cell) << c.x << "," << c.y << " got " << got.col << "," << got.row;
  }
  EXPECT_EQ(CellAt(230, 188, picture, 80, 50), (Cell{10, 10}));
}

}  // namespace
}  // namespace display
