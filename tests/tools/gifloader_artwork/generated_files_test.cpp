// gifloader's artwork: the committed files are the generator's current output, and the picture
// is what the program expects, a GIF87a of 640x480 in 256 colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pc/pc.h"
#include "platform/svga/svga.h"
#include "resources/gifloader/embedded.h"
#include "resources/platform/embedded.h"
#include "tests/support/machine_fixture.h"
#include "tools/gifloader_artwork/credits_font.h"
#include "tools/gifloader_artwork/splash_picture.h"

namespace {

const std::filesystem::path kRoot = BRISEN_SOURCE_DIR;

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(resources::Blob blob) { return {blob.data, blob.data + blob.size}; }

// The order matters: the font is built first, compared with the embedded copy and then used to
// draw the picture. A change to the font can therefore make the committed picture stale as well.
TEST(GifLoaderArtwork, CommittedFilesAreWhatTheGeneratorMakes) {
  std::vector<uint8_t> font = gifloader_artwork::BuildCreditsFont(Bytes(resources::platform::Find("rom8x16.bin")));
  EXPECT_EQ(font.size(), 8192u);
  EXPECT_EQ(Bytes(resources::gifloader::Find("credits_font.bin")), font) << "stale: run gifloader_artwork";
  std::string gif = pictures::EncodeGif87a(gifloader_artwork::DrawSplashPicture(font));
  // The encoder returns a string, so it is copied into a byte vector to have the same type as the
  // file's contents.
  EXPECT_EQ(ReadFile(kRoot / "splash" / "xxx01.gfx"), std::vector<uint8_t>(gif.begin(), gif.end()))
      << "stale: run gifloader_artwork";
}

TEST(GifLoaderArtwork, ThePictureIsAGif87aOf640x480In256ColoursWithAnEightBitTable) {
  pc::Config config = testing_support::VirtualConfig();
  // The start directory has to be in the configuration before the reset, because the GIF calls
  // below name the picture without a path.
  config.hostStartDir = (kRoot / "splash").string();
  pc::Reset(config);
  int16_t width = 0, height = 0, colours = 0;
  PaletteBuffer palette{};
  ASSERT_EQ(SvgaGifInfo("xxx01.gfx", width, height, colours, palette), kGifOk);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(colours, 256);
  // A table of 6-bit values cannot go above 63, so one larger value is enough to show that the
  // table holds 8-bit values.
  EXPECT_GT(*std::max_element(palette.begin(), palette.end()), 63) << "8-bit values, which the program divides by 4";
  // The graphics mode is set before the drawing call, which needs a screen to draw on; reading the
  // header above does not.
  SvgaMode640x480();
  EXPECT_EQ(SvgaGifDraw(1, 0, 0, "xxx01.gfx"), kGifOk);
}

}  // namespace
