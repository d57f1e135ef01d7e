// The screen interpreter's throughput on the corpus art (ANSI and Avatar files up to their end
// of file byte, as the viewer reads them) at delay level 1, with cursor tracking off (as the
// viewer runs after start-up) and on, also as a ratio against a plain table-lookup loop over the
// same bytes timed in the same run; and on plain text lines, where only cell stores count.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/video.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace {

void StartScreen(bool trackCursor) {
  pc::Config config;
  config.virtualTime = true;
  host::Attach(nullptr);
  pc::Reset(config);
  settings.delayLevel = 1;
  delayActive = 1;
  InitVideo();
  SetWindow(-1, 1, 1, 80, 24);
  SetCursorTracking(trackCursor ? 1 : 0);
}

// Each file as a view starts it: a form feed, then the file's bytes; from one folder, or from
// both when `only` is null.
std::vector<std::string> CorpusArt(const char* only = nullptr) {
  std::vector<std::string> files;
  for (const char* folder : {"ans", "avt"}) {
    if (only && std::string_view(only) != folder) continue;
    std::filesystem::path dir = std::filesystem::path(BRISEN_CORPUS) / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string file{std::istreambuf_iterator<char>(in), {}};
      files.push_back("\f" + file.substr(0, file.find('\x1a')));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

void BM_InterpreterCorpus(benchmark::State& state) {
  static const std::vector<std::string> files = CorpusArt();
  if (files.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  StartScreen(state.range(0) != 0);
  int64_t bytes = 0;
  for (auto _ : state)
    for (const std::string& file : files) {
      RenderString(file);
      bytes += int64_t(file.size());
    }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_InterpreterCorpus)->ArgName("trackCursor")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The least any reader of the bytes does: each byte's entry in a table of cells, summed.
uint64_t LookUpEachByte(const std::vector<std::string>& files) {
  static const std::array<uint16_t, 256> kCells = [] {
    std::array<uint16_t, 256> cells{};
    for (size_t b = 0; b < cells.size(); ++b) cells[b] = uint16_t(0x0700 | b);
    return cells;
  }();
  uint64_t sum = 0;
  for (const std::string& file : files)
    for (char b : file) sum += kCells[uint8_t(b)];
  return sum;
}

// This thread's processor time in seconds: on a shared machine the wall clock counts the time
// other programs take too.
double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The interpreter and the lookup loop in turn over the same files, each pass timed; the ratio
// is the interpreter's speed over the loop's.
void BM_InterpreterAgainstLookup(benchmark::State& state) {
  static const std::vector<std::string> all = CorpusArt(), avatar = CorpusArt("avt");
  const std::vector<std::string>& files = state.range(0) ? avatar : all;
  if (files.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  StartScreen(false);
  double interpreting = 0, lookingUp = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    double start = ThreadSeconds();
    for (const std::string& file : files) RenderString(file);
    double rendered = ThreadSeconds();
    benchmark::DoNotOptimize(LookUpEachByte(files));
    lookingUp += ThreadSeconds() - rendered;
    interpreting += rendered - start;
    for (const std::string& file : files) bytes += int64_t(file.size());
  }
  auto rate = [&](double seconds) { return double(bytes) / seconds / 1e6; };
  state.counters["interpreter_MBps"] = rate(interpreting);
  state.counters["lookup_MBps"] = rate(lookingUp);
  state.counters["ratio"] = lookingUp / interpreting;
}
BENCHMARK(BM_InterpreterAgainstLookup)->ArgName("avatarOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 24 coloured lines of 79 characters and a line end: a screen without scrolling.
void BM_InterpreterTextScreen(benchmark::State& state) {
  std::string screen = "\x1b[H\x1b[1;33;44m";
  for (int row = 0; row < 24; ++row) screen += std::string(79, char('A' + row)) + (row < 23 ? "\r\n" : "");
  StartScreen(state.range(0) != 0);
  int64_t bytes = 0;
  for (auto _ : state) {
    RenderString(screen);
    bytes += int64_t(screen.size());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_InterpreterTextScreen)->ArgName("trackCursor")->Arg(0)->Arg(1);

// ^V ^Y: `pattern` drawn `count` times.
std::string PatternRepeat(const std::string& pattern, int count) {
  return std::string("\x16\x19") + char(pattern.size()) + pattern + char(count);
}

// A file that spends a whole expansion budget in the 49-row window of the 50-line view on the
// dearest steps there are: a line feed that scrolls the window, a form feed that clears it, a
// character repeat that fills and scrolls it, an area filled whole; and, for scale, plain text.
void BM_ExpansionBudgetSpent(benchmark::State& state) {
  static const struct {
    const char* start;  // where the cursor stands first: scrolls need the bottom row
    const char* unit;
  } kUnits[] = {{"\x1b[49H", "\n"},
                {"\x1b[49H", "\f"},
                {"\x1b[49H", "\x19#\xff"},
                {"\x1b[H", "\x16\x0d\x1e#\xff\xff"},
                {"\x1b[49H", "."}};
  const auto& c = kUnits[state.range(0)];
  std::string file = c.start + PatternRepeat(PatternRepeat(PatternRepeat(PatternRepeat(c.unit, 255), 255), 255), 255);
  StartScreen(false);
  bios::SetVideoMode(3);  // 80x50
  bios::Load8x8Font();
  InitVideo();
  SetWindow(-1, 1, 1, 80, 49);
  SetCursorTracking(0);
  for (auto _ : state) {
    RefillExpansionBudget();
    RenderString(file);
  }
}
BENCHMARK(BM_ExpansionBudgetSpent)->ArgName("unit")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
