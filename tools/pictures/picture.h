#pragma once
// A paletted picture as the gallery stores it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;            // palette indices, row after row
  std::array<uint8_t, 768> palette{};     // red, green, blue per entry, as the file stores them
  uint8_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A picture of that size, every pixel colour 0.
Picture Canvas(int width, int height);
// The 4x4 ordered-dither threshold at a pixel, in [0, 1): smooth ramps from few palette entries.
double Dither(int x, int y);

// A file of the gallery: its path below the project root and its bytes.
struct OutputFile {
  std::string path;
  std::string bytes;
};

Picture Aurora();  // 640x480, an 8-bit colour table
Picture Plasma();  // 640x480, a 6-bit colour table, as VGA paint programs stored the DAC
// The picture as a GIF87a file: one image, a global table of 256 entries, not interlaced.
std::string EncodeGif87a(const Picture& picture);
std::vector<OutputFile> GalleryPictures();

}  // namespace pictures
