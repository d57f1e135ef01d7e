// modloader's share of the processor in a window while the picture turns and the music plays:
// the whole program (its main thread, the window and the audio thread) over a few seconds of
// real time after its start, as CPU seconds per second (below 2%). Runs in a real window when DISPLAY is set (e.g. under
// xvfb-run), else on SDL's dummy video driver; the audio is SDL's dummy device, which pulls the
// mix at the real rate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "modloader/modloader_flow.h"
#include "platform/bios/keyboard.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/run/run.h"
#include "platform/sound/sound.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_AnimationWithMusicInAWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto window = sdl::OpenWindow("bench-modloader");
  if (!window) return state.SkipWithError("no window");
  pc::Config config;
  config.hostStartDir = BRISEN_SOURCE_DIR "/music";
  const double seconds = double(state.range(0));
  // The start (the song loaded, the credits, the device menu) is not the animation's cost.
  constexpr double kSettle = 3;
  for (auto _ : state) {
    // The window closes after the given time, as a user would close it.
    double cpuAtSettle = 0, cpuAtEnd = 0;
    std::thread closer([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
      cpuAtSettle = CpuSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds - kSettle));
      cpuAtEnd = CpuSeconds();
      host::RequestEnd();
    });
    run::RunOn(*window, config, [] {
      bios::PushKey({0x30, 'b'});  // the D/A converter on LPT1
      RunModloader();
    });
    closer.join();
    state.counters["cpu_share_percent"] = 100 * (cpuAtEnd - cpuAtSettle) / (seconds - kSettle);
    state.counters["music_seconds_mixed"] = double(sound::FramesMixed()) / sound::kMixRate;
  }
}
BENCHMARK(BM_AnimationWithMusicInAWindow)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
