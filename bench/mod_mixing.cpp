// The MOD kit's cost per second of music: the song mixed at 10000 Hz in each device's manner
// and brought to the mixer's 44100 Hz, as the audio backend pulls it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/pc/pc.h"
#include "platform/mod/mod.h"
#include "platform/sound/sound.h"

namespace {

void BM_MixOneSecondOfMusic(benchmark::State& state) {
  pc::Config config;
  config.virtualTime = true;
  config.parallelPorts = 2;
  config.hostStartDir = BRISEN_SOURCE_DIR "/music";
  pc::Reset(config);
  ModInit();
  if (ModPlay(uint8_t(state.range(0)), 10000, 0, 4, "ZK-SONG.MOD") != kModPlaying) return state.SkipWithError("no song");
  std::vector<int16_t> second(size_t(sound::kMixRate) * 2);
  for (auto _ : state) {
    sound::Mix(second.data(), sound::kMixRate);
    benchmark::DoNotOptimize(second.data());
  }
  ModStop();
  state.SetLabel(state.range(0) == kModSpeaker ? "speaker" : state.range(0) == kModStereoDac ? "stereo D/A" :
                 state.range(0) == kModSoundBlaster ? "Sound Blaster" : "D/A on LPT1");
}
BENCHMARK(BM_MixOneSecondOfMusic)
    ->Arg(kModSpeaker)->Arg(kModDacLpt1)->Arg(kModStereoDac)->Arg(kModSoundBlaster)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
