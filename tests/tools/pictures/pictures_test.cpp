// The gallery's pictures: current generator output, GIF87a at 640x480, one table of 8-bit values
// and one of 6-bit values, so that both palette rules of the viewer show.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/gif_fixture.h"
#include "tools/pictures/picture.h"

namespace {

const std::string kRoot = BRISEN_SOURCE_DIR;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GalleryPictures, CommittedPicturesAreTheGeneratorsGif87aFiles) {
  for (const pictures::OutputFile& file : pictures::GalleryPictures()) {
    EXPECT_EQ(ReadFile(kRoot + "/" + file.path), file.bytes) << file.path << " is stale: run brisen_pictures";
    EXPECT_EQ(file.bytes.substr(0, 6), "GIF87a") << file.path;
    testing_support::DecodedGif decoded;
    ASSERT_TRUE(testing_support::DecodeWithGiflib(kRoot + "/" + file.path, decoded)) << file.path;
    EXPECT_EQ(decoded.width, 640);
    EXPECT_EQ(decoded.height, 480);
  }
}

TEST(GalleryPictures, OneTableHoldsEightBitValuesTheOtherSixBit) {
  uint8_t aurora = 0, plasma = 0;
  for (uint8_t v : pictures::Aurora().palette) aurora = std::max(aurora, v);
  for (uint8_t v : pictures::Plasma().palette) plasma = std::max(plasma, v);
  EXPECT_GT(aurora, 63);
  EXPECT_EQ(plasma, 63);
}

}  // namespace
