// The 640x480 overview renderer: cells drawn a second, on full text lines and on the corpus art.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/bios/video.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/state/viewing_flags.h"

namespace {

// Virtual time, so that the slide of each full page costs nothing but its drawing.
void StartGraphics() {
  pc::Config config;
  config.virtualTime = true;
  host::Attach(nullptr);
  pc::Reset(config);
  delayActive = 0;
  bios::SetVideoMode(0x12);
  RenderByteHires(12);
}

void BM_HiresCells(benchmark::State& state) {
  StartGraphics();
  std::string line;
  for (int i = 0; i < 79; ++i) line += char(i % 2 ? '\xdb' : 'A' + i % 26);
  line += "\xb1\r\n";  // 80 cells, then a line end
  int64_t cells = 0;
  for (auto _ : state) {
    for (char c : line) RenderByteHires(uint8_t(c));
    cells += 80;
  }
  state.SetItemsProcessed(cells);
  state.counters["cells_per_s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HiresCells);

std::string CorpusArt() {
  std::string bytes;
  std::filesystem::path dir = std::filesystem::path(BRISEN_CORPUS) / "ans";
  if (!std::filesystem::is_directory(dir)) return bytes;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), {}};
    bytes += file.substr(0, file.find('\x1a'));
  }
  return bytes;
}

void BM_HiresCorpus(benchmark::State& state) {
  static const std::string art = CorpusArt();
  if (art.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  StartGraphics();
  for (auto _ : state)
    for (char c : art) RenderByteHires(uint8_t(c));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(art.size()));
}
BENCHMARK(BM_HiresCorpus)->Unit(benchmark::kMillisecond);

}  // namespace
