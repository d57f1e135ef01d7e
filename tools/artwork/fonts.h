#pragma once
// The viewer's three text-mode fonts: 256 glyphs of 16 bytes, the plain VGA font with our icons.
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

constexpr size_t kFontBytes = 4096;

// n = 1 browser, 2 viewing (the plain font, so art looks as it was drawn), 3 help.
std::vector<uint8_t> BuildFont(int n, const std::vector<uint8_t>& plainFont);
std::string FontFileName(int n);  // "brv-fnt1.bin" ...

}  // namespace artwork
