// What an idle viewer costs in a window: the share of one core the whole process takes while it
// waits in the file menu, in the help window and at the end prompt of a file (below 1%), and
// while the screen saver draws its lines at 1024x768 (below 5%). Needs a window (run under
// xvfb-run).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/display/sdl/sdl_display.h"
#include "platform/run/run.h"
#include "viewer/picture/gif_view.h"
#include "viewer/startup.h"
#include "viewer/viewing/idle_saver.h"

namespace {

double ProcessSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void PushKey(SDL_Scancode code) {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
}

// Runs the viewer (or a part of it) in a window; after `settle` seconds the keys go in, and after
// `settle` more the process's processor time is taken over `measured` seconds.
void MeasureInWindow(benchmark::State& state, const std::function<void()>& program, const std::vector<SDL_Scancode>& keys) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY: run under xvfb-run");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string dir = (std::filesystem::temp_directory_path() / "brisen-idle-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("no scratch folder");
  std::ofstream(dir + "/art.ans") << "\x1b[1;36midle\x1b[0m\r\n";
  constexpr double kSettle = 4, kMeasured = 5;
  for (auto _ : state) {
    auto window = sdl::OpenWindow("bench-idle-cpu");
    if (!window) return state.SkipWithError("no window");
    pc::Config config;
    config.hostStartDir = dir;
    config.hostStartFile = "art.ans";
    std::atomic<double> share = 0;
    std::thread user([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
      for (SDL_Scancode key : keys) PushKey(key);
      std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
      double before = ProcessSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(kMeasured));
      share = (ProcessSeconds() - before) / kMeasured;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    run::RunOn(*window, config, program);
    user.join();
    state.counters["cpu_percent"] = share * 100;
  }
  std::filesystem::remove_all(dir);
}
void BM_IdleViewer(benchmark::State& state, std::vector<SDL_Scancode> keys) { MeasureInWindow(state, StartUp, keys); }
BENCHMARK_CAPTURE(BM_IdleViewer, file_menu, std::vector<SDL_Scancode>{})->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleViewer, help, std::vector<SDL_Scancode>{SDL_SCANCODE_F1})->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleViewer, end_prompt, std::vector<SDL_Scancode>{SDL_SCANCODE_RETURN})
    ->Iterations(1)
    ->UseRealTime();

// The saver as the file menu starts it, on a card with memory for 1024x768.
void BM_ScreenSaver(benchmark::State& state) {
  MeasureInWindow(state, [] {
    InitGifModes();
    IdleSaver();
  }, {});
}
BENCHMARK(BM_ScreenSaver)->Iterations(1)->UseRealTime();

}  // namespace
