#pragma once
// modloader's 320x200 picture: a field of cubes whose three faces take DAC entries 1..108 by the
// band layout (entry 1 + X + 6Y + 36Z: X, Y the cube's sixth of the screen across and down, Z its
// face), so that the rotating bands turn the cubes, wave after wave; the title in fixed colours.
#include <cstdint>
#include <vector>

namespace modloader_art {

constexpr int kPictureWidth = 320, kPictureHeight = 200;

struct SplashPicture {
  std::vector<uint8_t> pixels;   // 64000, top row first
  std::vector<uint8_t> palette;  // 768: entries 223..255 set, the rest black
};

// romFont8x8: 256 glyphs of 8 bytes (the ROM font the text is lettered in).
SplashPicture MakeSplashPicture(const std::vector<uint8_t>& romFont8x8);

}  // namespace modloader_art
