/*
 * Checks the table from code page 437 bytes to Unicode, by samples and for duplicates, and the
 * UTF-8 made from it.
 */
#include "platform/display/common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, MapsEveryByteToADistinctGlyph) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x01, 0x263A}, {0x07, 0x2022}, {0x0D, 0x266A}, {0x1A, 0x2192}, {0x1B, 0x2190}, {0x41, 'A'},
      {0x7F, 0x2302}, {0x80, 0x00C7}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xDB, 0x2588},
      {0xDF, 0x2580}, {0xE1, 0x00DF}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) EXPECT_EQ(uint32_t(cp437::ToUnicode(c.byte)), uint32_t(c.glyph)) << int(c.byte);

  // Byte 0 is left out of the set because it reads as a space, the same glyph as byte 0x20, and
  // would look like a duplicate.
  std::set<char32_t> glyphs;
  for (int b = 1; b < 256; ++b) glyphs.insert(cp437::ToUnicode(uint8_t(b)));
  EXPECT_EQ(glyphs.size(), 255u) << "no two bytes share a glyph";
  EXPECT_EQ(cp437::ToUnicode(0), U' ') << "the empty glyph reads as a blank";
}

// The samples cover encodings of one, two and three bytes.
TEST(Cp437, EncodesGlyphsAsUtf8) {
  EXPECT_EQ(cp437::ToUtf8('A'), "A");
  EXPECT_EQ(cp437::ToUtf8(0x9B), "\xC2\xA2");      // U+00A2
  EXPECT_EQ(cp437::ToUtf8(0xDB), "\xE2\x96\x88");  // U+2588
}

}  // namespace
