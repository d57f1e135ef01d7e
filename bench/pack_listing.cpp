// Listing a folder of 1,000 art files and opening its last one, as the browser and the viewer do,
// with the files in a pack and in a host folder: cold (the drive fresh, the pack not yet opened)
// and warm (listed before, as after a mask change). Then a pack that holds as many entries as a
// pack may: a member opened near its start and near its end (the two should cost the same), and
// the pack entered cold, at its top and at a folder as deep and long-named as a member may reach.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "tests/support/pack_builder.h"

namespace {

constexpr int kMembers = 1000;

// A folder of its own in the temporary folder, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisen-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 protected:
  std::string path_;
};

// host/ART0001.ANS... and pack.zip holding the same files, every fourth with a long name.
class PackFixture : public ScratchFolder {
 public:
  PackFixture() {
    std::filesystem::create_directory(path_ + "/host");
    std::vector<testing_support::PackMemberSpec> members;
    for (int i = 1; i <= kMembers; ++i) {
      std::string number = std::to_string(10000 + i).substr(1);
      std::string name = i % 4 == 0 ? "scene release " + number + ".ans" : "art" + number + ".ans";
      std::string content = "\x1b[1;3" + std::to_string(i % 8) + "m" + std::string(2000, char('A' + i % 26)) + "\r\n";
      std::ofstream(path_ + "/host/" + name) << content;
      members.push_back({name, content});
    }
    std::ofstream(path_ + "/pack.zip") << testing_support::PackBytes(members);
  }
};

// Every file of the folder, then the last one read to its end.
void ListAndOpenLast(const std::string& folder) {
  dos::FindData data;
  dos::SetDta(&data);
  std::string last;
  int count = 0;
  for (uint16_t error = dos::FindFirst((folder + "\\*.*").c_str(), 0x27); error == 0; error = dos::FindNext()) {
    last = data.name;
    ++count;
  }
  uint16_t handle = 0;
  if (count != kMembers || dos::Open(folder + "\\" + last, &handle) != 0) std::abort();
  char buffer[4096];
  uint16_t got = 0;
  while (dos::Read(handle, buffer, sizeof buffer, &got) == 0 && got > 0) benchmark::DoNotOptimize(buffer);
  dos::Close(handle);
}

// Arguments: 0 host folder, 1 pack; 0 cold, 1 warm.
void BM_ListAndOpenLast(benchmark::State& state) {
  static PackFixture fixture;
  const std::string folder = state.range(0) == 1 ? "PACK.ZIP" : "HOST";
  const bool warm = state.range(1) == 1;
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = fixture.path();
  pc::Reset(config);
  if (warm) ListAndOpenLast(folder);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      pc::Reset(config);
      state.ResumeTiming();
    }
    ListAndOpenLast(folder);
  }
  state.SetLabel(std::string(state.range(0) == 1 ? "pack" : "host folder") + (warm ? ", warm" : ", cold"));
}
BENCHMARK(BM_ListAndOpenLast)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// big.zip: 65,000 members at its top, then 16 members 32 folders deep, every name as long as
// the name limit allows.
class BigPackFixture : public ScratchFolder {
 public:
  BigPackFixture() {
    std::vector<testing_support::PackMemberSpec> members;
    for (int i = 0; i < kTopMembers; ++i) members.push_back({"m" + std::to_string(100000 + i) + ".ans", "top\r\n", true});
    for (int i = 0; i < 16; ++i) {
      std::string name;
      for (int depth = 0; depth < 32; ++depth) name += std::string(29, char('a' + depth % 26)) + "/";
      members.push_back({name + "deep" + std::to_string(i) + ".ans", "deep\r\n", true});
    }
    std::ofstream(path_ + "/big.zip") << testing_support::PackBytes(members);
  }
  static constexpr int kTopMembers = 65000;
};

pc::Config BigPackConfig() {
  static BigPackFixture fixture;
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = fixture.path();
  return config;
}

// Argument: the member's place in the pack.
void BM_OpenMemberOfABigPack(benchmark::State& state) {
  pc::Reset(BigPackConfig());
  const std::string path = "BIG.ZIP\\M" + std::to_string(100000 + state.range(0)) + ".ANS";
  for (auto _ : state) {
    uint16_t handle = 0;
    if (dos::Open(path, &handle) != 0) std::abort();
    dos::Close(handle);
  }
}
BENCHMARK(BM_OpenMemberOfABigPack)->Arg(10)->Arg(BigPackFixture::kTopMembers - 10)->Unit(benchmark::kMicrosecond);

// Argument: 0 the pack's top, 1 its deepest folder.
void BM_EnterABigPack(benchmark::State& state) {
  pc::Config config = BigPackConfig();
  std::string folder = "BIG.ZIP";
  if (state.range(0) == 1)
    for (int depth = 0; depth < 32; ++depth) folder += "\\" + std::string(6, char('A' + depth % 26)) + "~1";
  for (auto _ : state) {
    state.PauseTiming();
    pc::Reset(config);
    state.ResumeTiming();
    dos::FindData data;
    dos::SetDta(&data);
    int count = 0;
    for (uint16_t error = dos::FindFirst((folder + "\\*.*").c_str(), 0x37); error == 0; error = dos::FindNext()) ++count;
    if (count < 3) std::abort();
  }
  state.SetLabel(state.range(0) == 1 ? "deepest folder" : "top");
}
BENCHMARK(BM_EnterABigPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
