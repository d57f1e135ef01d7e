/*
 * Tests module playback from loading to stopping, with the test itself acting as the audio
 * backend. A module is written to a temporary folder, the machine is reset onto that folder, and
 * playback is started; sound then comes into being only as samples are pulled from the mixer.
 * Playback, volumes and the far heap are state of the whole machine, so tests compare the heap
 * before and after and stop one module before they start the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/mod/mod.h"
#include "platform/runtime/memory_figures.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::TempDir;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read once and shared by the tests, which copy it before changing it.
const std::string& Song() {
  static const std::string song = ReadFile(std::filesystem::path(BRISEN_SOURCE_DIR) / "music" / "ZK-SONG.MOD");
  return song;
}

// The mix of `seconds` as the audio backend would pull it.
std::vector<int16_t> Pull(double seconds) {
  // Samples are interleaved left and right, so the buffer holds two for each frame, while Mix is
  // told the number of frames.
  std::vector<int16_t> mix(size_t(seconds * sound::kMixRate) * 2);
  sound::Mix(mix.data(), int(mix.size() / 2));
  return mix;
}

int Peak(const std::vector<int16_t>& mix) {
  int peak = 0;
  // Widened to int before abs, so that -32768 counts as 32768.
  for (int16_t s : mix) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

class ModKitTest : public testing_support::MachineTest {
 protected:
  // Call this before Play: it resets the machine with the temporary folder as start directory and
  // then initialises the kit. The configuration is taken by value, so callers can set ports or
  // memory first.
  void UseFolder(pc::Config config = testing_support::VirtualConfig()) {
    config.hostStartDir = dir.path();
    Reset(config);
    ModInit();
  }
  // Runs even when an ASSERT has ended the test early, so no module plays on into the next test.
  void TearDown() override { ModStop(); }
  int16_t Play(const std::string& name, uint8_t device = kModDacLpt1) { return ModPlay(device, 10000, 0, 4, name); }

  TempDir dir;
};

TEST_F(ModKitTest, PlaysTheSongThroughEveryDeviceUntilStopped) {
  dir.Write("ZK-SONG.MOD", Song());
  pc::Config config = testing_support::VirtualConfig();
  // LPT2 and the stereo pair both need a second port.
  config.parallelPorts = 2;
  UseFolder(config);
  for (uint8_t device : std::initializer_list<uint8_t>{kModSpeaker, kModDacLpt1, uint8_t(kModDacLpt1 + 1), kModStereoDac, kModSoundBlaster}) {
    uint32_t heap = runtime::FreeFarBytes();
    ASSERT_EQ(Play("zk-song.mod", device), kModPlaying) << int(device);
    EXPECT_TRUE(ModPlayingNow());
    // The module takes exactly its file size from the far heap, and ModStop has to give all of it
    // back.
    EXPECT_EQ(runtime::FreeFarBytes(), heap - Song().size());
    std::vector<int16_t> mix = Pull(2);
    EXPECT_GT(Peak(mix), 1000) << int(device);
    bool differ = false;
    // Compares the left and right sample of each frame; one difference is enough.
    for (size_t i = 0; i < mix.size(); i += 2) differ |= mix[i] != mix[i + 1];
    EXPECT_EQ(differ, device == kModStereoDac) << "only the stereo pair plays two channels apart";

    int64_t mixed = sound::FramesMixed();
    ModStop();
    EXPECT_FALSE(ModPlayingNow());
    EXPECT_EQ(runtime::FreeFarBytes(), heap);
    EXPECT_EQ(Peak(Pull(0.5)), 0);
    // The frame counter stands still although half a second was pulled, so the silence comes from
    // nothing being mixed and not from a quiet tune.
    EXPECT_EQ(sound::FramesMixed(), mixed) << "no sample after ModStop";
  }
  ModStop();  // nothing plays: nothing happens
}

TEST_F(ModKitTest, TheTimeOfDayStandsWhilePlayingAndIsSetAgainAfter) {
  dir.Write("ZK-SONG.MOD", Song());
  UseFolder();
  ASSERT_EQ(Play("ZK-SONG.MOD"), kModPlaying);
  double during = timing::SecondsSinceMidnight();
  // Five seconds in microseconds. The clock does not show them until ModStop, after which it has
  // caught up.
  timing::Sleep(5'000'000);
  EXPECT_EQ(timing::SecondsSinceMidnight(), during) << "the kit holds the timer interrupt";
  ModStop();
  EXPECT_NEAR(timing::SecondsSinceMidnight(), during + 5, 0.1);
}

TEST_F(ModKitTest, RefusesWhatItCannotPlayWithItsResult) {
  std::string eightChannels = Song();
  // The four-byte format tag follows the title, 31 sample records and the order table: 20 + 31 *
  // 30 + 2 + 128 = 1080. The header thus ends at 1084, where HEADER.MOD is cut.
  eightChannels.replace(1080, 4, "8CHN");
  // A fixed seed gives the same noise in every run.
  std::mt19937 random(7);
  std::string noise(20000, '\0');
  for (char& c : noise) c = char(random());
  dir.Write("EMPTY.MOD", "");
  dir.Write("NOISE.MOD", noise);
  dir.Write("SHORT.MOD", Song().substr(0, 600));
  dir.Write("HEADER.MOD", Song().substr(0, 1084));
  dir.Write("EIGHT.MOD", eightChannels);
  dir.Write("HUGE.MOD", std::string(kModMaxBytes + 1, '\0'));
  dir.Write("ZK-SONG.MOD", Song());
  dir.MakeDir("FOLDER.MOD");
  UseFolder();
  struct Case {
    const char* name;
    uint8_t device;
    uint16_t rate;
    int16_t result;
  } cases[] = {
      {"MISSING.MOD", kModDacLpt1, 10000, kModNotLoaded},
      {"FOLDER.MOD", kModDacLpt1, 10000, kModNotLoaded},
      {"EMPTY.MOD", kModDacLpt1, 10000, kModNotLoaded},
      {"NOISE.MOD", kModDacLpt1, 10000, kModNotLoaded},
      {"SHORT.MOD", kModDacLpt1, 10000, kModNotLoaded},
      {"HUGE.MOD", kModDacLpt1, 10000, kModNoMemory},
      {"EIGHT.MOD", kModDacLpt1, 10000, kModNoDevice},
      {"ZK-SONG.MOD", kModStereoDac, 10000, kModNoDevice},  // one parallel port only
      {"ZK-SONG.MOD", kModNoSound, 10000, kModNoDevice},
      {"ZK-SONG.MOD", kModDacLpt1, 1000, kModNoDevice},
  };
  uint32_t heap = runtime::FreeFarBytes();
  // A refused call must leave nothing playing, or the next case would get kModAlreadyPlaying in
  // place of its own result.
  for (const Case& c : cases) {
    EXPECT_EQ(ModPlay(c.device, c.rate, 0, 4, c.name), c.result) << c.name << " on " << int(c.device);
    EXPECT_FALSE(ModPlayingNow()) << c.name;
    EXPECT_EQ(runtime::FreeFarBytes(), heap) << c.name << ": the heap is given back";
  }
  // A module cut short after its patterns may be played with what it has: either way, no crash.
  int16_t header = Play("HEADER.MOD");
  EXPECT_TRUE(header == kModPlaying || header == kModNotLoaded) << header;
  Pull(1);
  ModStop();

  ASSERT_EQ(Play("ZK-SONG.MOD"), kModPlaying);
  EXPECT_EQ(Play("ZK-SONG.MOD"), kModAlreadyPlaying);
}

TEST_F(ModKitTest, AModuleLargerThanTheFreeFarHeapIsShortOfMemory) {
  dir.Write("ZK-SONG.MOD", Song());
  pc::Config config = testing_support::VirtualConfig();
  // One byte less than the module needs.
  config.freeFarBytes = uint32_t(Song().size() - 1);
  UseFolder(config);
  EXPECT_EQ(Play("ZK-SONG.MOD"), kModNoMemory);
}

TEST_F(ModKitTest, SilentChannelsAndFullVolume) {
  dir.Write("ZK-SONG.MOD", Song());
  UseFolder();
  // Volumes are set while nothing plays and hold for the module started next.
  ModSetVolumes(0, 0, 0, 0);
  ASSERT_EQ(Play("ZK-SONG.MOD"), kModPlaying);
  EXPECT_LT(Peak(Pull(2)), 300) << "silent channels leave only the converter's rounding";
  ModStop();
  ModSetVolumes(255, 255, 255, 255);
  ASSERT_EQ(Play("ZK-SONG.MOD"), kModPlaying);
  EXPECT_GT(Peak(Pull(2)), 3000);
}

TEST_F(ModKitTest, EveryCorpusModulePlaysOrIsRefused) {
  // The corpus is optional: without the variable or its mod folder the test is skipped.
  const char* corpus = std::getenv("BRISEN_CORPUS");
  std::filesystem::path folder = corpus ? std::filesystem::path(corpus) / "mod" : "";
  if (!corpus || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    dir.Write("TUNE.MOD", ReadFile(entry.path()));
    // A fresh machine for each module, since all of them are written under the same name.
    UseFolder();
    int16_t result = ModPlay(kModSoundBlaster, 10000, 0, 0, "TUNE.MOD");
    ASSERT_TRUE(result == kModPlaying || result == kModNotLoaded) << entry.path() << ": " << result;
    if (result == kModPlaying) {
      EXPECT_GT(Peak(Pull(4)), 200) << entry.path();
      ++played;
    }
    ModStop();
  }
  // Refusing every module would satisfy the loop, so at least one has to play.
  EXPECT_GT(played, 0);
}

}  // namespace
