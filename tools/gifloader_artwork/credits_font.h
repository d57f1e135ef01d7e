#pragma once
// The credits screen's font: a slanted bold face drawn over the shapes of the VGA font, in the
// 8192-byte layout of the font plane (256 slots of 32 bytes, 16 scan lines used).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gifloader_artwork {

constexpr size_t kPlainFontBytes = 4096;  // 256 glyphs of 16 lines
constexpr size_t kCreditsFontBytes = 8192;

std::vector<uint8_t> BuildCreditsFont(const std::vector<uint8_t>& plainFont);

}  // namespace gifloader_artwork
