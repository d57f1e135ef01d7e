// Find first/next over a directory of 2,000 entries, as the viewer's directory scan runs it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"

namespace {

// Short names, long names that need mangling, and subdirectories.
class ScanFixture {
 public:
  static constexpr int kEntries = 2000;

  ScanFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisen-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    for (int i = 0; i < kEntries; ++i) {
      std::string n = std::to_string(i);
      if (i % 20 == 0) {
        std::filesystem::create_directory(path_ + "/DIR" + n);
      } else if (i % 4 == 0) {
        std::ofstream(path_ + "/scene release " + n + ".ans") << n;
      } else {
        std::ofstream(path_ + "/art" + n + ".ans") << n;
      }
    }
  }
  ~ScanFixture() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_FindFirstNextScan(benchmark::State& state) {
  static ScanFixture fixture;
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = fixture.path();
  pc::Reset(config);
  dos::FindData data;
  dos::SetDta(&data);
  const auto attributes = uint16_t(state.range(0));
  int64_t entries = 0;
  for (auto _ : state) {
    for (uint16_t error = dos::FindFirst("*.*", attributes); error == 0; error = dos::FindNext()) ++entries;
    benchmark::DoNotOptimize(data);
  }
  state.counters["entries/s"] = benchmark::Counter(double(entries), benchmark::Counter::kIsRate);
}
// The directory pass and the file pass of the viewer's scan.
BENCHMARK(BM_FindFirstNextScan)->Arg(0x18)->Arg(0x27)->Unit(benchmark::kMillisecond);

}  // namespace
