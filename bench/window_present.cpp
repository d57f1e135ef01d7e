// The window backend's cost per frame: a changed text frame stretched to the 4:3 picture, uploaded
// and drawn; an unchanged one (skipped after a compare); an event pump with nothing waiting.
// Runs in a real window when DISPLAY is set (e.g. under xvfb-run), else on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/display/sdl/sdl_display.h"
#include "platform/machine/memory.h"
#include "platform/pc/pc.h"
#include "platform/vga/vga.h"

namespace {

struct WindowBench {
  WindowBench() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pc::Config config;
    config.virtualTime = true;
    pc::Reset(config);
    window = sdl::OpenWindow("bench-window-present");
    uint8_t* text = mem::Ram(0xB8000);
    for (int i = 0; i < 80 * 25; ++i) text[i * 2] = uint8_t('A' + i % 26), text[i * 2 + 1] = uint8_t(1 + i % 126);
    vga::RenderFrame(frames[0]);
    text[0] = '#', text[1] = 0x0F;
    vga::RenderFrame(frames[1]);
  }
  std::unique_ptr<host::Display> window;
  vga::Frame frames[2];
};

WindowBench& Bench() {
  static WindowBench bench;
  return bench;
}

void BM_PresentChangedFrame(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.window) return state.SkipWithError("no window");
  int i = 0;
  for (auto _ : state) b.window->Present(b.frames[++i & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentUnchangedFrame(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.window) return state.SkipWithError("no window");
  b.window->Present(b.frames[0]);
  for (auto _ : state) b.window->Present(b.frames[0]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_PumpWithNothingWaiting(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.window) return state.SkipWithError("no window");
  for (auto _ : state) b.window->Pump();
}
BENCHMARK(BM_PumpWithNothingWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
