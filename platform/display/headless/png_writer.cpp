/*
 * Writes a frame as a PNG, one byte a pixel when its colours fit a palette and four when they
 * don't. The header is settled first, because the row length depends on its colour type; the
 * encoder then fetches rows through a callback that copies from the chosen buffer.
 */
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/display/common/png_encoder.h"
#include "platform/display/headless/headless.h"

namespace headless {
namespace {

constexpr size_t kMostPaletteColours = 256;

// The frame's colours as a palette and each pixel's index in it, when it has at most 256 (every
// text and 256-colour mode); false for more.
bool IndexColours(const vga::Frame& frame, display::PngHeader& header, std::vector<uint8_t>& indices) {
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint32_t> colours;
  size_t pixels = size_t(frame.width) * size_t(frame.height);
  indices.resize(pixels);
  uint32_t last = 0;
  uint8_t lastIndex = 0;
  for (size_t pixel = 0; pixel < pixels; ++pixel) {
    uint32_t rgba;
    std::memcpy(&rgba, frame.rgba.data() + pixel * 4, 4);
    // The first pixel must be looked up even if it equals the initial 0, or its colour would never
    // enter the palette.
    if (pixel == 0 || rgba != last) {  // runs of one colour are the rule
      auto [at, added] = index.try_emplace(rgba, uint8_t(colours.size()));
      if (added) {
        // The 257th colour ends the attempt before its index, wrapped to 0, is used.
        if (colours.size() == kMostPaletteColours) return false;
        colours.push_back(rgba);
      }
      last = rgba;
      lastIndex = at->second;
    }
    indices[pixel] = lastIndex;
  }
  bool opaque = true;
  for (uint32_t rgba : colours) {
    // The bytes come back in the order memcpy read them, so red, green, blue, alpha holds on any
    // byte order.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    header.palette.insert(header.palette.end(), bytes, bytes + 3);
    header.transparency.push_back(bytes[3]);
    opaque = opaque && bytes[3] == 0xFF;
  }
  if (opaque) header.transparency.clear();
  header.colourType = display::kPaletteColours;
  return true;
}

}  // namespace

bool WritePng(const vga::Frame& frame, std::FILE* file) {
  // The copies below don't check bounds, so a frame with too few bytes is turned away here.
  if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() < size_t(frame.width) * frame.height * 4) return false;
  display::PngHeader header;
  header.width = uint32_t(frame.width);
  header.height = uint32_t(frame.height);
  std::vector<uint8_t> indices;
  bool indexed = IndexColours(frame, header, indices);
  if (!indexed) {  // true colour with alpha
    header.palette.clear();
    header.transparency.clear();
    header.colourType = display::kRgbaColours;
  }
  const std::vector<uint8_t>& pixels = indexed ? indices : frame.rgba;
  size_t rowBytes = display::RowBytes(header);
  // Calls may overlap on several threads: each reads shared pixels and writes only its own rows.
  return display::EncodePng(file, header, [&](uint32_t first, uint32_t count, uint8_t* rows, size_t stride) {
    for (uint32_t row = 0; row < count; ++row)
      std::memcpy(rows + row * stride, pixels.data() + size_t(first + row) * rowBytes, rowBytes);
  });
}

bool WritePng(const vga::Frame& frame, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = WritePng(frame, file);
  // Closing comes first, so the file is closed even after a failed write, and a failed final flush
  // counts as failure.
  return std::fclose(file) == 0 && ok;
}

}  // namespace headless
