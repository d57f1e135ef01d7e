// Opening one file by its full DOS path, as the viewer opens its fonts and description file, below
// a parent folder of 5,000 entries and below an empty one: the two should cost about the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"

namespace {

// parent/art/logo.ans with `siblings` files beside art/, the parent's stamp an hour old (a folder
// changed a moment ago is read afresh every time, its stamp not yet to be trusted).
class ParentFixture {
 public:
  explicit ParentFixture(int siblings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisen-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    std::filesystem::create_directory(path_ + "/art");
    std::ofstream(path_ + "/art/logo.ans") << "logo";
    for (int i = 0; i < siblings; ++i) std::ofstream(path_ + "/entry" + std::to_string(i) + ".ans");
    timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, path_.c_str(), hourAgo, 0);
  }
  ~ParentFixture() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_OpenBelowParent(benchmark::State& state) {
  ParentFixture fixture(int(state.range(0)));
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = fixture.path() + "/art";
  pc::Reset(config);
  std::string path = "C:\\" + dos::CurrentDirectory() + "\\LOGO.ANS";
  for (auto _ : state) {
    uint16_t handle = 0;
    if (dos::Open(path, &handle) != 0) state.SkipWithError("cannot open");
    dos::Close(handle);
  }
}
BENCHMARK(BM_OpenBelowParent)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
