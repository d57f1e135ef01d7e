/*
 * Builds each font as a copy of the plain one with icon glyphs written over it.
 */
#include "tools/artwork/fonts.h"

#include <stdexcept>

#include "tools/artwork/icon_glyphs.h"

namespace artwork {

std::vector<uint8_t> BuildFont(int n, const std::vector<uint8_t>& plainFont) {
  if (plainFont.size() != kFontBytes) throw std::runtime_error("the plain font is not 4096 bytes");
  std::vector<uint8_t> font = plainFont;
  if (n == 2) return font;
  // A glyph starts at its code times the glyph size, so code 65 begins at byte 1040.
  for (const Icon& icon : n == 1 ? BrowserIcons() : HelpIcons())
    std::copy(icon.glyph.begin(), icon.glyph.end(), font.begin() + icon.code * kGlyphBytes);
  return font;
}

std::string FontFileName(int n) { return "brv-fnt" + std::to_string(n) + ".bin"; }

}  // namespace artwork
