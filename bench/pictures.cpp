// GIF pictures and the screen saver: a 1024x768 picture decoded and drawn by the kit against
// giflib's own decode of the same file into memory, and the saver's frames a second.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/svga/svga.h"
#include "platform/time/clock.h"
#include "tools/pictures/picture.h"
#include "viewer/picture/gif_view.h"
#include "viewer/viewing/idle_saver.h"

namespace {

// A smooth pattern with fine detail: codes of every length, as a painted picture has.
std::string PictureDirectory() {
  static const std::string dir = [] {
    pictures::Picture p = pictures::Canvas(1024, 768);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        p.At(x, y) = uint8_t(128 + 60 * std::sin(x / 37.0) + 60 * std::sin(y / 23.0 + x / 91.0) + ((x ^ y) & 7));
    for (int i = 0; i < 768; ++i) p.palette[size_t(i)] = uint8_t(i / 3);
    std::string path = (std::filesystem::temp_directory_path() / "brisen-bench-pictures").string();
    std::filesystem::create_directories(path);
    std::ofstream(path + "/BIG.GIF", std::ios::binary) << pictures::EncodeGif87a(p);
    return path;
  }();
  return dir;
}

// Virtual time: the drawing's pace costs nothing, only its work is measured.
void StartMachine() {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = PictureDirectory();
  host::Attach(nullptr);
  pc::Reset(config);
}

void BM_SvgaGifDraw1024x768(benchmark::State& state) {
  StartMachine();
  SvgaMode1024x768();
  for (auto _ : state)
    if (SvgaGifDraw(1, 0, 0, "BIG.GIF") != kGifOk) state.SkipWithError("draw failed");
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_SvgaGifDraw1024x768)->Unit(benchmark::kMillisecond);

void BM_GiflibSlurp1024x768(benchmark::State& state) {
  std::string path = PictureDirectory() + "/BIG.GIF";
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
    if (gif) DGifCloseFile(gif, &error);
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_GiflibSlurp1024x768)->Unit(benchmark::kMillisecond);

// Ends the saver with a key once it has run the given machine time.
class KeyAfter : public host::Display {
 public:
  explicit KeyAfter(timing::Micros when) : when_(when) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {
    if (!pressed_ && timing::Now() >= when_) {
      bios::PushKey({0x2D, 'x'});
      pressed_ = true;
    }
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }

 private:
  timing::Micros when_;
  bool pressed_ = false;
};

void BM_IdleSaverFrames(benchmark::State& state) {
  constexpr int kFrames = 2000;  // one a millisecond of machine time
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartMachine();
    InitGifModes();  // 2 MB: 1024x768
    KeyAfter display(kFrames * 1000);
    host::Attach(&display);
    state.ResumeTiming();
    IdleSaver();
    frames += kFrames;
    host::Attach(nullptr);
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleSaverFrames)->Unit(benchmark::kMillisecond);

}  // namespace
