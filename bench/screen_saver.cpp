// The screen saver headless: host time per second of machine time at 1024x768, in a script that
// looks at the screen once a minute (frames nobody sees are left out) and in one whose steps come
// every 5 ms (a mouse move, which the saver does not heed), where every frame is drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/headless/headless.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/picture/gif_view.h"
#include "viewer/viewing/idle_saver.h"

namespace {

constexpr double kMachineSeconds = 60;

std::vector<headless::Step> Script(double stepEvery) {
  std::string text;
  for (double at = 0; at < kMachineSeconds; at += stepEvery) text += "wait " + std::to_string(stepEvery) + "\nmove 1 1\n";
  text += "key x\n";
  std::vector<headless::Step> steps;
  std::string error;
  headless::ParseScript(text, steps, error);
  return steps;
}

void BM_ScreenSaver(benchmark::State& state) {
  std::vector<headless::Step> script = Script(state.range(0) / 1000.0);
  double hostSeconds = 0;
  for (auto _ : state) {
    pc::Config config;
    config.virtualTime = true;
    config.mouse = 0;
    pc::Reset(config);
    headless::Display display(script, std::filesystem::temp_directory_path().string());
    host::Attach(&display);
    InitGifModes();
    auto start = std::chrono::steady_clock::now();
    IdleSaver();
    hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    host::Attach(nullptr);
  }
  state.counters["host_ms_per_machine_s"] = hostSeconds * 1000 / (kMachineSeconds * double(state.iterations()));
}
BENCHMARK(BM_ScreenSaver)->ArgName("step_ms")->Arg(60'000)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
