#include "platform/display/tty/detail/screen_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tty {
namespace {

// Packs by memory order rather than by shifts, so the value can be copied straight into a frame's
// rgba bytes whatever the machine's byte order.
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  uint8_t bytes[4] = {r, g, b, 0xFF};
  uint32_t colour;
  std::memcpy(&colour, bytes, 4);
  return colour;
}

const uint32_t kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kBlue = Rgb(0, 0, 170);

Grid Blank(int columns, int rows) {
  return {columns, rows, std::vector<vga::TextCell>(size_t(columns * rows), {' ', kWhite, kBlack})};
}

// A changed cell's neighbours go with it: they paint over whatever the old glyph spilled into them.
TEST(ScreenWriterTest, OnlyTheCellsThatChangedAndTheirNeighboursAreSent) {
  Grid shown = Blank(80, 25), wanted = shown;
  std::string out;
  WriteChanges(shown, wanted, ColourDepth::TrueColour, out);
  EXPECT_EQ(out, "");

  wanted.cells[2 * 80 + 5] = {'A', kWhite, kBlue};
  wanted.cells[2 * 80 + 8] = {0xDB, kBlue, kWhite};  // a full block: its background is not sent
  wanted.cells[24 * 80 + 79] = {0xC4, kWhite, kBlue};
  WriteChanges(shown, wanted, ColourDepth::TrueColour, out);
  // The two cells in between are written again rather than jumped over.
  EXPECT_EQ(out,
            "\x1b[2;6H\x1b[38;2;255;255;255;48;2;0;0;0m    "                                         // above
            "\x1b[3;5H \x1b[48;2;0;0;170mA\x1b[48;2;0;0;0m  \x1b[38;2;0;0;170m\xe2\x96\x88 "          // the row
            "\x1b[4;6H    "                                                                         // below
            "\x1b[24;80H \x1b[25;79H \x1b[38;2;255;255;255;48;2;0;0;170m\xe2\x94\x80");  // the corner cell
  out.clear();
  WriteChanges(shown, wanted, ColourDepth::TrueColour, out);
  EXPECT_EQ(out, "") << "shown has become the new picture";
}

TEST(ScreenWriterTest, ANewSizeClearsAndDrawsEveryCell) {
  Grid shown = Blank(80, 25), wanted = Blank(3, 2);
  wanted.cells[4] = {0x01, kBlue, kBlack};
  std::string out;
  WriteChanges(shown, wanted, ColourDepth::Palette256, out);
  // Cell 4 of a 3x2 grid is the middle of the second row. The blank after it is white on black
  // too, but a blank shows no foreground, so no colour change is sent for it.
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;231;48;5;16m   \x1b[2;1H \x1b[38;5;19m\xe2\x98\xba ");
  EXPECT_EQ(shown.columns, 3);
}

TEST(ScreenWriterTest, TheLastScreenIsLeftAsLinesWithColoursResetAtTheirEnds) {
  Grid grid = Blank(2, 2);
  grid.cells[1] = {'x', kBlue, kBlack};
  std::string out;
  // Each line sets both colours again because the reset before it dropped them.
  WriteLines(grid, ColourDepth::TrueColour, out);
  EXPECT_EQ(out,
            "\x1b[38;2;255;255;255;48;2;0;0;0m \x1b[38;2;0;0;170mx\x1b[0m\r\n"
            "\x1b[38;2;255;255;255;48;2;0;0;0m  \x1b[0m\r\n");
}

// The cube index is 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215, 255: 170,0,170 is
// nearest to 175,0,175, so 16 + 108 + 3 = 127. The greys are 8 + 10n from index 232: 85 is nearer
// to 88 (240) than to the cube's 95.
TEST(ScreenWriterTest, ColoursTakeTheNearestOfThe256ColourCubeAndGreys) {
  struct Case {
    uint32_t colour;
    int index;
  } cases[] = {
      {Rgb(0, 0, 0), 16},       {Rgb(255, 255, 255), 231}, {Rgb(0, 0, 170), 19},    {Rgb(170, 0, 170), 127},
      {Rgb(85, 85, 85), 240},   {Rgb(170, 170, 170), 248}, {Rgb(255, 255, 85), 227}, {Rgb(85, 255, 85), 83},
      {Rgb(238, 238, 238), 255}, {Rgb(8, 8, 8), 232},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest256(c.colour), c.index) << std::hex << c.colour;
}

TEST(ScreenWriterTest, TwentyFourBitColourOnlyWhereTheEnvironmentSaysSo) {
  EXPECT_EQ(ChooseDepth("truecolor", "xterm-256color"), ColourDepth::TrueColour);
  EXPECT_EQ(ChooseDepth("24bit", "screen"), ColourDepth::TrueColour);
  EXPECT_EQ(ChooseDepth("", "xterm-direct"), ColourDepth::TrueColour);
  EXPECT_EQ(ChooseDepth("", "xterm-256color"), ColourDepth::Palette256);
  EXPECT_EQ(ChooseDepth("", "linux"), ColourDepth::Palette256);
  EXPECT_EQ(ChooseDepth("yes", ""), ColourDepth::Palette256);
}

TEST(TextInMarginTest, TheScreenSitsTopLeftAndTheCellsBeyondItTakeTheBorderColour) {
  vga::TextCells text{2, 1, {{'a', kWhite, kBlack}, {'b', kBlack, kWhite}}};
  Grid grid;
  TextInMargin(text, 3, 2, kBlue, grid);
  ASSERT_EQ(grid.columns, 3);
  ASSERT_EQ(grid.rows, 2);
  const vga::TextCell margin{' ', kBlue, kBlue};
  EXPECT_EQ(grid.cells, (std::vector<vga::TextCell>{text.cells[0], text.cells[1], margin, margin, margin, margin}));
  TextInMargin(text, 2, 1, kBlue, grid);
  EXPECT_EQ(grid.cells, text.cells) << "a terminal of the screen's size has no margin";
}

TEST(HalfBlocksTest, APictureFillsTheTerminalAtFourToThreeInUpperHalfBlocks) {
  // 640x480: the upper half red, the lower half blue, but the very first line white.
  vga::Frame frame{640, 480, std::vector<uint8_t>(640 * 480 * 4)};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t colour = y == 0 ? kWhite : y < 240 ? Rgb(255, 0, 0) : kBlue;
      std::memcpy(&frame.rgba[size_t(y * 640 + x) * 4], &colour, 4);
    }
  Grid grid;
  HalfBlocks(frame, 80, 24, grid);
  ASSERT_EQ(grid.columns, 80);
  ASSERT_EQ(grid.rows, 24);
  // 48 dots tall make 64 dots wide, centred: columns 8..71.
  auto at = [&](int column, int row) { return grid.cells[size_t(row * 80 + column)]; };
  EXPECT_EQ(at(7, 5), (vga::TextCell{0xDF, kBlack, kBlack}));
  EXPECT_EQ(at(72, 5), (vga::TextCell{0xDF, kBlack, kBlack}));
  EXPECT_EQ(at(8, 5), (vga::TextCell{0xDF, Rgb(255, 0, 0), Rgb(255, 0, 0)}));
  EXPECT_EQ(at(71, 23), (vga::TextCell{0xDF, kBlue, kBlue}));
  // The top dot covers ten lines, one of them white: their mean.
  EXPECT_EQ(at(40, 0).foreground, Rgb(255, 26, 26));
  EXPECT_EQ(PictureDots(640, 480, 80, 24), (display::Rect{8, 0, 64, 48}));
  // Mode 13h's 320x200 is shown 4:3 as well; a terminal too flat for it is filled in height.
  EXPECT_EQ(PictureDots(320, 200, 80, 24), (display::Rect{8, 0, 64, 48}));
  EXPECT_EQ(PictureDots(640, 480, 100, 60), (display::Rect{0, 22, 100, 75}));
}

TEST(HalfBlocksTest, AnEmptyOrShortFrameGivesBlackCells) {
  Grid grid;
  // Sixteen bytes hold only four of the 640x480 pixels. The cells must still come out as opaque
  // black, alpha 0xFF, not as the frame's zero bytes.
  HalfBlocks(vga::Frame{640, 480, std::vector<uint8_t>(16)}, 4, 2, grid);
  ASSERT_EQ(grid.cells.size(), 8u);
  for (const vga::TextCell& cell : grid.cells) EXPECT_EQ(cell, (vga::TextCell{0xDF, kBlack, kBlack}));
}

// Frames that follow one another with a few pixels drawn again, at sizes where each pixel lies in
// one dot and where the terminal has more dots than the picture pixels: always HalfBlocks' grid.
TEST(HalfBlocksTest, APictureKeptFromFrameToFrameIsTheWholeFramesHalfBlocks) {
  struct Case {
    int width, height, columns, rows;
  };
  for (const Case& c : {Case{1024, 768, 80, 25}, Case{320, 200, 80, 24}, Case{320, 200, 400, 150}}) {
    vga::Frame frame{c.width, c.height, std::vector<uint8_t>(size_t(c.width) * c.height * 4, 0x40)};
    HalfBlockPicture picture;
    picture.Update(frame, c.columns, c.rows);
    for (int step = 1; step <= 30; ++step) {
      frame.drawnRuns.clear();
      for (int k = 0; k < 5; ++k) {
        int line = (step * 37 + k * 101) % c.height, from = (step * 53 + k * 29) % (c.width - 10);
        frame.drawnRuns.push_back({line, from, from + 1 + k * 2});
        for (int x = from; x < from + 1 + k * 2; ++x) {
          uint32_t colour = Rgb(uint8_t(step * 8), uint8_t(x), uint8_t(line));
          std::memcpy(&frame.rgba[(size_t(line) * c.width + x) * 4], &colour, 4);
        }
      }
      Grid whole;
      HalfBlocks(frame, c.columns, c.rows, whole);
      ASSERT_EQ(picture.Update(frame, c.columns, c.rows).cells, whole.cells)
          << c.width << "x" << c.height << " in " << c.columns << "x" << c.rows << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace tty
