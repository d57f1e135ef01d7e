// The output delay in real time: the measured wait per printed character against the nominal
// d x 794 us of level d (d groups of 25 scan lines). The counter "ratio" should stay within 1%.
// With DISPLAY set (e.g. under xvfb-run) the characters are shown in a window, whose frames are
// presented inside the waits; without, nothing is attached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/display/sdl/sdl_display.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace {

constexpr double kGroupMicros = 25 * 1'000'000.0 / 31468.75;

void BM_OutputDelayPerCharacter(benchmark::State& state) {
  pc::Config config;
  config.virtualTime = false;
  std::unique_ptr<host::Display> window;
  if (std::getenv("DISPLAY")) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window = sdl::OpenWindow("bench-output-delay");
  }
  host::Attach(window.get());
  pc::Reset(config);
  InitVideo();
  SetCursorTracking(0);
  settings.delayLevel = int16_t(state.range(0));
  delayActive = 1;

  int64_t printed = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    RenderByte('#');
    ++printed;
  }
  double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  double perCharacter = micros / double(printed);
  state.counters["us_per_char"] = perCharacter;
  state.counters["nominal_us"] = double(state.range(0)) * kGroupMicros;
  state.counters["ratio"] = perCharacter / (double(state.range(0)) * kGroupMicros);
  delayActive = 0;
  host::Attach(nullptr);
}
BENCHMARK(BM_OutputDelayPerCharacter)->Arg(2)->Arg(9)->Arg(17)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
