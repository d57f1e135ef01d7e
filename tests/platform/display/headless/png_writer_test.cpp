// Shots as PNG files: a palette where the frame has at most 256 colours, true colour beyond,
// decoding to the frame's pixels either way.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/display/headless/headless.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/machine_fixture.h"

namespace headless {
namespace {

constexpr int kColourTypeOffset = 25;  // signature, IHDR's length and type, width, height, depth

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
    ASSERT_GT(bytes.size(), size_t(kColourTypeOffset)) << c.what;
    EXPECT_EQ(int(bytes[kColourTypeOffset]), c.colourType) << c.what;
    vga::Frame decoded;
    ASSERT_TRUE(testing_support::ReadPng(path, decoded)) << c.what;
    EXPECT_EQ(decoded.width, frame.width);
    EXPECT_EQ(decoded.height, frame.height);
    EXPECT_TRUE(decoded.rgba == frame.rgba) << c.what;
  }
}

}  // namespace
}  // namespace headless
