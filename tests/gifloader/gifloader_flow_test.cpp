// The whole program on the headless machine: its refusals, its messages, the picture and its
// error lines, the fades and cross-fades, and the credits screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gifloader/chipset_names.h"
#include "gifloader/gifloader.h"
#include "platform/bios/keyboard.h"
#include "platform/machine/io.h"
#include "platform/run/run.h"
#include "platform/vga/font_plane.h"
#include "resources/gifloader/embedded.h"
#include "tests/gifloader/gifloader_run.h"
#include "tests/support/gif_fixture.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace {

using dac_port::Palette;
using gifloader_run::FindDac;
using gifloader_run::Moment;
using gifloader_run::SplashWatch;

// Screen rows are compared over all 80 columns, so that stray characters behind the text fail the
// test too.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// A 16-colour picture of colour 0 only, so that the BIOS can read its text back over it.
testing_support::GifPicture BlankPicture(std::vector<uint8_t> palette = {}) {
  testing_support::GifPicture picture;
  picture.width = 32, picture.height = 16, picture.colourBits = 4;
  picture.palette = std::move(palette);
  picture.pixel = [](int, int) { return uint8_t(0); };
  return picture;
}

// 16 entries whose components rise evenly from 0 to `largest`.
std::vector<uint8_t> RampPalette(int largest) {
  std::vector<uint8_t> palette;
  // 48 components are 16 entries of three. With `largest` 63 the integer division gives 0, 1, 2, 4
  // and so on, and exactly 63 at i = 47.
  for (int i = 0; i < 48; ++i) palette.push_back(uint8_t(i * largest / 47));
  return palette;
}

// Gives each test a temporary folder of its own for the picture and a machine configuration
// pointing at it. Tests call Picture before the run, and may call it again to replace the file.
class GifLoaderTest : public ::testing::Test {
 protected:
  void Picture(const std::string& bytes) { dir_.Write("xxx01.gfx", bytes); }
  // The defaults describe a machine the program accepts; a test passes only what it wants to
  // differ.
  pc::Config Config(int cpuClass = 486, int memoryKb = 2048, int chipset = 16) {
    pc::Config config = gifloader_run::ConfigFor(dir_.path());
    config.cpuClass = cpuClass;
    config.videoMemoryKb = memoryKb;
    config.svgaChipset = chipset;
    return config;
  }
  testing_support::TempDir dir_;
};

struct Refusal {
  const char* name;
  int cpuClass, memoryKb;
  std::vector<std::string> waitRows;  // the screen at the key wait, when there is one
  std::vector<std::string> endRows;
};

// The cases also fix the order of the checks: a 286 with 0 KB gets the processor's refusal alone,
// without the warning about memory. 510 KB is the largest size refused here, and the next test
// accepts 511. With 0 KB the warning waits for a key, and the refusal then continues on the
// warning's own row, as no line end comes between them.
TEST_F(GifLoaderTest, AnUnsuitableMachineIsRefusedWithStatus1) {
  const Refusal cases[] = {
      {"a 286", 286, 2048, {}, {"Go out and buy a faster computer!"}},
      {"a 286 with no memory found", 286, 0, {}, {"Go out and buy a faster computer!"}},
      {"510 KB", 486, 510, {}, {"You need at least 640x480 resolution to", "view this loader!"}},
      {"0 KB",
       386,
       0,
       {"Error determining your video memory,", "there may be errors!"},
       {"Error determining your video memory,", "there may be errors!You need at least 640x480 resolution to",
        "view this loader!"}},
  };
  // A good picture lies in the folder, so a refusal can only be about the machine.
  Picture(testing_support::EncodeGif(BlankPicture()).bytes());
  for (const Refusal& c : cases) {
    SplashWatch watch;
    EXPECT_EQ(gifloader_run::Run(watch, Config(c.cpuClass, c.memoryKb)), 1) << c.name;
    // Must stop the test on a mismatch, as the loop below reads moments[0].
    ASSERT_EQ(watch.moments.size(), c.waitRows.empty() ? 0u : 1u) << c.name;
    for (size_t row = 0; row < c.waitRows.size(); ++row)
      EXPECT_EQ(watch.moments[0].rows[row], Padded(c.waitRows[row])) << c.name;
    // The whole screen is compared: rows past the expected ones have to be blank.
    for (int row = 1; row <= 25; ++row) {
      std::string expected = size_t(row) <= c.endRows.size() ? c.endRows[size_t(row - 1)] : "";
      EXPECT_EQ(screen::Row(row), Padded(expected)) << c.name << ", row " << row;
    }
  }
}

struct Messages {
  const char* name;
  int cpuClass, memoryKb, chipset;
  size_t firstRow;  // 1-based
  std::vector<std::string> rows;
};

// Read during the two-second wait, before the mode set clears them.
TEST_F(GifLoaderTest, TheMessagesNameTheProcessorAndTheChipsetThenTwoSecondsPass) {
  // The first two cases check the screen from row 1, the others only the chipset's sentence on row
  // 3. For code 1 that sentence breaks after the name and goes on in the next row, beginning with
  // a blank.
  const Messages cases[] = {
      {"a 386 with 511 KB", 386, 511, 16, 1,
       {"", "Processor is identified as an 80386", "VESA compatible SuperVGA will be used for your phunky Svga!", "",
        "Loading...be patient, this will take a moment..."}},
      {"code 1", 486, 1024, 1, 1,
       {"", "Processor is identified as an 80486", "Acumos AVGA2/3 SuperVGA", " will be used for your phunky Svga!",
        "", "Loading...be patient, this will take a moment..."}},
      {"code 3", 486, 1024, 3, 3, {"Ahead V5000 Ver A SuperVGA will be used for your phunky Svga!"}},
      {"code 4", 486, 1024, 4, 3, {"Ahead V5000 Ver B SuperVGA will be used for your phunky Svga!"}},
      {"code 7", 486, 1024, 7, 3, {"Everex EV236/6xx Micro Enhancer SuperVGA will be used for your phunky Svga!"}},
      {"code 10", 486, 1024, 10, 3, {"Oak Technologies OTI-037/67/77/87C SuperVGA will be used for your phunky Svga!"}},
      {"code 20", 486, 1024, 20, 3, {"Primus P2000 SuperVGA will be used for your phunky Svga!"}},
  };
  Picture(testing_support::EncodeGif(BlankPicture()).bytes());
  for (const Messages& c : cases) {
    SplashWatch watch(0);
    // 10 ms before the two seconds are over: the messages are complete and the mode set has not
    // cleared them yet.
    watch.SnapAt(1'990'000);
    EXPECT_EQ(gifloader_run::Run(watch, Config(c.cpuClass, c.memoryKb, c.chipset)), 0) << c.name;
    ASSERT_TRUE(watch.snapped) << c.name;
    EXPECT_FALSE(watch.snapped->graphics) << c.name << ": still the text screen";
    // firstRow counts from 1 and the rows from 0: with firstRow 3 the first text is compared with
    // rows[2].
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(watch.snapped->rows[c.firstRow - 1 + i], Padded(c.rows[i])) << c.name << ", row " << c.firstRow + i;
    ASSERT_EQ(watch.moments.size(), 1u) << c.name;
    EXPECT_TRUE(watch.moments[0].graphics) << c.name << ": the picture's key wait";
    // The other side of the pause: the picture's key wait cannot come before the two seconds have
    // passed.
    EXPECT_GE(watch.moments[0].at, 2'000'000) << c.name;
  }
}

struct BadPicture {
  const char* name;
  std::function<std::string(testing_support::GifParts)> make;  // "" leaves the folder without the file
  const char* message;
  bool pictureRead;  // the header was read, so the end sequence shows the picture's palette
  uint64_t sparseTo = 0;  // the file made this large by a hole behind its content
};

// A picture that cannot be shown prints its line over the black screen; a key, and the usual
// ending and credits follow.
TEST_F(GifLoaderTest, EachGifResultCodeHasItsErrorLineAndTheEndingFollows) {
  const BadPicture cases[] = {
      {"missing", [](testing_support::GifParts) { return std::string(); }, " does not exist in the specified directory.", false},
      {"GIF89a",
       [](testing_support::GifParts p) {
         p.signature = "GIF89a";
         return p.bytes();
       },
       " does not have the 'GIF87a' signature.", false},
      {"interlaced",
       [](testing_support::GifParts p) {
         p.image[9] = char(p.image[9] | 0x40);
         return p.bytes();
       },
       " is an interlaced GIF.", false},
      {"a local colour table",
       [](testing_support::GifParts p) {
         p.image[9] = char(p.image[9] | 0x80 | 0x03);
         p.localTable = std::string(48, '\x10');
         return p.bytes();
       },
       " does not use a global color map.", false},
      {"truncated",
       [](testing_support::GifParts p) {
         p.data = p.data.substr(0, 6);
         return p.bytes();
       },
       " has some general error.", true},
      // Past what DOS can address, the picture at its start notwithstanding: refused as too large.
      {"past 4 GiB", [](testing_support::GifParts p) { return p.bytes(); },
       " does not exist in the specified directory.", false, (uint64_t(1) << 32) + 19536},
  };
  const Palette text = gifloader_run::TextPalette();
  for (const BadPicture& c : cases) {
    testing_support::TempDir dir;
    std::string bytes = c.make(testing_support::EncodeGif(BlankPicture(RampPalette(63))));
    if (!bytes.empty()) dir.WriteSparse("xxx01.gfx", bytes, std::max<uint64_t>(c.sparseTo, bytes.size()));
    SplashWatch watch;
    EXPECT_EQ(gifloader_run::Run(watch, gifloader_run::ConfigFor(dir.path())), 0) << c.name;
    ASSERT_EQ(watch.moments.size(), 2u) << c.name << ": the picture's key and the credits' key";
    const Moment& picture = watch.moments[0];
    EXPECT_TRUE(picture.graphics) << c.name;
    EXPECT_EQ(picture.rows[0], Padded("Hello 'xxx01.gfx'" + std::string(c.message))) << c.name;
    EXPECT_EQ(picture.rows[1], Padded("")) << c.name << ": no line end after it";
    Palette shown = text;
    if (c.pictureRead) {
      shown.fill(0);
      std::copy_n(RampPalette(63).begin(), 48, shown.begin());
    }
    EXPECT_EQ(picture.dac, shown) << c.name;
    EXPECT_EQ(watch.moments[1].rows[7].substr(30, 20), "-= code by Brisen =-") << c.name;
  }
}

struct ColourTable {
  const char* name;
  int largest;
  int divisor;
};

TEST_F(GifLoaderTest, AColourTableIsDividedBy4OnlyWhenAComponentExceeds63) {
  // 63 and 64 stand on either side of the limit. One component of 64 is enough to divide the whole
  // table, so its largest value becomes 16, lower than the 63 that is left alone.
  const ColourTable cases[] = {{"largest 63", 63, 1}, {"largest 64", 64, 4}, {"largest 255", 255, 4}};
  for (const ColourTable& c : cases) {
    Picture(testing_support::EncodeGif(BlankPicture(RampPalette(c.largest))).bytes());
    SplashWatch watch(0);
    gifloader_run::Run(watch, Config());
    ASSERT_EQ(watch.moments.size(), 1u) << c.name;
    Palette expected{};  // the kit delivers zeros past the table's 16 entries
    std::vector<uint8_t> ramp = RampPalette(c.largest);
    // Integer division drops the remainder: 255 becomes 63, still within the DAC's 6 bits.
    for (size_t i = 0; i < ramp.size(); ++i) expected[i] = uint8_t(ramp[i] / c.divisor);
    EXPECT_EQ(watch.moments[0].dac, expected) << c.name;
  }
}

// A colourful picture, its palette as the DAC shows it after the conversion.
struct ShownPicture {
  std::string bytes;
  Palette dac{};
};

// Builds a 256-colour picture together with the DAC contents expected for it. Its palette has
// components above 63, so every one of them is divided by 4: the second is 37 and is shown as 9.
ShownPicture Colourful() {
  testing_support::GifPicture picture;
  picture.width = 64, picture.height = 32, picture.colourBits = 8;
  // The top left pixels are 1, 2 and, one line down, 17, 18, which the check of the corner looks
  // for. Larger sums wrap at 256.
  picture.pixel = [](int x, int y) { return uint8_t(1 + x + 16 * y); };
  for (int i = 0; i < 768; ++i) picture.palette.push_back(uint8_t((i * 37) % 256));
  ShownPicture shown{testing_support::EncodeGif(picture).bytes()};
  for (int i = 0; i < 768; ++i) shown.dac[size_t(i)] = uint8_t(picture.palette[size_t(i)] / 4);
  return shown;
}

TEST_F(GifLoaderTest, ThePictureFadesInAndTheEndingCrossFadesAndFadesExactlyOntoEachTarget) {
  ShownPicture picture = Colourful();
  Picture(picture.bytes);
  const Palette text = gifloader_run::TextPalette();
  SplashWatch watch;
  EXPECT_EQ(gifloader_run::Run(watch, Config()), 0);
  ASSERT_EQ(watch.moments.size(), 2u);
  EXPECT_EQ(watch.moments[0].dac, picture.dac) << "faded in fully before the key wait";
  // Drawn at (1, 1): the top row and the left column stay colour 0.
  EXPECT_EQ(watch.moments[0].corner, (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 0, 17, 18}));
  const auto& changes = watch.dacChanges;
  // Skips the changes up to the picture's key wait. The fade-in has already reached the picture's
  // palette there, and the searches below must not match it.
  size_t keyRead = 0;
  while (keyRead < changes.size() && changes[keyRead].at <= watch.moments[0].at) ++keyRead;
  // After the key: to the text palette and back, down to black, up to the picture palette over
  // the empty screen, and the text palette for text mode.
  int toText = FindDac(changes, text, keyRead);
  // FindDac gives a negative index when nothing matches, so each result is checked before it is
  // converted to size_t. Every search starts where the last one ended, which proves the order of
  // the fades and not just that each palette appeared.
  ASSERT_GE(toText, 0) << "the first cross-fade ends on the text palette";
  int back = FindDac(changes, picture.dac, size_t(toText));
  ASSERT_GE(back, 0) << "the second cross-fade ends on the picture palette";
  int black = FindDac(changes, Palette{}, size_t(back));
  ASSERT_GE(black, 0);
  // Starting from the black palette keeps this from matching the end of the second cross-fade,
  // which is the same palette.
  int up = FindDac(changes, picture.dac, size_t(black));
  ASSERT_GE(up, 0) << "FadeDacUp ends on the picture palette";
  EXPECT_EQ(watch.moments[1].dac, text) << "the credits faded in on the text palette";
}

TEST_F(GifLoaderTest, AKeyPressedDuringAFadeIsTakenOnlyAfterItAndTheFadesRunToTheirEnds) {
  ShownPicture picture = Colourful();
  Picture(picture.bytes);
  SplashWatch watch;
  // After the 2 s pause the fade to black runs from 2.0 s for 128 retraces (2.1 s at 640x480), then
  // the picture is drawn and fades in.
  watch.PressAt(3'000'000);
  EXPECT_EQ(gifloader_run::Run(watch, Config()), 0);
  EXPECT_TRUE(watch.pressedWithInterruptsOff) << "pressed during a fade";
  const auto& changes = watch.dacChanges;
  // The first all-black palette is the end of the fade that the key fell into.
  int black = FindDac(changes, Palette{});
  ASSERT_GE(black, 0);
  int fadedIn = FindDac(changes, picture.dac, size_t(black));
  ASSERT_GE(fadedIn, 0) << "the fade ran to its end";
  // The picture reached its full palette after the key had been pressed, so the key cut neither
  // fade short.
  EXPECT_GT(changes[size_t(fadedIn)].at, 3'000'000);
  // The key ended the picture's wait: the only key wait the program met was the credits'.
  ASSERT_EQ(watch.moments.size(), 1u);
  EXPECT_FALSE(watch.moments[0].graphics);
}

TEST_F(GifLoaderTest, TheCreditsAreInTheirOwnFontAndColoursAndTheirKeyIsLeftForWhatRunsNext) {
  Picture(Colourful().bytes);
  // The font and palette that the run starts from; the end of the test expects both of them back.
  const std::vector<uint8_t> startFont = gifloader_run::StartFont();
  const Palette text = gifloader_run::TextPalette();
  resources::Blob creditsFont = resources::gifloader::Find("credits_font.bin");
  // 256 characters of 32 bytes, the size of one font in the VGA's font plane. The check also
  // guards the copy made from the blob below.
  ASSERT_EQ(creditsFont.size, 8192u);
  SplashWatch watch(2);
  EXPECT_EQ(gifloader_run::Run(watch, Config()), 0);
  ASSERT_EQ(watch.moments.size(), 2u);
  const Moment& credits = watch.moments[1];
  EXPECT_FALSE(credits.graphics);
  EXPECT_EQ(credits.font, std::vector<uint8_t>(creditsFont.data, creditsFont.data + creditsFont.size));
  EXPECT_NE(credits.font, startFont) << "a face of its own";
  for (int row = 1; row <= 25; ++row) {
    std::string expected = row == 8 ? std::string(30, ' ') + "-= code by Brisen =-"
                           : row == 10 ? std::string(30, ' ') + "-= art by Brisen =-"
                                       : "";
    EXPECT_EQ(credits.rows[size_t(row - 1)], Padded(expected)) << "row " << row;
  }
  // First character 7, second 3, the middle 1, next-to-last 3, last 7, all on black.
  EXPECT_EQ(credits.attributes[7].substr(60, 40), "0703010101010101010101010101010101010307");
  EXPECT_EQ(credits.attributes[9].substr(60, 38), "07030101010101010101010101010101010307");
  EXPECT_EQ(credits.dac, text);
  // At the end: the saved font and palette back, the screen clear, the cursor off, the key waiting.
  EXPECT_EQ(std::vector<uint8_t>(vga::font_plane::Plane(), vga::font_plane::Plane() + 8192), startFont);
  EXPECT_EQ(dac_port::Read(), text);
  EXPECT_EQ(screen::Row(8), Padded(""));
  // Selects the CRT controller's cursor start register, in which bit 5 (0x20) turns the cursor
  // off.
  io::Out(0x3D4, 0x0A);
  EXPECT_EQ(io::In(0x3D5), 0x20);
  EXPECT_EQ(bios::PeekKey(), (bios::Key{0x39, ' '}));
}

// A file that cannot be opened reads as empty text, so a missing shot fails the comparison that
// uses it.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As a user runs it: from the splash folder, with the headless script that makes the screenshots.
TEST(GifLoaderScriptTest, TheScriptRunsTheWholeProgramAndShootsThePictureAndTheCredits) {
  testing_support::TempDir shots;
  // The working folder and the environment belong to the whole process, so both are put back after
  // the run for the tests that follow.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(BRISEN_SOURCE_DIR "/splash");
  setenv("BRISEN_DISPLAY", "headless", 1);
  setenv("BRISEN_SCRIPT", BRISEN_SOURCE_DIR "/tests/gifloader/whole_run.script", 1);
  setenv("BRISEN_SHOTS", shots.path().c_str(), 1);
  int status = run::Main("gifloader", GifLoader);
  for (const char* name : {"BRISEN_DISPLAY", "BRISEN_SCRIPT", "BRISEN_SHOTS"}) unsetenv(name);
  std::filesystem::current_path(before);
  EXPECT_EQ(status, 0);
  EXPECT_NE(FileText(shots.path() + "/gifloader-messages.txt").find("VESA compatible SuperVGA will be used"),
            std::string::npos);
  // An exact match: for a graphics screen the text shot holds its mode line and nothing else.
  EXPECT_EQ(FileText(shots.path() + "/gifloader-picture.txt"), "graphics 640x480\n");
  EXPECT_NE(FileText(shots.path() + "/gifloader-credits.txt").find("-= code by Brisen =-"), std::string::npos);
  // Only the size is checked, which catches an empty or broken-off image but does not judge what
  // it shows.
  for (const char* png : {"/gifloader-picture.png", "/gifloader-credits.png"})
    EXPECT_GT(std::filesystem::file_size(shots.path() + png), 1000u) << png;
}

// The machine a user names in BRISEN_MACHINE is the one the program checks.
TEST(GifLoaderScriptTest, OnTheMachineThatBrisenMachineNamesA286IsRefused) {
  testing_support::TempDir shots;
  shots.Write("look.script", "wait 5\nshot refused\n");
  setenv("BRISEN_DISPLAY", "headless", 1);
  setenv("BRISEN_SCRIPT", (shots.path() + "/look.script").c_str(), 1);
  setenv("BRISEN_MACHINE", "cpu=286", 1);
  int status = run::Main("gifloader", GifLoader);
  for (const char* name : {"BRISEN_DISPLAY", "BRISEN_SCRIPT", "BRISEN_MACHINE"}) unsetenv(name);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FileText(shots.path() + "/refused.txt").rfind("Go out and buy a faster computer!", 0), 0u);
}

// 0 and 21 lie just outside 1 and 20, the lowest and highest codes whose names the messages test
// expects.
TEST(ChipsetNameTest, ACodeOutsideTheTableStillGetsAName) {
  EXPECT_EQ(ChipsetName(0), "Unknown SuperVGA");
  EXPECT_EQ(ChipsetName(21), "Unknown SuperVGA");
  EXPECT_EQ(ChipsetName(16), "VESA compatible SuperVGA");
}

}  // namespace
