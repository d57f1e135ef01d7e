// Builds the VGA card's ROM fonts from Debian console-data's default 8x16 font and its Latin-1
// 8x8 font (the letters and signs of the 8x8 ROM font):
//   rom_fonts [FONT.psf.gz [RESOURCES_DIR [FONT8x8.psf.gz]]]
// writes rom8x16.bin (256 glyphs x 16 rows) and rom8x8.bin (256 x 8), glyphs at their code page
// 437 codes, one byte a row, leftmost pixel in bit 7.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "platform/display/common/cp437.h"
#include "tools/rom_fonts/font_8x8.h"
#include "tools/rom_fonts/psf_font.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr const char* kDefault8x8Font = "/usr/share/consolefonts/lat1-08.psf.gz";

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return bool(out);
}

std::optional<rom_fonts::PsfFont> ReadFont(const std::string& path, int width, int height) {
  std::string error;
  auto font = rom_fonts::ReadPsf(path, error);
  if (!font) {
    std::fprintf(stderr, "rom_fonts: %s\n", error.c_str());
  } else if (font->width != width || font->height != height) {
    std::fprintf(stderr, "rom_fonts: %s is %dx%d, not %dx%d\n", path.c_str(), font->width, font->height, width, height);
    font.reset();
  }
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontPath = argc > 1 ? argv[1] : kDefaultFont;
  std::string outDir = argc > 2 ? argv[2] : BRISEN_RESOURCES_DIR;
  std::string smallPath = argc > 3 ? argv[3] : kDefault8x8Font;

  auto psf = ReadFont(fontPath, 8, 16);
  auto designed = ReadFont(smallPath, 8, 8);
  if (!psf || !designed) return 1;

  // Code 0 is a blank in the ROM; the console font has no glyph for U+0000.
  rom_fonts::Font8x16 tall{};
  for (int code = 1; code < 256; ++code) {
    auto found = psf->glyphForChar.find(cp437::ToUnicode(uint8_t(code)));
    if (found == psf->glyphForChar.end()) {
      std::fprintf(stderr, "rom_fonts: %s has no glyph for code %02Xh (U+%04X)\n", fontPath.c_str(), code,
                   unsigned(cp437::ToUnicode(uint8_t(code))));
      return 1;
    }
    const auto& glyph = psf->glyphs[size_t(found->second)];
    std::copy(glyph.begin(), glyph.end(), tall.begin() + code * 16);
  }
  rom_fonts::Font8x8 small = rom_fonts::Make8x8(tall, rom_fonts::DesignedGlyphs(*designed));

  if (!WriteFile(outDir + "/rom8x16.bin", tall.data(), tall.size()) ||
      !WriteFile(outDir + "/rom8x8.bin", small.data(), small.size())) {
    std::fprintf(stderr, "rom_fonts: cannot write into %s\n", outDir.c_str());
    return 1;
  }
  std::printf("rom_fonts: wrote %s/rom8x16.bin and rom8x8.bin\n", outDir.c_str());
  return 0;
}
