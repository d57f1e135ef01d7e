#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/mod/mod.h"
#include "platform/mod/module_names.h"
#include "platform/runtime/memory_figures.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/music_playing.h"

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

// A 15-sample Soundtracker module (no tag at 1080): one square-wave sample played on the first
// row of its one pattern, under that title and sample name.
std::string Soundtracker(const std::string& title, const std::string& sampleName) {
  constexpr int kSampleWords = 1000;
  std::string module = title.substr(0, 20);
  module.resize(20, '\0');
  for (int sample = 0; sample < 15; ++sample) {
    std::string record = sample == 0 ? sampleName.substr(0, 22) : "";
    record.resize(22, '\0');
    const char first[] = {char(kSampleWords >> 8), char(kSampleWords & 0xFF), 0, 64, 0, 0, char(kSampleWords >> 8), char(kSampleWords & 0xFF)};
    const char empty[] = {0, 0, 0, 0, 0, 0, 0, 1};
    record.append(sample == 0 ? first : empty, 8);
    module += record;
  }
  module += std::string{1, 120};  // song length 1, the restart byte Soundtracker wrote
  module.append(128, '\0');       // the order list: pattern 0
  std::string pattern(1024, '\0');
  pattern.replace(0, 4, std::string{0x01, char(0xAC), 0x10, 0x00});  // sample 1 at period 428 (C-2)
  module += pattern;
  for (int i = 0; i < kSampleWords * 2; ++i) module += char(i / 8 % 2 ? 100 : -100);
  return module;
}

// The project's song, a 15-sample module and every corpus module, by name.
std::vector<std::pair<std::string, std::string>> Modules() {
  std::vector<std::pair<std::string, std::string>> modules{{"ZK-SONG.MOD", Song()},
                                                           {"15 samples", Soundtracker("fifteen", "square\r")}};
  const char* corpus = std::getenv("BRISEN_CORPUS");
  std::filesystem::path folder = corpus ? std::filesystem::path(corpus) / "mod" : "";
  if (corpus && std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      modules.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
  return modules;
}

// libxmp's own mix of a module played once, as signed 8-bit samples, from the bytes the kit hands it.
std::vector<int8_t> XmpMix(const std::string& file, int rate, bool stereo, int amplification) {
  std::vector<uint8_t> module(file.begin(), file.end());
  mod_kit::BlankUnprintableNames(module);
  xmp_context context = xmp_create_context();
  std::vector<int8_t> mix;
  if (xmp_load_module_from_memory(context, module.data(), long(module.size())) == 0) {
    xmp_start_player(context, rate, XMP_FORMAT_8BIT | (stereo ? 0 : XMP_FORMAT_MONO));
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
    xmp_set_player(context, XMP_PLAYER_AMP, amplification);
    std::vector<int8_t> buffer(4096);
    while (xmp_play_buffer(context, buffer.data(), int(buffer.size()), 1) == 0) mix.insert(mix.end(), buffer.begin(), buffer.end());
    xmp_end_player(context);
    xmp_release_module(context);
  }
  xmp_free_context(context);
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
  config.parallelPorts = 2;
  UseFolder(config);
  for (uint8_t device : std::initializer_list<uint8_t>{kModSpeaker, kModDacLpt1, uint8_t(kModDacLpt1 + 1), kModStereoDac, kModSoundBlaster}) {
    uint32_t heap = runtime::FreeFarBytes();
    ASSERT_EQ(Play("zk-song.mod", device), kModPlaying) << int(device);
    EXPECT_TRUE(testing_support::MusicPlaying());
    EXPECT_EQ(runtime::FreeFarBytes(), heap - Song().size());
    std::vector<int16_t> mix = Pull(2);
    EXPECT_GT(Peak(mix), 1000) << int(device);
    bool differ = false;
    for (size_t i = 0; i < mix.size(); i += 2) differ |= mix[i] != mix[i + 1];
    EXPECT_EQ(differ, device == kModStereoDac) << "only the stereo pair plays two channels apart";

    int64_t mixed = sound::FramesMixed();
    ModStop();
    EXPECT_FALSE(testing_support::MusicPlaying());
    EXPECT_EQ(runtime::FreeFarBytes(), heap);
    EXPECT_EQ(Peak(Pull(0.5)), 0);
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
  eightChannels.replace(1080, 4, "8CHN");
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
  for (const Case& c : cases) {
    EXPECT_EQ(ModPlay(c.device, c.rate, 0, 4, c.name), c.result) << c.name << " on " << int(c.device);
    EXPECT_FALSE(testing_support::MusicPlaying()) << c.name;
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

// Trackers ended names with a CR and wrote accented letters into them; the names only show, so
// such a module plays as any other.
TEST_F(ModKitTest, PlaysA15SampleModuleWhateverItsNamesHold) {
  struct Case {
    const char* what;
    std::string title, sampleName;
  } cases[] = {
      {"plain names", "fifteen", "square"},
      {"a sample name ended by CR", "fifteen", "square\r"},
      {"control bytes after the name", "fifteen", std::string("square\0\r\x01\x1a", 10)},
      {"an accented title", "K\xe4se", "square"},
  };
  for (const Case& c : cases) {
    std::string module = Soundtracker(c.title, c.sampleName);
    dir.Write("TUNE.MOD", module);
    UseFolder();
    ASSERT_EQ(Play("TUNE.MOD"), kModPlaying) << c.what;
    EXPECT_GT(Peak(Pull(1)), 1000) << c.what;
    ModStop();
    EXPECT_EQ(ReadFile(std::filesystem::path(dir.path()) / "TUNE.MOD"), module) << "the file stays as it was";
  }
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

// The kit's level: the loudest a four-channel module can be (every channel at full volume, the
// same full-scale sample in each) fills eight bits in mono at xmp's amplification 1; a side of the
// stereo pair weighs its own channels more and takes one step less. A module played once through
// a D/A converter, mixed at the PC's own rate, is then xmp's mix sample for sample, and the
// output rests at its middle after the song.
TEST_F(ModKitTest, TheMixIsXmpsOwnAtALevelWhereNoModuleClips) {
  constexpr double kDacFullScale = 8000;  // a converter's full scale in the PC's mix
  pc::Config config = testing_support::VirtualConfig();
  config.parallelPorts = 2;
  struct Device {
    uint8_t number;
    bool stereo;
    int amplification;
  } devices[] = {{kModDacLpt1, false, 1}, {kModStereoDac, true, 0}};
  for (const auto& [name, module] : Modules()) {
    dir.Write("TUNE.MOD", module);
    for (const Device& device : devices) {
      UseFolder(config);
      int16_t result = ModPlay(device.number, sound::kMixRate, 1, 0, "TUNE.MOD");
      if (result == kModNotLoaded) continue;
      ASSERT_EQ(result, kModPlaying) << name;
      std::vector<int8_t> expected = XmpMix(module, sound::kMixRate, device.stereo, device.amplification);
      const int width = device.stereo ? 2 : 1;
      size_t frames = expected.size() / width;
      std::vector<int16_t> mix(2 * (frames + sound::kMixRate / 10));
      sound::Mix(mix.data(), int(mix.size() / 2));
      size_t differ = 0, first = 0, clipped = 0;
      for (size_t frame = 0; frame < mix.size() / 2; ++frame) {
        for (int side = 0; side < 2; ++side) {
          int sample = frame < frames ? expected[frame * width + (device.stereo ? side : 0)] : 0;
          clipped += sample == -128 || sample == 127;
          if (mix[2 * frame + side] != std::lround(sample * kDacFullScale / 128) && differ++ == 0) first = frame;
        }
      }
      EXPECT_EQ(differ, 0u) << name << " on " << int(device.number) << ", first at frame " << first;
      EXPECT_EQ(clipped, 0u) << name << " on " << int(device.number);
      ModStop();
    }
  }
}

// libxmp reads some formats by converting them through a scratch file; the kit loads only what
// it reads where it lies, so playing writes nothing anywhere.
TEST_F(ModKitTest, PlayingAModuleWritesNoFile) {
  TempDir scratch;
  const char* before = std::getenv("TMPDIR");
  std::string saved = before ? before : "";
  setenv("TMPDIR", scratch.path().c_str(), 1);
  int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE), 0);
  std::vector<std::pair<std::string, std::string>> modules = Modules();
  for (size_t cut : {1084, 2000, 4921}) modules.emplace_back("ZK-SONG.MOD cut at " + std::to_string(cut), Song().substr(0, cut));
  for (const auto& [name, module] : modules) {
    dir.Write("TUNE.MOD", module);
    UseFolder();
    int16_t result = ModPlay(kModSoundBlaster, 10000, 0, 0, "TUNE.MOD");
    EXPECT_TRUE(result == kModPlaying || result == kModNotLoaded) << name << ": " << result;
    Pull(0.1);
    ModStop();
    char event[1024];
    EXPECT_LT(read(watch, event, sizeof event), 0) << name << " made a file in TMPDIR";
  }
  close(watch);
  if (before)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(ModKitTest, EveryCorpusModulePlaysOrIsRefused) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  std::filesystem::path folder = corpus ? std::filesystem::path(corpus) / "mod" : "";
  if (!corpus || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    dir.Write("TUNE.MOD", ReadFile(entry.path()));
    UseFolder();
    int16_t result = ModPlay(kModSoundBlaster, 10000, 0, 0, "TUNE.MOD");
    ASSERT_TRUE(result == kModPlaying || result == kModNotLoaded) << entry.path() << ": " << result;
    // A 15-sample module with a CR after each sample name.
    if (entry.path().filename() == "pennylane.mod") {
      EXPECT_EQ(result, kModPlaying);
    }
    if (result == kModPlaying) {
      EXPECT_GT(Peak(Pull(4)), 200) << entry.path();
      ++played;
    }
    ModStop();
  }
  EXPECT_GT(played, 0);
}

}  // namespace
