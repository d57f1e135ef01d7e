// The PNG writer's stream: deflated rows, rows that repeat the one above written as copies of it,
// pieces on several threads; whatever the mix, it inflates to the rows painted.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/common/png_encoder.h"

namespace display {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The IDAT data inflated (zlib checks the Adler-32 too); empty when it does not inflate.
std::vector<uint8_t> Inflated(const std::vector<uint8_t>& png, size_t expected) {
  std::vector<uint8_t> stream;
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + BigEndian(png, at))
    if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0)
      stream.insert(stream.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + BigEndian(png, at)));
  std::vector<uint8_t> raw(expected + 1);
  uLongf size = uLongf(raw.size());
  if (uncompress(raw.data(), &size, stream.data(), uLong(stream.size())) != Z_OK) return {};
  raw.resize(size);
  return raw;
}

TEST(PngEncoderTest, RowsInflateAsPaintedWhateverRepeatsAndPieces) {
  struct Case {
    const char* what;
    uint32_t width, height;
    uint8_t colourType, bitDepth;
    int threads;
    int refused;  // times the spare cores are asked for before they come free
    std::vector<uint32_t> stretches;  // rows a pattern holds, in turn; odd ones repeat one row
  } cases[] = {
      {"long repeats within and across pieces, short ones, a repeat at the end", 720, 20000, kPaletteColours, 4, 3, 0,
       {1, 3000, 7, 30, 50, 2900, 4, 9000, 40, 5000}},
      {"cores that come free while the rows are written", 720, 30000, kPaletteColours, 4, 4, 12, {1, 29999}},
      {"one piece that ends in a repeat", 640, 400, kPaletteColours, 4, 1, 0, {2, 398}},
      {"a repeat from the first row on", 720, 3000, kPaletteColours, 4, 2, 0, {0, 3000}},
      {"rows too long to copy from the row above", 9000, 12, kRgbaColours, 8, 1, 0, {1, 11}},
  };
  for (const Case& c : cases) {
    PngHeader header;
    header.width = c.width;
    header.height = c.height;
    header.colourType = c.colourType;
    header.bitDepth = c.bitDepth;
    if (c.colourType == kPaletteColours) header.palette.assign(16 * 3, 0x40);
    size_t rowBytes = RowBytes(header);
    // Each row's pattern: its own in a varying stretch, the stretch's first row in a repeating one.
    std::vector<uint32_t> patternOf(c.height);
    for (uint32_t row = 0, stretch = 0, left = c.stretches[0]; row < c.height; ++row) {
      while (left == 0) left = c.stretches[++stretch];
      patternOf[row] = stretch % 2 && row > 0 ? patternOf[row - 1] : row;
      --left;
    }
    auto rowOf = [&](uint32_t row, uint8_t* bytes) {
      for (size_t at = 0; at < rowBytes; ++at) bytes[at] = uint8_t(patternOf[row] * 7 + at / 9 * (patternOf[row] % 5));
    };
    std::vector<uint8_t> expected;
    for (uint32_t row = 0; row < c.height; ++row) {
      expected.push_back(0);
      size_t at = expected.size();
      expected.resize(at + rowBytes);
      rowOf(row, expected.data() + at);
    }
    int asked = 0, given = 0;  // asked for under the writer's lock
    SpareCores spare{[&] { return ++asked > c.refused && given < c.threads - 1 ? ++given, true : false; },
                     [&] { --given; }, {}};  // asked again every 200 µs
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    ASSERT_TRUE(EncodePng(file, header, [&](uint32_t first, uint32_t count, uint8_t* rows, size_t stride) {
      for (uint32_t row = 0; row < count; ++row) rowOf(first + row, rows + row * stride);
    }, spare)) << c.what;
    std::fclose(file);
    std::vector<uint8_t> png(buffer, buffer + size);
    std::free(buffer);
    EXPECT_TRUE(Inflated(png, expected.size()) == expected) << c.what;
  }
}

}  // namespace
}  // namespace display
