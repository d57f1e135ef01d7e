#pragma once
// PNG files written from rows that the caller paints in pieces, for the shots and the batch
// exporter alike. The rows are deflated at a fast level (text art repeats its scan lines, which
// even the fastest match finder catches), long stretches of rows that repeat the row above
// written as copies of it without deflate, a tall image in pieces on several threads, each piece
// its own deflate blocks, joined as one stream as parallel gzip joins them.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/common/helper_threads.h"

namespace display {

constexpr uint8_t kPaletteColours = 3, kRgbaColours = 6;  // PNG colour types

// A chunk the caller makes: its four letters, and its data without the length and checksum.
struct PngChunk {
  std::string type;
  std::string data;
};

struct PngHeader {
  uint32_t width = 0, height = 0;
  uint8_t bitDepth = 8;
  uint8_t colourType = kRgbaColours;
  std::vector<uint8_t> palette;       // red, green, blue of each entry, for kPaletteColours
  std::vector<uint8_t> transparency;  // alpha of the first entries; empty when every one is opaque
  std::vector<PngChunk> extra;        // written before the image data (text, say)
};

// The bytes of one row as the file stores them, without its filter byte.
size_t RowBytes(const PngHeader& header);

// Paints the bytes of rows first..first+count-1, `stride` bytes apart from `rows` on; called at once
// from several threads for different rows.
using RowPainter = std::function<void(uint32_t first, uint32_t count, uint8_t* rows, size_t stride)>;

// Writes the PNG to `file` (left open), a tall image on the caller's thread and those of the spare
// cores; false when writing failed. Without spare cores, on the caller's thread alone.
bool EncodePng(std::FILE* file, const PngHeader& header, const RowPainter& paint, const SpareCores& spare = {});

}  // namespace display
