#pragma once
// Our icon glyphs: pixel art drawn over the plain VGA font at the codes the browser and the help
// window print as icons.
#include <array>
#include <cstdint>
#include <vector>

namespace artwork {

constexpr int kGlyphBytes = 16;
using Glyph = std::array<uint8_t, kGlyphBytes>;

struct Icon {
  uint8_t code;
  Glyph glyph;
};

// Font 1, the browser font.
const std::vector<Icon>& BrowserIcons();
// Font 3, the help font: the browser's icons with the help window's bullet and symbol.
const std::vector<Icon>& HelpIcons();

// Every code that a font of ours draws as an icon; screens shown under those fonts avoid them.
bool IsIconCode(uint8_t code);

}  // namespace artwork
