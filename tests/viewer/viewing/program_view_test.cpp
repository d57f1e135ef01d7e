// The whole viewer: tagging two files in the file menu, Enter, both viewed in turn, and the menu back;
// the gallery's pictures on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/gif_fixture.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/startup.h"

namespace viewing_test {
namespace {

TEST(ProgramView, EnterViewsTheTaggedFilesAndBringsTheMenuBack) {
  ViewingRun run;
  run.File("A.ANS", "AAAAAAAAAA\r\n");
  run.File("B.ANS", "\x1b[1;32mBBBBBBBB\r\n");
  run.File("C.ANS", "CCCCCCCC\r\n");
  // The list: .\ and ..\ first, then A, B, C. Space tags and moves down, so the cursor ends on C.
  int status = run.Run(
      "wait 5\nkey Down\nwait 0.5\nkey Down\nwait 0.5\nkey Space\nwait 0.5\nkey Space\nwait 1\nshot tagged\n"
      "key Enter\nwait 3\nshot first\nkey Enter\nwait 3\nshot second\nkey Enter\nwait 3\nshot menu\nkey Esc\n",
      [] { StartUp(); });
  EXPECT_EQ(status, 0);
  const char kTagMark = '\x91';
  EXPECT_EQ(run.Text("tagged").Row(22).substr(1, 6), std::string(1, kTagMark) + "A.ANS");
  EXPECT_EQ(run.Text("tagged").Row(23).substr(1, 6), std::string(1, kTagMark) + "B.ANS");
  EXPECT_EQ(run.Text("first").Row(1).substr(0, 10), "AAAAAAAAAA");
  EXPECT_EQ(run.Text("second").Row(1).substr(0, 8), "BBBBBBBB");
  EXPECT_EQ(run.Text("second").Attr(1, 1), 0x0A);
  TextShot menu = run.Text("menu");
  for (int row : {22, 23, 24}) EXPECT_EQ(menu.Row(row)[1], ' ') << "no tag left on row " << row;
  EXPECT_EQ(menu.Row(24).substr(2, 5), "C.ANS");
}

// The gallery's two pictures viewed through the file menu at 640x480: each shot is giflib's decode
// of the file, pixel for pixel, through its table as the viewer loads it (8-bit values divided by
// four, 6-bit values as they are).
TEST(ProgramView, GalleryPicturesShowAsGiflibDecodesThem) {
  ViewingRun run;
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = std::string(BRISEN_SOURCE_DIR) + "/gallery";
  int status = run.Run(
      "wait 5\nkey A\nwait 1\nkey F5\nwait 0.5\nkey F5\nwait 0.5\nkey Enter\nwait 3\nshot aurora\nkey Esc\nwait 3\n"
      "key P\nwait 1\nkey Enter\nwait 3\nshot plasma\nkey x\nwait 3\nkey Esc\n",
      [] { StartUp(); }, config);
  EXPECT_EQ(status, 0);
  for (const char* name : {"aurora", "plasma"}) {
    EXPECT_EQ(run.Text(name).Row(1), "graphics 640x480") << name;
    testing_support::DecodedGif gif;
    std::string file = std::string(BRISEN_SOURCE_DIR) + "/gallery/" + (name[0] == 'a' ? "AURORA.GIF" : "PLASMA.GIF");
    ASSERT_TRUE(testing_support::DecodeWithGiflib(file, gif)) << file;
    bool eightBit = *std::max_element(gif.palette.begin(), gif.palette.end()) > 63;
    RgbaShot shot = run.Rgba(name);
    ASSERT_EQ(shot.width, gif.width);
    ASSERT_EQ(shot.height, gif.height);
    int mismatches = 0;
    for (int y = 0; y < gif.height; ++y)
      for (int x = 0; x < gif.width; ++x) {
        size_t entry = gif.pixels[size_t(y) * size_t(gif.width) + size_t(x)];
        for (size_t c = 0; c < 3; ++c) {
          uint8_t six = uint8_t(gif.palette[3 * entry + c] / (eightBit ? 4 : 1));
          mismatches += shot.At(x, y)[c] != uint8_t(six << 2 | six >> 4);
        }
      }
    EXPECT_EQ(mismatches, 0) << name;
  }
}

}  // namespace
}  // namespace viewing_test
