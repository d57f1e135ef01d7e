// One picture on the screen: the palette rules, the failures, the key wait and the mode after it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/support/gif_fixture.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/picture/gif_view.h"

namespace {

using testing_support::EncodeGif;
using testing_support::GifPicture;
using viewing_test::RgbaShot;

// The 8-bit colour the monitor shows for a 6-bit DAC value.
uint8_t Widened(uint8_t six) { return uint8_t(six << 2 | six >> 4); }

// The values are collected inside the run, while the machine is still as ShowGif left it. The
// field returned stays false when the call does not come back.
struct Outcome {
  bool returned = false;
  uint8_t modeAfter = 0;
  bool keyLeft = false;
  timing::Micros took = 0;
};

class ShowGifTest : public ::testing::Test {
 protected:
  // InitGifModes must run before ShowGif, and the clock is read after it, so took covers the
  // picture alone. A key still in the buffer at the end means that ShowGif did not take it.
  Outcome Show(const std::string& script, const std::string& name, int16_t index,
               pc::Config config = testing_support::VirtualConfig()) {
    Outcome outcome;
    run.Run(script, [&] {
      InitGifModes();
      timing::Micros start = timing::Now();
      ShowGif(name, index);
      outcome.took = timing::Now() - start;
      outcome.returned = true;
      outcome.modeAfter = bios::GetVideoMode();
      outcome.keyLeft = bios::PeekKey().has_value();
    }, config);
    return outcome;
  }
  // Picture pixel x of row 0 has colour x: the shot's top row is the DAC as loaded.
  void ExpectTopRowShows(const RgbaShot& shot, const std::vector<uint8_t>& dac) const {
    // The DAC table has three bytes a colour, so colour i starts at 3 * i. Widening repeats the
    // top bits: 63 becomes 252 | 3 = 255, so full brightness stays full.
    for (size_t i = 0; i < dac.size() / 3; ++i)
      for (size_t c = 0; c < 3; ++c) EXPECT_EQ(shot.At(int(i), 0)[c], Widened(dac[3 * i + c])) << i << " " << c;
  }

  // One run serves the whole test, so files written once are there for several calls of Show.
  viewing_test::ViewingRun run;
};

// A width of 256 puts each palette entry in the top row exactly once.
GifPicture RampPicture(std::vector<uint8_t> palette) {
  return {.width = 256, .height = 4, .colourBits = 8, .palette = std::move(palette),
          .pixel = [](int x, int) { return uint8_t(x); }};
}

TEST_F(ShowGifTest, SixBitTablesAreLoadedAsTheyAreAndOneValueAbove63DividesTheWholeTable) {
  std::vector<uint8_t> six(768), eight(768);
  // The modulo keeps each value at 63 or less. Raising a single byte to 64 is then the sole
  // difference between the two tables.
  for (size_t i = 0; i < 768; ++i) six[i] = eight[i] = uint8_t(i * 7 % 64);
  eight[500] = 64;
  run.File("SIX.GIF", EncodeGif(RampPicture(six)).bytes());
  run.File("EIGHT.GIF", EncodeGif(RampPicture(eight)).bytes());

  Outcome outcome = Show("wait 1\nshot six\nkey x\n", "SIX.GIF", 3);
  ASSERT_TRUE(outcome.returned);
  EXPECT_EQ(run.Text("six").Row(1).substr(0, 16), "graphics 640x480");
  ExpectTopRowShows(run.Rgba("six"), six);

  Show("wait 1\nshot eight\nkey x\n", "EIGHT.GIF", 3);
  std::vector<uint8_t> quartered(768);
  // Every entry is divided, not just the large one: 64 becomes 16, and a 63 elsewhere becomes 15.
  for (size_t i = 0; i < 768; ++i) quartered[i] = uint8_t(eight[i] / 4);
  ExpectTopRowShows(run.Rgba("eight"), quartered);
}

TEST_F(ShowGifTest, EachIndexShowsItsResolutionAndTheTextModeComesBackAfterOneKey) {
  run.File("P.GIF", EncodeGif({.width = 32, .height = 32}).bytes());
  // Entry 0 is unused because the resolution indices start at 1.
  const char* dumps[] = {"", "graphics 320x200", "graphics 640x400", "graphics 640x480", "graphics 800x600",
                         "graphics 1024x768"};
  for (int16_t index = 1; index <= 5; ++index) {
    // F1 is one key (NUL and its scan code): the x after it stays in the buffer.
    Outcome outcome = Show("wait 1\nshot p\nkey F1\nkey x\n", "P.GIF", index);
    ASSERT_TRUE(outcome.returned) << index;
    EXPECT_EQ(run.Text("p").Row(1), dumps[index]);
    EXPECT_EQ(outcome.modeAfter, 3);
    // The x is still waiting, which shows that F1 ended the wait as one key and not as two bytes.
    EXPECT_TRUE(outcome.keyLeft) << index;
  }
}

TEST_F(ShowGifTest, APictureCutShortKeepsWhatWasDrawnAndBeeps) {
  // Colours run from 50 to 249, so the drawn blocks never use colour 0 and can be told from the
  // cleared screen.
  std::string bytes = EncodeGif({.width = 640, .height = 480, .pixel = [](int x, int y) {
                                   return uint8_t(50 + (x / 8 + y / 8) % 200);
                                 }}).bytes();
  // Half the bytes keep the header and the first rows but lose the bottom of the picture.
  run.File("CUT.GIF", bytes.substr(0, bytes.size() / 2));
  Outcome outcome = Show("wait 2\nshot cut\nkey x\n", "CUT.GIF", 3);
  ASSERT_TRUE(outcome.returned);
  RgbaShot shot = run.Rgba("cut");
  const uint8_t* top = shot.At(0, 0);
  const uint8_t* bottom = shot.At(0, 479);
  EXPECT_NE(top[0] + top[1] + top[2], 0) << "the rows decoded stay";
  EXPECT_EQ(bottom[0] + bottom[1] + bottom[2], 0);
  ASSERT_EQ(sound::TonesPlayed().size(), 1u);
  EXPECT_EQ(sound::TonesPlayed()[0].hz, 100);
  // The tone lasts 5 timer ticks at about 18.2 a second, roughly 274,600 microseconds.
  EXPECT_NEAR(double(sound::TonesPlayed()[0].duration), 5 / 18.2065 * 1e6, 100);
  EXPECT_EQ(outcome.modeAfter, 3);
}

TEST_F(ShowGifTest, AnUnreadableHeaderLeavesABlankScreenUntilAKeyWithoutABeep) {
  GifPicture picture{.width = 64, .height = 64, .pixel = [](int, int) { return uint8_t(9); }};
  testing_support::GifParts interlaced = EncodeGif(picture);
  // Byte 9 of an image descriptor follows the separator and four 16-bit fields and holds the
  // flags; 0x40 marks the picture as interlaced.
  interlaced.image[9] = char(interlaced.image[9] | 0x40);
  testing_support::GifParts gif89 = EncodeGif(picture);
  gif89.signature = "GIF89a";
  run.File("INTER.GIF", interlaced.bytes());
  run.File("NEW.GIF", gif89.bytes());
  // NONE.GIF is never written, so a missing file must behave like the two unsupported headers: the
  // graphics mode is entered and a key is awaited, but no tone sounds.
  for (const char* name : {"INTER.GIF", "NEW.GIF", "NONE.GIF"}) {
    Outcome outcome = Show("wait 1\nshot blank\nkey x\n", name, 2);
    ASSERT_TRUE(outcome.returned) << name;
    EXPECT_EQ(run.Text("blank").Row(1), "graphics 640x400") << name;
    RgbaShot shot = run.Rgba("blank");
    bool black = true;
    // Steps over whole pixels of four bytes and leaves out the alpha byte, which does not count as
    // colour.
    for (size_t i = 0; i < shot.rgba.size(); i += 4) black &= shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] == 0;
    EXPECT_TRUE(black) << name;
    EXPECT_TRUE(sound::TonesPlayed().empty()) << name;
    EXPECT_EQ(outcome.modeAfter, 3);
  }
}

TEST_F(ShowGifTest, TooLittleVideoMemoryOrNoSuperVgaReturnsAtOnce) {
  run.File("P.GIF", EncodeGif({}).bytes());
  // 511 KB is one below the limit and is refused even for index 1, the smallest resolution. The
  // last case has ample memory but no known chipset.
  for (auto [chipset, memoryKb] : {std::pair{16, 256}, std::pair{16, 511}, std::pair{0, 2048}}) {
    Outcome outcome = Show("key x\n", "P.GIF", 1, testing_support::CardConfig(chipset, memoryKb));
    ASSERT_TRUE(outcome.returned) << chipset << " " << memoryKb;
    // The scripted x is still in the buffer, so the call ended without reading it. The limit
    // below, 1000 microseconds, rules out any real wait.
    EXPECT_TRUE(outcome.keyLeft) << "no key awaited";
    EXPECT_FALSE(vga::InGraphicsMode());
    EXPECT_LT(outcome.took, 1000);
  }
}

}  // namespace
