/*
 * Rebuilds the splash picture, its palette, the end screen and the song, and compares each with
 * its committed file byte for byte. The picture and palette are compared in packed form, so a
 * change in the packer makes them stale too. The other tests look at freshly made data instead of
 * the files and check the layout of pixel values, palette entries and text rows. Both picture
 * tests start from the same 8x8 font, read from the source tree.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/modloader_art/end_screen.h"
#include "tools/modloader_art/run_packer.h"
#include "tools/modloader_art/song.h"
#include "tools/modloader_art/splash_picture.h"

namespace {

// A file that cannot be opened reads as empty, so a missing file fails the comparison.
std::string ReadFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(BRISEN_SOURCE_DIR) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModloaderArt, TheCommittedFilesAreWhatTheGeneratorMakes) {
  std::string font = ReadFile("resources/platform/rom8x8.bin");
  auto picture = modloader_art::MakeSplashPicture({font.begin(), font.end()});
  EXPECT_EQ(ReadFile("resources/modloader/picture.pak"), modloader_art::PackRuns(picture.pixels));
  EXPECT_EQ(ReadFile("resources/modloader/palette.pak"), modloader_art::PackRuns(picture.palette));
  EXPECT_EQ(ReadFile("resources/modloader/end_screen.bin"), modloader_art::MakeEndScreen());
  EXPECT_EQ(ReadFile("music/ZK-SONG.MOD"), modloader_art::MakeSong());
}

TEST(ModloaderArt, ThePictureKeepsToTheBandLayoutAndThePaletteToItsFixedEntries) {
  std::string font = ReadFile("resources/platform/rom8x8.bin");
  auto picture = modloader_art::MakeSplashPicture({font.begin(), font.end()});
  // Values 109 to 222 must not occur in the picture.
  for (uint8_t pixel : picture.pixels) ASSERT_TRUE(pixel <= 108 || pixel >= 223) << int(pixel);
  // Three bytes make an entry, so these 669 bytes are entries 0 to 222, and i / 3 names the
  // failing one.
  for (size_t i = 0; i < 223 * 3; ++i) ASSERT_EQ(picture.palette[i], 0) << "entry " << i / 3;
  EXPECT_EQ(picture.palette.back(), 0) << "the unpacker never sets the last byte";
  // Every sixth of the screen across and down shows cubes, and every face of them: every wave shows.
  std::array<bool, 6> across{}, down{};
  std::array<bool, 3> faces{};
  for (uint8_t pixel : picture.pixels)
    if (pixel >= 1 && pixel <= 108) {
      // A cube pixel packs three numbers: 1 + across + 6 * down + 36 * face. Pixel 50 gives 49,
      // which is across 1, down 8 % 6 = 2 and face 1; the largest, 108, gives 5, 5 and 2, the last
      // index of each array.
      across[size_t((pixel - 1) % 6)] = down[size_t((pixel - 1) / 6 % 6)] = faces[size_t((pixel - 1) / 36)] = true;
    }
  for (bool shown : across) EXPECT_TRUE(shown);
  for (bool shown : down) EXPECT_TRUE(shown);
  for (bool shown : faces) EXPECT_TRUE(shown);
}

TEST(ModloaderArt, TheEndScreenLeavesItsLastRowsEmpty) {
  std::string screen = modloader_art::MakeEndScreen();
  ASSERT_EQ(screen.size(), 4000u);
  // Cells 1680 to 1999 are rows 22 to 25. A cell is a character byte followed by an attribute
  // byte, so cell * 2 looks at the character and leaves the attribute free.
  for (size_t cell = 21 * 80; cell < 25 * 80; ++cell) ASSERT_EQ(screen[cell * 2], ' ') << cell;
  // A row is 160 bytes, and a blank one in attribute 7 holds nothing but spaces and 0x07 bytes.
  // Any other byte counts as content.
  for (int row : {2, 7, 15, 17, 21}) EXPECT_NE(screen.substr(size_t(row - 1) * 160, 160).find_first_not_of(" \x07"), std::string::npos) << row;
}

}  // namespace
