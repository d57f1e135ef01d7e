/*
 * Checks the byte strings written for the kitty and sixel image protocols, and which environments
 * get kitty's. The kitty test takes the output apart again, joining the payloads, decoding and
 * inflating them, and compares the result with the frame's own pixels. The sixel tests compare a
 * tiny picture with its exact bytes and look only at the colour registers of a large one.
 */
#include "platform/display/tty/detail/image_protocols.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/display/tty/detail/cell_grid.h"

namespace tty {
namespace {

// The colours go row by row, width * height of them; their bytes in memory are copied unchanged as
// the pixels' RGBA.
vga::Frame FrameOf(int width, int height, const std::vector<uint32_t>& colours) {
  vga::Frame frame{width, height, std::vector<uint8_t>(colours.size() * 4)};
  std::memcpy(frame.rgba.data(), colours.data(), frame.rgba.size());
  return frame;
}

// Stops at the first character outside the alphabet, so padding ends the text and leftover bits
// are dropped. "TQ==" gives 19 and 16, twelve bits worth 1232; shifted right by 4 that is 77, the
// single byte 'M'.
std::vector<uint8_t> FromBase64(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    size_t digit = kDigits.find(c);
    if (digit == std::string::npos) break;
    group = group << 6 | uint32_t(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(uint8_t(group >> bits));
    }
  }
  return bytes;
}

TEST(ImageProtocolsTest, KittysGraphicsOnlyInTerminalsThatSpeakThemAndNotThroughTmux) {
  struct Case {
    ImageEnvironment environment;
    bool kitty;
  } cases[] = {
      {{"xterm-kitty", "", "", ""}, true},         {{"xterm-256color", "", "3", ""}, true},
      {{"xterm-256color", "WezTerm", "", ""}, true}, {{"xterm-ghostty", "", "", ""}, true},
      {{"xterm-256color", "", "", ""}, false},     {{"linux", "", "", ""}, false},
      {{"xterm-kitty", "", "1", "/tmp/tmux-0/default,1,0"}, false}, {{"tmux-256color", "", "1", ""}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(KittyGraphics(c.environment), c.kitty) << c.environment.term;
}

TEST(ImageProtocolsTest, TheKittyImageIsTheFramesPixelsCompressedInChunksOverTheCellsAsked) {
  // Noise compresses badly, so the image takes several chunks.
  std::vector<uint32_t> colours(64 * 64);
  uint32_t seed = 1;
  for (uint32_t& c : colours) c = (seed = seed * 1103515245 + 12345) | 0xFF000000;
  vga::Frame frame = FrameOf(64, 64, colours);
  std::string out;
  AppendKittyImage(frame, 30, 20, out);
  ASSERT_EQ(out.rfind(kKittyDeleteAll, 0), 0u) << "the picture before goes first";
  std::string payload;
  size_t chunks = 0;
  for (size_t at = kKittyDeleteAll.size(); at < out.size(); ++chunks) {
    ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0);
    size_t semicolon = out.find(';', at), end = out.find("\x1b\\", at);
    std::string control = out.substr(at + 3, semicolon - at - 3);
    if (chunks == 0) {
      EXPECT_EQ(control, "a=T,f=32,o=z,q=2,C=1,i=1,s=64,v=64,c=30,r=20,m=1");
    }
    payload += out.substr(semicolon + 1, end - semicolon - 1);
    EXPECT_LE(end - semicolon - 1, 4096u);
    at = end + 2;
    // Only the last chunk may say m=0, as that tells the terminal the image is complete.
    if (at == out.size()) {
      EXPECT_EQ(control, "m=0");
    }
  }
  EXPECT_GT(chunks, 1u);
  std::vector<uint8_t> packed = FromBase64(payload), pixels(frame.rgba.size());
  uLongf size = uLongf(pixels.size());
  ASSERT_EQ(uncompress(pixels.data(), &size, packed.data(), uLong(packed.size())), Z_OK);
  EXPECT_EQ(pixels, frame.rgba);
}

TEST(ImageProtocolsTest, TheSixelImageIsTheScaledPictureColourByColourInBandsOfSix) {
  uint32_t red = Opaque(255, 0, 0), blue = Opaque(0, 0, 170);
  // 2x2 pixels: red above, blue below; drawn at 4x8 the blue starts in row 4 and fills band two.
  vga::Frame frame = FrameOf(2, 2, {red, red, blue, blue});
  std::string out;
  AppendSixelImage(frame, 4, 8, out);
  // Each sixel character is 63 plus a bit per row, the top row lowest. Red in rows 0 to 3 is 15,
  // so 'N'; blue in rows 4 and 5 is 48, so 'o'; rows 6 and 7 give 3, so 'B'.
  EXPECT_EQ(out, "\x1bP0;1;0q\"1;1;4;8#0;2;100;0;0#1;2;0;0;67"
                 "#0!4N$#1!4o-#1!4B\x1b\\");
  out.clear();
  AppendSixelImage(vga::Frame{2, 2, {}}, 4, 8, out);
  EXPECT_EQ(out, "") << "a frame without its pixels";
}

TEST(ImageProtocolsTest, APictureOfMoreThan256ColoursTakesTheColourCube) {
  std::vector<uint32_t> colours;
  // Red wraps to 0 at 256, but green is 128 by then, so all 300 colours differ.
  for (int i = 0; i < 300; ++i) colours.push_back(Opaque(uint8_t(i), uint8_t(i / 2), 0));
  std::string out;
  AppendSixelImage(FrameOf(300, 1, colours), 300, 1, out);
  // Six levels a channel make 216 registers, 0 to 215, the last being white.
  EXPECT_NE(out.find("#215;2;100;100;100"), std::string::npos);
  EXPECT_EQ(out.find("#216;"), std::string::npos);
}

}  // namespace
}  // namespace tty
