#pragma once
// Writing a picture as a GIF87a file through giflib's encoder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gifloader_artwork {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;                  // width x height palette indices, top row first
  std::array<uint8_t, 768> palette{};           // 8-bit red, green, blue per entry
};

// Bytes of the file: a 256-colour global table, one image, not interlaced. Empty on failure.
std::vector<uint8_t> EncodeGif87a(const Picture& picture);

}  // namespace gifloader_artwork
