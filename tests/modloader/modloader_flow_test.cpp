/*
 * Drives the program from its intro to its end screen on a simulated machine and checks what is
 * left on the screen, in the DAC, in the keyboard buffer and in the sound mixer. Most tests call
 * one stage directly after UseFolder has rebuilt the machine around a temporary folder; the others
 * run the whole program through RunProgram or run::Main. Keys are queued before the stage that
 * reads them, because the clock is simulated and nobody types. TimedDisplay supplies timed keys,
 * pulls the mix and closes the window, while IndexTrace takes the place of the DAC to record the
 * order of palette writes.
 */
#include "modloader/modloader_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "modloader/artwork.h"
#include "modloader/band_animation.h"
#include "modloader/console.h"
#include "modloader/marker_lines.h"
#include "modloader/random_draw.h"
#include "modloader/start_values.h"
#include "modloader/unpack.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/display/headless/headless.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/mod/mod.h"
#include "platform/run/run.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/modloader/dac.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/music_playing.h"
#include "tests/support/screen.h"

namespace {

using testing_support::TempDir;

// The song's bytes, read in binary mode so that none is translated. A song that cannot be opened
// gives an empty string, which MusicCase takes to mean that there is no file.
std::string Song() {
  std::ifstream in(std::filesystem::path(BRISEN_SOURCE_DIR) / "music" / "ZK-SONG.MOD", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The row without its trailing blanks. For a row of blanks only, find_last_not_of returns npos,
// and npos + 1 wraps to 0, so the result is empty.
std::string Trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// Keys at machine times, the mix pulled as an audio device would, and the window closed at a time.
class TimedDisplay final : public host::Display {
 public:
  struct TimedKey {
    timing::Micros at;
    bios::Key key;
  };
  // Must be in ascending order of time: Pump stops at the first key that is not due yet, so an
  // earlier key behind it would be held up.
  std::vector<TimedKey> keys;
  // A negative time means that the window is never closed.
  timing::Micros closeAt = -1;

  void Present(const vga::Frame&) override {}
  bool HasPointer() const override { return false; }
  // Tells the machine how far it may let time run on. The closing time is named only once the keys
  // are used up; with neither left there is nothing to wait for.
  std::optional<timing::Micros> NextEventTime() const override {
    if (next_ < keys.size()) return keys[next_].at;
    if (closeAt >= 0) return closeAt;
    return std::nullopt;
  }
  void Pump() override {
    // Stereo frames that should have been played by now, counted from machine time 0.
    int64_t due = timing::Now() * sound::kMixRate / 1'000'000;
    // Pulls whole blocks of 512 frames, two samples each, until the device has caught up. It may
    // end up to 511 frames ahead, and the next call then pulls less.
    for (int16_t mix[2 * 512]; pulled_ < due; pulled_ += 512) sound::Mix(mix, 512);
    while (next_ < keys.size() && keys[next_].at <= timing::Now()) bios::PushKey(keys[next_++].key);
    // Comes last, so keys due at the same moment are pushed and the sound is mixed up to date
    // before the program ends with status 0.
    if (closeAt >= 0 && timing::Now() >= closeAt) pc::End(0);
  }
  bool WantsFrames() const override { return false; }

 private:
  size_t next_ = 0;
  int64_t pulled_ = 0;
};

class ModloaderTest : public testing_support::MachineTest {
 protected:
  // Puts the program's global variables back to their start values, so that no test depends on
  // what an earlier one left in them.
  void SetUp() override {
    MachineTest::SetUp();
    SetModloaderStartValues();
  }
  // Builds a fresh machine whose current folder is `dir`, then starts the console, the support
  // code and the music player on it. The order matters, since Reset replaces the machine the other
  // calls work on. The configuration is a copy, so the caller's stays as it was.
  void UseFolder(pc::Config config = testing_support::VirtualConfig()) {
    config.hostStartDir = dir.path();
    Reset(config);
    console::Start();
    StartSupport();
    ModInit();
  }
  void TearDown() override { ModStop(); }
  TempDir dir;
};

// Each batch takes two draws, first the sweep and then the number of passes, so swapping them
// would change the whole sequence. The names stand in the order A, D, B, C: the second batch, C
// twice, comes from a draw of 3 and then a draw of 1.
TEST(RandomBatches, TheFirstEightOfEveryRun) {
  const char* names[] = {"A", "D", "B", "C"};
  const std::pair<const char*, int> expected[] = {{"A", 1}, {"C", 2}, {"D", 5}, {"D", 1},
                                                  {"D", 3}, {"A", 3}, {"A", 6}, {"A", 2}};
  SetModloaderStartValues();
  for (const auto& [sweep, count] : expected) {
    const char* pattern = names[RandomDraw(4)];
    int passes = RandomDraw(6) + 1;
    EXPECT_STREQ(pattern, sweep);
    EXPECT_EQ(passes, count);
  }
}

// The entry numbers sent to the DAC's write index, in order (the DAC itself is left out); a key
// is pressed when the count reaches `keyAt`.
struct IndexTrace {
  std::vector<uint8_t> entries;
  // At 0 no key is ever pressed, because the count is at least 1 when it is compared.
  size_t keyAt = 0;
  static void Write(void* unit, uint16_t port, uint8_t value) {
    auto* trace = static_cast<IndexTrace*>(unit);
    // The colour values sent to 3C9h are claimed too, but only dropped.
    if (port != 0x3C8) return;
    trace->entries.push_back(value);
    // Compared for equality, so that exactly one key is pushed however long the animation goes on.
    if (trace->entries.size() == trace->keyAt) bios::PushKey({0x39, ' '});
  }
};

TEST_F(ModloaderTest, TheFirstEightBatchesRunTheirSweepsInTheirLoopOrders) {
  // Each sweep told apart by the first four entries it writes and its last one.
  const std::map<char, std::pair<std::vector<int>, int>> sweeps = {
      {'A', {{6, 42, 78, 12}, 103}}, {'B', {{1, 37, 73, 7}, 108}},
      {'C', {{31, 67, 103, 32}, 78}}, {'D', {{1, 37, 73, 2}, 108}}};
  // One letter for each pass, 1 + 2 + 5 + 1 + 3 + 3 + 6 + 2 = 23 in all, in the batches that the
  // random draws give from the start values.
  const std::string passes = "A" "CC" "DDDDD" "D" "DDD" "AAA" "AAAAAA" "AA";
  bios::SetVideoMode(0x13);
  IndexTrace trace;
  // With 23 passes this is 22 * 108 + 50 = 2426, while the whole run writes 23 * 108 = 2484
  // entries. The animation therefore has to go on for 58 more entries after the key.
  trace.keyAt = (passes.size() - 1) * 108 + 50;  // during the eighth batch's first pass
  // Claimed after the mode is set, so the trace begins with the animation's own writes.
  io::Claim(0x3C8, 0x3C9, {.write = IndexTrace::Write, .unit = &trace});
  AnimatePicture();
  // Stops the test here on a wrong count, as the slices below would otherwise reach past the end
  // of the trace.
  ASSERT_EQ(trace.entries.size(), passes.size() * 108) << "the eighth batch runs to its end";
  for (size_t pass = 0; pass < passes.size(); ++pass) {
    std::vector<int> written(trace.entries.begin() + long(pass * 108), trace.entries.begin() + long(pass * 108 + 108));
    const auto& [first, last] = sweeps.at(passes[pass]);
    EXPECT_EQ(std::vector<int>(written.begin(), written.begin() + 4), first) << "pass " << pass;
    EXPECT_EQ(written.back(), last) << "pass " << pass;
    // Sorted, a pass must read 1, 2, 3 up to 108: each animated entry is written once and none is
    // left out.
    std::sort(written.begin(), written.end());
    for (int i = 0; i < 108; ++i) ASSERT_EQ(written[size_t(i)], i + 1) << "pass " << pass;
  }
  // Sweeps A and C move the bands up (12 + 2 passes) and D moves them down (5 + 1 + 3). The shift
  // is kept modulo 3, which makes it 2 here.
  EXPECT_EQ(bandShift, (14 - 9) % 3) << "14 passes up, 9 down";
}

TEST_F(ModloaderTest, AKeyEndsTheAnimationOnlyAfterItsBatch) {
  // Batches: A once, C twice, D five times. A key 0.4 s in falls into the third batch.
  TimedDisplay display;
  host::Attach(&display);
  bios::SetVideoMode(0x13);
  display.keys = {{timing::Now() + 400'000, {0x39, ' '}}};
  AnimatePicture();
  // Detached before the checks, because the display is a local object and the host must not keep a
  // pointer to it beyond the test.
  host::Attach(nullptr);
  // The counter runs modulo 15: 864 writes leave it at 9.
  EXPECT_EQ(writeCount, (108 * 8) % 15) << "all eight passes of three batches";
  // The net shift of -2 is kept in the range 0 to 2, hence 1.
  EXPECT_EQ(bandShift, 1);  // up 3, down 5
  EXPECT_EQ(batchCounter, 6);
  EXPECT_TRUE(bios::PeekKey()) << "the key is tested, not read";
}

// One answer to the sound menu with the state of the folder and the player before it, and the
// message, pause and music expected after it.
struct MusicCase {
  const char* what;
  std::string file;  // ZK-SONG.MOD's content; empty: no file
  bool playFirst;    // music playing before StartMusic
  char letter;
  const char* message;
  bool pause;
  bool playing;
  uint64_t sparseTo = 0;  // the file made this large by a hole behind its content
};

TEST_F(ModloaderTest, StartMusicReportsEachResultAndPauses) {
  std::string eight = Song();
  // The four bytes at offset 1080 are the format tag of a MOD file. Changing them leaves a song of
  // the right size that the player turns down, which must cause the pause but no message.
  eight.replace(1080, 4, "8CHN");
  const MusicCase cases[] = {
      {"plays", Song(), false, 'B', "", false, true},
      {"no sound chosen", Song(), false, 'D', "", false, false},
      {"no file", "", false, 'B', "\xfe Error opening ZK-SONG.MOD", true, false},
      {"already playing", Song(), true, 'C', "\xfe Already playing", true, true},
      {"too large", std::string(kModMaxBytes + 10, 'x'), false, 'B', "\xfe Not enough memory for music", true, false},
      {"result 3", eight, false, 'B', "", true, false},
      // Past what DOS can address: refused, never read as the small song its size would wrap to.
      {"past 4 GiB", Song(), false, 'B', "\xfe Error opening ZK-SONG.MOD", true, false, (uint64_t(1) << 32) + 19536},
  };
  for (const MusicCase& c : cases) {
    // The folder is shared by all cases, so the song of the case before has to go first; otherwise
    // "no file" would find one.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "ZK-SONG.MOD");
    if (!c.file.empty()) dir.WriteSparse("ZK-SONG.MOD", c.file, std::max<uint64_t>(c.sparseTo, c.file.size()));
    UseFolder();
    if (c.playFirst) {
      // Starts the song ahead of the menu, so StartMusic meets a player that is busy.
      ASSERT_EQ(ModPlay(kModDacLpt1, 10000, 0, 4, "ZK-SONG.MOD"), kModPlaying);
    }
    console::ClearScreen();
    // Queued before the call because StartMusic waits for the menu's answer. The scan code is 0,
    // as only the character counts.
    bios::PushKey({0, uint8_t(c.letter)});
    timing::Micros start = timing::Now();
    StartMusic();
    EXPECT_EQ(Trimmed(screen::Row(7)), c.message) << c.what;
    EXPECT_EQ(testing_support::MusicPlaying(), c.playing) << c.what;
    // A message rings the bell; then the pause of a second.
    bool belled = !sound::TonesPlayed().empty();
    EXPECT_EQ(belled, *c.message != '\0') << c.what;
    // The bell takes machine time as well, so its length belongs to the expected duration.
    timing::Micros bell = belled ? sound::TonesPlayed().back().duration : 0;
    // Reading the song, where it is read, takes a microsecond a byte on top.
    timing::Micros took = timing::Now() - start, paused = bell + (c.pause ? 1'000'000 : 0);
    EXPECT_GE(took, paused - 5000) << c.what;
    // The allowance for reading follows the content and not the size of the file with its hole. A
    // run that read its way through the 4 GiB file would break this limit. The 5000 on either side
    // are five milliseconds of tolerance.
    EXPECT_LE(took, paused + timing::Micros(c.file.size()) + 5000) << c.what;
    // Silences the player before the next case builds its machine.
    ModStop();
  }
}

TEST_F(ModloaderTest, TheIntroLeavesThePictureInItsFixedColours) {
  dir.Write("ZK-SONG.MOD", Song());
  UseFolder();
  // With the default machine D is the menu's "no sound", and a small letter is accepted as well.
  bios::PushKey({0, 'd'});
  ShowIntro();
  EXPECT_EQ(bios::GetVideoMode(), 0x13);
  // Starts as zeros because unpacking runs stops one byte short of the size, which would leave the
  // last pixel undefined.
  std::vector<uint8_t> picture(kPictureBytes, 0), shown(kPictureBytes);
  Unpack(PicturePacked().data, PicturePacked().size, picture.data(), kPictureBytes);
  mem::CopyOut(shown.data(), 0xA000, 0, shown.size());
  EXPECT_EQ(shown, picture);
  // Entries below 223 must be black at this point: the intro shows only the fixed colours and
  // leaves the moving ones to the animation.
  for (int entry = 0; entry < 223; ++entry) EXPECT_EQ(dac::Entry(entry), (std::array<uint8_t, 3>{})) << entry;
  for (int entry = 223; entry < 256; ++entry)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(dac::Entry(entry)[size_t(c)], picturePalette[size_t(entry) * 3 + c]);
  // Guards the loop above, which would also pass if the palette and the DAC were both black
  // throughout.
  EXPECT_NE(dac::Entry(240), (std::array<uint8_t, 3>{}));
  int animated = 0;
  // Entries 1 to 108 are the ones the animation rewrites, so a pixel with such a value changes
  // colour without being redrawn.
  for (uint8_t pixel : picture) animated += pixel >= 1 && pixel <= 108;
  EXPECT_GT(animated, 64000 / 2) << "most of the picture moves";
}

TEST_F(ModloaderTest, TheEndScreenDrainsTheKeysAndLeavesTheCursorOnRow21) {
  UseFolder();
  bios::SetVideoMode(0x13);
  // Three keys left over from the animation, which must not reach whatever reads the keyboard
  // next.
  for (char c : std::string("abc")) bios::PushKey({0, uint8_t(c)});
  ShowEndScreen();
  EXPECT_FALSE(bios::PeekKey());
  EXPECT_EQ(bios::GetVideoMode(), 3);
  std::vector<uint8_t> text(kEndScreenBytes);
  mem::CopyOut(text.data(), 0xB800, 0, text.size());
  EXPECT_TRUE(std::equal(text.begin(), text.end(), EndScreen().data));
  // The BIOS counts rows from 0, so 20 is the 21st row.
  EXPECT_EQ(bios::GetCursor(0).row, 20);
  EXPECT_EQ(bios::GetCursor(0).col, 0);
}

// Runs the whole program on the given display, starting in `folder`, and returns its exit status.
int RunProgram(host::Display& display, pc::Config config, const std::string& folder) {
  config.hostStartDir = folder;
  return run::RunOn(display, config, RunModloader);
}

TEST_F(ModloaderTest, WithoutAVgaItSaysSoStopsTheMusicAndEndsWithStatus1) {
  dir.Write("ZK-SONG.MOD", Song());
  TimedDisplay display;
  // The key is due at time 0 and answers the sound menu, so music is playing by the time the
  // missing VGA is noticed.
  display.keys = {{0, {0, 'b'}}};
  pc::Config config = testing_support::VirtualConfig();
  config.monochromeCard = true;
  EXPECT_EQ(RunProgram(display, config, dir.path()), 1);
  int64_t mixedDuring = sound::FramesMixed();
  EXPECT_FALSE(testing_support::MusicPlaying());
  EXPECT_NE(screen::Dump().find("\xfe VGA REQUIRED"), std::string::npos) << screen::Dump();
  int16_t after[2 * 256];
  // Mixing once more after the end must not raise the frame count, which shows that the player was
  // stopped and not merely left unheard.
  sound::Mix(after, 256);
  EXPECT_EQ(sound::FramesMixed(), mixedDuring);
}

TEST_F(ModloaderTest, ClosingTheWindowDuringTheAnimationStopsTheMusic) {
  dir.Write("ZK-SONG.MOD", Song());
  TimedDisplay display;
  display.keys = {{0, {0, 'c'}}};
  display.closeAt = 6'000'000;
  EXPECT_EQ(RunProgram(display, testing_support::VirtualConfig(), dir.path()), 0);
  EXPECT_EQ(bios::GetVideoMode(), 0x13) << "ended in the animation";
  // Of the six seconds before the window closes, more than four must have been mixed.
  EXPECT_GT(sound::FramesMixed(), 4 * sound::kMixRate) << "the music played";
  EXPECT_FALSE(testing_support::MusicPlaying());
  int64_t mixed = sound::FramesMixed();
  int16_t after[2 * 1024];
  sound::Mix(after, 1024);
  EXPECT_EQ(sound::FramesMixed(), mixed) << "no sample is mixed after the program ended";
  // The buffer starts out uninitialised, so zeros here mean that the mixer itself wrote silence
  // into it.
  for (int16_t s : after) ASSERT_EQ(s, 0);
}

TEST_F(ModloaderTest, AScriptedRunFromCreditsToTheEndScreen) {
  dir.Write("ZK-SONG.MOD", Song());
  std::vector<headless::Step> steps;
  std::string error;
  // B answers the sound menu and Space later ends the animation, which leads on to the end screen.
  ASSERT_TRUE(headless::ParseScript("key B\nwait 3\nkey Space\nwait 1\n", steps, error)) << error;
  headless::Display display(std::move(steps), dir.path());
  EXPECT_EQ(RunProgram(display, testing_support::VirtualConfig(), dir.path()), 0);
  EXPECT_EQ(bios::GetVideoMode(), 3);
  EXPECT_EQ(Trimmed(screen::Row(3)), "        As dreams are made on, and our little life");
  EXPECT_FALSE(testing_support::MusicPlaying());
}

// The machine a user names in BRISEN_MACHINE: the multitasker's line, and a second parallel port
// that brings the stereo pair of converters into the menu.
TEST_F(ModloaderTest, BrisenMachineGivesTheMultitaskerLineAndTheStereoPair) {
  dir.Write("look.script", "wait 5\nshot menu\n");
  setenv("BRISEN_DISPLAY", "headless", 1);
  setenv("BRISEN_SCRIPT", (dir.path() + "/look.script").c_str(), 1);
  setenv("BRISEN_MACHINE", "lpt=2,sound-blaster=off,multitasker=desqview:2.26", 1);
  int status = run::Main("modloader", RunModloader);
  // The environment belongs to the whole test process, so these would otherwise change the machine
  // of later tests that call run::Main.
  for (const char* name : {"BRISEN_DISPLAY", "BRISEN_SCRIPT", "BRISEN_MACHINE"}) unsetenv(name);
  EXPECT_EQ(status, 0);
  std::ifstream shot(dir.path() + "/menu.txt");
  std::vector<std::string> rows;
  // Reads no more than 14 rows, since the count is tested before the next line is fetched.
  for (std::string row; rows.size() < 14 && std::getline(shot, row);) rows.push_back(Trimmed(row));
  ASSERT_EQ(rows.size(), 14u);
  // The text shot is UTF-8, so the marker, byte FEh on the screen, appears here as three bytes.
  EXPECT_EQ(rows[4], "\xe2\x96\xa0 DESQview v2.26 Detected");
  const std::vector<std::string> menu(rows.begin() + 6, rows.end());
  EXPECT_EQ(menu, (std::vector<std::string>{"MiniMod v0.03 - sound output:", "  A  PC speaker",
                                            "  B  D/A converter on LPT1, mono", "  C  D/A converter on LPT2, mono",
                                            "  D  D/A converters on LPT1 and LPT2, stereo", "  E  No sound",
                                            "Your choice (A-E):", ""}));
}

}  // namespace
