// Cells into pixels and into text: cell widths, blink and iCE colours, the 9th dot, the escapes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "render/png_picture.h"
#include "render/text_picture.h"
#include "render/trim_rows.h"
#include "tests/platform/vga/png_file.h"

namespace render {
namespace {

// One row: the given cells first, blanks on black after them; glyphs whose rows are all lit
// for 0xFE and 0xC4 (a line graphic), the left half lit for 'A', none for the rest.
CellPicture OneRow(std::initializer_list<std::pair<uint8_t, uint8_t>> cells) {
  CellPicture picture;
  picture.cells.assign(kRowBytes, 0);
  int column = 0;
  for (auto [character, attribute] : cells) {
    picture.cells[size_t(column) * 2] = character;
    picture.cells[size_t(column) * 2 + 1] = attribute;
    ++column;
  }
  for (int bright = 0; bright < 2; ++bright)
    for (int line = 0; line < kMaxCellHeight; ++line) {
      picture.glyphs[bright][0xFE][line] = 0xFF;
      picture.glyphs[bright][0xC4][line] = 0xFF;
      picture.glyphs[bright]['A'][line] = 0xF0;
    }
  for (int c = 0; c < 16; ++c) picture.palette[c] = 0xFF000000u | uint32_t(c * 16);
  return picture;
}

std::vector<uint8_t> ScanLine(const CellPicture& picture, const Drawing& drawing) {
  size_t width = size_t(kColumns * drawing.cellWidth);
  std::vector<uint8_t> packed(width / 2), indices;
  DrawPackedLines(picture, drawing, 0, 1, packed.data(), packed.size());
  for (size_t x = 0; x < width; ++x) indices.push_back(x % 2 ? packed[x / 2] & 0x0F : packed[x / 2] >> 4);
  return indices;
}

TEST(PicturesTest, CellColoursAndDots) {
  struct Case {
    const char* what;
    uint8_t character, attribute;
    Drawing drawing;
    std::vector<uint8_t> dots;  // the first cell's
  } cases[] = {
      {"lit glyph in its foreground", 0xFE, 0x1E, {9, false}, {14, 14, 14, 14, 14, 14, 14, 14, 1}},
      {"half lit", 'A', 0x1E, {9, false}, {14, 14, 14, 14, 1, 1, 1, 1, 1}},
      {"line graphics repeat the 8th dot", 0xC4, 0x07, {9, false}, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
      {"8-dot cells", 0xFE, 0x1E, {8, false}, {14, 14, 14, 14, 14, 14, 14, 14}},
      {"blink shown in its visible phase", 'A', 0x9C, {9, false}, {12, 12, 12, 12, 1, 1, 1, 1, 1}},
      {"iCE: bit 7 a bright background", 'A', 0x9C, {9, true}, {12, 12, 12, 12, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    CellPicture picture = OneRow({{c.character, c.attribute}});
    std::vector<uint8_t> line = ScanLine(picture, c.drawing);
    EXPECT_EQ(std::vector<uint8_t>(line.begin(), line.begin() + c.drawing.cellWidth), c.dots) << c.what;
    EXPECT_EQ(line[size_t(c.drawing.cellWidth)], 0) << c.what << ": the second cell starts after the first";
  }
}

TEST(PicturesTest, TheNinthDotRepeatsOnlyForLineGraphicsWhenTheCardSaysSo) {
  CellPicture picture = OneRow({{0xC4, 0x07}, {0xFE, 0x07}});
  std::vector<uint8_t> line = ScanLine(picture, {});
  EXPECT_EQ(line[8], 7);   // C4h: a line graphic
  EXPECT_EQ(line[17], 0);  // FEh lies outside C0h-DFh
  picture.lineGraphics = false;
  EXPECT_EQ(ScanLine(picture, {})[8], 0);
}

// A picture tall enough that its rows are deflated in several pieces, each row different: it
// decodes to its cells' pixels, the pieces' seams included.
TEST(PicturesTest, ATallPictureDecodesToItsCellsPixels) {
  CellPicture picture;
  picture.cellHeight = 8;
  constexpr int kRows = 1500;  // 12,000 scan lines of 361 bytes: a few pieces
  uint32_t seed = 1;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, uint8_t(seed >> 16); };
  for (size_t i = 0; i < size_t(kRows) * kRowBytes; ++i) picture.cells.push_back(next());
  for (auto& font : picture.glyphs)
    for (auto& glyph : font)
      for (uint8_t& line : glyph) line = next();
  for (int c = 0; c < 16; ++c) picture.palette[c] = 0xFF000000u | uint32_t(c * 0x0F0D0B);
  FILE* file = std::tmpfile();
  ASSERT_TRUE(WritePng(picture, {}, file));
  std::string path = "/proc/self/fd/" + std::to_string(fileno(file));
  vga::Frame frame;
  ASSERT_TRUE(testing_support::ReadPng(path, frame));
  std::fclose(file);
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, kRows * 8);
  std::vector<uint8_t> packed(360);
  for (int y = 0; y < frame.height; ++y) {
    DrawPackedLines(picture, {}, y, 1, packed.data(), packed.size());
    for (int x = 0; x < frame.width; ++x) {
      uint8_t index = x % 2 ? packed[size_t(x / 2)] & 0x0F : packed[size_t(x / 2)] >> 4;
      uint32_t rgba;
      std::memcpy(&rgba, frame.rgba.data() + (size_t(y) * frame.width + x) * 4, 4);
      ASSERT_EQ(rgba, picture.palette[index]) << x << "," << y;
    }
  }
}

std::string TextOf(const CellPicture& picture, const Drawing& drawing) {
  FILE* file = std::tmpfile();
  EXPECT_TRUE(WriteText(picture, drawing, file));
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  return text;
}

TEST(PicturesTest, TextHasGlyphsAndTheColoursWhereTheyChange) {
  CellPicture picture = OneRow({{'A', 0x1E}, {'B', 0x1E}, {0xC4, 0x9C}});
  picture.palette[14] = 0xFF55FFFF;  // red 255, green 255, blue 85 in memory order
  picture.palette[1] = 0xFFAA0000;
  picture.palette[12] = 0xFF5555FF;
  picture.palette[9] = 0xFFFF5555;
  std::string text = TextOf(picture, {});
  std::string expected = "\x1b[0;38;2;255;255;85;48;2;0;0;170mAB\x1b[0;38;2;255;85;85;48;2;0;0;170m\u2500" +
                         std::string("\x1b[0;38;2;0;0;0;48;2;0;0;0m") + std::string(77, ' ') + "\x1b[0m\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(TextOf(picture, {9, true}).find("48;2;85;85;255m\u2500"), std::string::npos) << "iCE background";
}

// A blank row under each case's row, as the view's last screen leaves them.
TEST(PicturesTest, TrimKeepsTheRowsUpToTheLastDrawnCell) {
  struct Case {
    const char* what;
    uint8_t character, attribute;
    Drawing drawing;
    int rows;
  } cases[] = {
      {"a lit glyph", 'A', 0x07, {}, 1},
      {"a blank on blue", ' ', 0x10, {}, 1},
      {"a blank on black", ' ', 0x07, {}, 0},
      {"a glyph without lit dots", 'B', 0x0F, {}, 0},
      {"a glyph in black on black", 'A', 0x00, {}, 0},
      {"blink on black: black", ' ', 0x8F, {}, 0},
      {"iCE: bit 7 a bright background", ' ', 0x80, {9, true}, 1},
  };
  for (const Case& c : cases) {
    CellPicture picture = OneRow({{c.character, c.attribute}});
    picture.cells.insert(picture.cells.begin(), kRowBytes, 0);  // a drawn row first
    picture.cells[0] = 0xFE;
    picture.cells[1] = 0x07;
    picture.cells.resize(size_t(kRowBytes) * 24);
    TrimBlankRows(picture, c.drawing);
    EXPECT_EQ(picture.Rows(), 1 + c.rows) << c.what;
  }
  CellPicture blank = OneRow({});
  blank.cells.resize(size_t(kRowBytes) * 24);
  TrimBlankRows(blank, {});
  EXPECT_EQ(blank.Rows(), 1) << "nothing drawn keeps the first row";
}

}  // namespace
}  // namespace render
