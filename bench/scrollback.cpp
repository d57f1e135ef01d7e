// Scroll-back viewing: read steps (a line read and the whole screen saved into the store) and
// page shows (24 rows back from the store) a second, driven by scripted arrow keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/headless/headless.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/view_file.h"

namespace {

// Goes both to CreateScrollBackStore and to settings.storeRowsInUse, so the store made and the
// rows said to be in use stay equal.
constexpr int16_t kStoreRows = 8000;

// The corpus art one file after another, or numbered lines when there is no corpus.
const std::string& ArtDir() {
  // Built once per process, at the first call; later calls get the same path without writing
  // again.
  static const std::string dir = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "brisen-bench-scrollback";
    std::filesystem::create_directories(path);
    std::string bytes;
    std::filesystem::path corpus = std::filesystem::path(BRISEN_CORPUS) / "ans";
    // Tested first because directory_iterator throws on a missing folder.
    if (std::filesystem::is_directory(corpus))
      for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string file{std::istreambuf_iterator<char>(in), {}};
        // Keeps what stands before the first 0x1A byte; with none, find gives npos and the whole
        // file is kept.
        bytes += file.substr(0, file.find('\x1a'));
      }
    for (int i = 1; i <= 10000; ++i) bytes += "\x1b[0;3" + std::to_string(i % 8) + "mLine " + std::to_string(i) + "\r\n";
    std::ofstream(path / "LONG.ANS", std::ios::binary) << bytes;
    return path.string();
  }();
  return dir;
}

// One key "Down" gives: wait 0.01, key Down, wait 0.002, key Enter.
std::vector<headless::Step> Script(const std::vector<std::string>& keys) {
  std::string text = "wait 0.01\n";
  for (const std::string& key : keys) text += "key " + key + "\nwait 0.002\n";
  text += "key Enter\n";
  std::vector<headless::Step> steps;
  std::string error;
  headless::ParseScript(text, steps, error);
  return steps;
}

// Starts from a reset machine and a new store each time, so no run begins where the last one
// stopped. The callers time all of this, and the first call also writes LONG.ANS.
void ViewLongFile(const std::vector<headless::Step>& steps) {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = ArtDir();
  pc::Reset(config);
  headless::Display display(steps, std::filesystem::temp_directory_path().string());
  host::Attach(&display);
  InitVideo();
  SetCursorTracking(0);
  mouseButtons = 0;
  CreateScrollBackStore(kStoreRows);
  settings.viewModeName = "25/30 Lines/Scrl-BK ";
  settings.storeRowsInUse = kStoreRows;
  settings.delayLevel = 1;
  delayActive = 1;
  ViewFile("LONG.ANS");
  delayActive = 0;
  // The display is a local, so it is detached before it is destroyed.
  host::Attach(nullptr);
}

void BM_ScrollBackReadSteps(benchmark::State& state) {
  const int steps = int(state.range(0));
  std::vector<headless::Step> script = Script(std::vector<std::string>(size_t(steps), "Down"));
  for (auto _ : state) ViewLongFile(script);
  // Each Down counts as one screen; kIsRate divides the total by the elapsed time, wall-clock here
  // through UseRealTime.
  state.counters["screens_per_s"] = benchmark::Counter(double(steps) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollBackReadSteps)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollBackPageShows(benchmark::State& state) {
  const int moves = int(state.range(0));
  // These eight lead-in moves give the first Up rows to go back to, and are not counted. 4000
  // moves make 2000 Up/Down pairs, each ending where it began.
  std::vector<std::string> keys(8, "Down");
  for (int i = 0; i < moves / 2; ++i) {
    keys.push_back("Up");
    keys.push_back("Down");
  }
  std::vector<headless::Step> script = Script(keys);
  for (auto _ : state) ViewLongFile(script);
  state.counters["screens_per_s"] = benchmark::Counter(double(moves) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollBackPageShows)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
