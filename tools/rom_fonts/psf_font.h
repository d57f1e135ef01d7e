#pragma once
// A Linux console font (PSF1 or PSF2, plain or gzip-compressed): glyph bitmaps and the Unicode
// characters each glyph stands for.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rom_fonts {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // height x bytesPerRow bytes each, top row first
  std::map<char32_t, int> glyphForChar;      // first glyph that lists the character
};

// The font in the file, or nothing with `error` saying why.
std::optional<PsfFont> ReadPsf(const std::string& path, std::string& error);

}  // namespace rom_fonts
