// vga::RenderFrame speed: frames a second, and the share of one core that a 70 Hz display costs.
#include <benchmark/benchmark.h>

#include "platform/bios/video.h"
#include "platform/machine/memory.h"
#include "platform/pc/pc.h"
#include "platform/vga/vga.h"

namespace {

constexpr double kDisplayHz = 70;

void StartMachine() {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  pc::Reset(config);
}

// Share of one core, in percent, that rendering kDisplayHz frames a second takes.
void ReportRates(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["core%@70Hz"] = benchmark::Counter(double(state.iterations()) / (kDisplayHz * 100),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every character and attribute, blinking ones included, as busy art has them.
void FillBusyText() {
  uint8_t* text = mem::Ram(0xB8000);
  for (int cell = 0; cell < 2000; ++cell) {
    text[cell * 2] = uint8_t(cell * 7 + 32);
    text[cell * 2 + 1] = uint8_t(cell * 13);
  }
}

void Text80x25(benchmark::State& state) {
  StartMachine();
  FillBusyText();
  vga::Frame frame;
  for (auto _ : state) {
    vga::RenderFrame(frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  ReportRates(state);
}
BENCHMARK(Text80x25)->Unit(benchmark::kMicrosecond);

// A display's check of an idle screen (the clock stands, nothing changes): what waiting for a key
// costs 70 times a second.
void Text80x25Unchanged(benchmark::State& state) {
  StartMachine();
  FillBusyText();
  vga::Frame frame;
  vga::UpdateFrame(frame);
  for (auto _ : state) benchmark::DoNotOptimize(vga::UpdateFrame(frame));
  ReportRates(state);
}
BENCHMARK(Text80x25Unchanged)->Unit(benchmark::kMicrosecond);

void Graphics640x480x16(benchmark::State& state) {
  StartMachine();
  bios::SetVideoMode(0x12);
  for (int y = 0; y < 480; ++y) vga::DrawLine(0, y, 639, 479 - y, uint8_t(y));
  vga::Frame frame;
  for (auto _ : state) {
    vga::RenderFrame(frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  ReportRates(state);
}
BENCHMARK(Graphics640x480x16)->Unit(benchmark::kMicrosecond);

}  // namespace
