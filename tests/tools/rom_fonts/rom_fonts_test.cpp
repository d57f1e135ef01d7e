#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/rom_fonts/font_8x8.h"
#include "tools/rom_fonts/psf_font.h"

namespace {

constexpr const char* kDesignedFont = "/usr/share/consolefonts/lat1-08.psf.gz";

std::string ReadFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(BRISEN_SOURCE_DIR) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 8x8 ROM font's letters, digits and signs read at 320x200 (modloader's caption, the 50-line
// view): they are those of the console font drawn at 8x8, not the 8x16 glyphs squeezed, where lower
// case s turned into 8. The committed font is what the tool makes of the committed 8x16 one.
TEST(RomFonts, The8x8FontTakesItsTextGlyphsFromAFontDrawnAt8x8) {
  std::string error;
  auto psf = rom_fonts::ReadPsf(kDesignedFont, error);
  if (!psf) GTEST_SKIP() << "console-data's 8x8 font is not installed: " << error;
  ASSERT_EQ(psf->height, 8);
  rom_fonts::Designed8x8 designed = rom_fonts::DesignedGlyphs(*psf);
  std::string tall = ReadFile("resources/platform/rom8x16.bin"), small = ReadFile("resources/platform/rom8x8.bin");
  ASSERT_EQ(tall.size(), 4096u);
  ASSERT_EQ(small.size(), 2048u);
  rom_fonts::Font8x16 tallFont;
  std::copy(tall.begin(), tall.end(), tallFont.begin());
  rom_fonts::Font8x8 made = rom_fonts::Make8x8(tallFont, designed);
  EXPECT_EQ(std::string(made.begin(), made.end()), small) << "resources/platform/rom8x8.bin is stale";

  for (char c : std::string("press a key ZK-SONG abcdefghijklmnopqrstuvwxyz0123456789")) {
    ASSERT_TRUE(designed[uint8_t(c)]) << c;
    EXPECT_TRUE(std::equal(designed[uint8_t(c)]->begin(), designed[uint8_t(c)]->end(), &made[uint8_t(c) * 8u])) << c;
  }
  EXPECT_FALSE(std::equal(&made['s' * 8u], &made['s' * 8u] + 8, &made['8' * 8u]));
  // The graphics glyphs stay made from the 8x16 font, whatever the 8x8 design holds for them.
  rom_fonts::Font8x8 alone = rom_fonts::Make8x8(tallFont, {});
  for (int code = 0xB0; code <= 0xDF; ++code)
    EXPECT_TRUE(std::equal(&made[size_t(code) * 8], &made[size_t(code) * 8] + 8, &alone[size_t(code) * 8])) << code;
}

}  // namespace
