// Shots as PNG files: a palette where the frame has at most 256 colours, true colour beyond,
// decoding to the frame's pixels either way.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/display/headless/headless.h"
#include "platform/display/common/png_encoder.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/machine_fixture.h"

namespace headless {
namespace {

// The sum is 8 + 4 + 4 + 4 + 4 + 1 = 25.
constexpr int kColourTypeOffset = 25;  // signature, IHDR's length and type, width, height, depth

// Colours change every three pixels, so the 1200 pixels give at most 400 of them. The multiplier
// is odd, so the low 24 bits stay distinct for different indices even when the product runs past
// them. Every seventh pixel takes `alpha`, which can double the distinct RGBA values: 16 colours
// become 32, still few enough for a palette.
vga::Frame FrameOf(int colours, uint8_t alpha) {
  vga::Frame frame;
  frame.width = 40;
  frame.height = 30;
  frame.rgba.resize(size_t(frame.width) * frame.height * 4);
  for (size_t pixel = 0; pixel < size_t(frame.width) * frame.height; ++pixel) {
    uint32_t colour = uint32_t(pixel / 3 % size_t(colours)) * 0x010305u;
    uint8_t bytes[4] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), pixel % 7 ? uint8_t(0xFF) : alpha};
    std::memcpy(frame.rgba.data() + pixel * 4, bytes, 4);
  }
  return frame;
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast keeps a byte above 0x7F from being sign-extended where char is signed, which would
  // set all the higher bits.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

// The chunk types in order, each chunk's CRC checked (decoders differ in which ones they check).
std::string ChunksWithTheirCrcs(const std::string& bytes) {
  std::string types;
  // The walk starts after the 8-byte signature. Each chunk takes 12 bytes besides its data:
  // length, type and CRC.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t length = BigEndian(bytes, at);
    // The length comes from the file, so it is checked before the CRC reads that many bytes.
    if (at + 12 + length > bytes.size()) return types + " overruns";
    auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    // A chunk's CRC covers its type and data but not its length, hence the 4 added to the length.
    bool good = crc32_z(0, typeAndData, 4 + length) == BigEndian(bytes, at + 8 + length);
    types += bytes.substr(at + 4, 4) + (good ? " " : "(bad CRC) ");
    at += 12 + length;
  }
  return types;
}

TEST(PngWriterTest, APaletteUpTo256ColoursTrueColourBeyondTheSamePixelsEither) {
  struct Case {
    const char* what;
    int colours;
    uint8_t alpha;
    int colourType;
  } cases[] = {
      {"a text screen's few colours", 16, 0xFF, 3},
      {"a 256-colour mode's all", 256, 0xFF, 3},
      {"a colour drawn translucent keeps its alpha", 16, 0x40, 3},
      {"more than 256", 400, 0xFF, 6},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    vga::Frame frame = FrameOf(c.colours, c.alpha);
    std::string path = dir.path() + "/shot.png";
    ASSERT_TRUE(WritePng(frame, path)) << c.what;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is asserted first because the next line indexes the bytes directly.
    ASSERT_GT(bytes.size(), size_t(kColourTypeOffset)) << c.what;
    EXPECT_EQ(int(bytes[kColourTypeOffset]), c.colourType) << c.what;
    // A palette holds only RGB, so the translucent case needs a tRNS chunk for its alpha; true
    // colour carries alpha in the pixels and needs neither chunk.
    const char* chunks = c.colourType == 6 ? "IHDR IDAT IEND " : c.alpha == 0xFF ? "IHDR PLTE IDAT IEND " : "IHDR PLTE tRNS IDAT IEND ";
    EXPECT_EQ(ChunksWithTheirCrcs(bytes), chunks) << c.what;
    vga::Frame decoded;
    ASSERT_TRUE(testing_support::ReadPng(path, decoded)) << c.what;
    EXPECT_EQ(decoded.width, frame.width);
    EXPECT_EQ(decoded.height, frame.height);
    EXPECT_TRUE(decoded.rgba == frame.rgba) << c.what;
  }
}

// Chunks of the caller's (the texts of a picture) go between the header's and the image data.
TEST(PngWriterTest, TheCallersChunksComeBeforeTheImageDataEachWithItsCrc) {
  testing_support::TempDir dir;
  std::string path = dir.path() + "/texts.png";
  display::PngHeader header;
  header.width = 8;
  header.height = 2;
  header.colourType = display::kPaletteColours;
  header.palette = {0, 0, 0, 255, 255, 255};
  // The lengths are given because the texts contain zero bytes, at which a plain C string would
  // end: 5 + 1 + 4 = 10, and 5 + 5 + 2 = 12.
  header.extra = {{"tEXt", std::string("Title\0Dawn", 10)}, {"iTXt", std::string("Title\0\0\0\0\0\xc3\x84", 12)}};
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(display::EncodePng(file, header, [](uint32_t, uint32_t count, uint8_t* rows, size_t stride) {
    for (uint32_t row = 0; row < count; ++row) std::memset(rows + row * stride, 1, 8);
  }));
  std::fclose(file);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ChunksWithTheirCrcs(bytes), "IHDR PLTE tEXt iTXt IDAT IEND ");
  vga::Frame decoded;
  ASSERT_TRUE(testing_support::ReadPng(path, decoded));
  // Every pixel has index 1, the white entry of the palette, so a decoded 0 would mean the wrong
  // entry was used.
  EXPECT_EQ(decoded.rgba[0], 255);
}

}  // namespace
}  // namespace headless
