// The terminal backend's frames for an 80x25 art screen: the bytes sent and the time taken to
// read the screen and compose them, for an unchanged screen, one changed line and a full redraw
// (24-bit and 256 colours), and for a 640x480 picture in half blocks.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/bios/video.h"
#include "platform/display/tty/detail/screen_writer.h"
#include "platform/machine/memory.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace {

// The gallery's logo screen drawn by the viewer's interpreter.
void DrawArtScreen() {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  host::Attach(nullptr);
  pc::Reset(config);
  InitVideo();
  std::ifstream in(BRISEN_GALLERY "/BRISEN.ANS", std::ios::binary);
  std::string art{std::istreambuf_iterator<char>(in), {}};
  RenderString("\f" + art.substr(0, art.find('\x1a')));
}

tty::Grid ScreenGrid() {
  vga::TextCells text;
  vga::ReadTextCells(text);
  return {text.columns, text.rows, std::move(text.cells)};
}

// The frames composed in a benchmark and their bytes.
struct Frames {
  std::string out;
  size_t bytes = 0;
  void Compose(tty::Grid& shown, const tty::Grid& wanted, tty::ColourDepth depth = tty::ColourDepth::TrueColour) {
    out.clear();
    tty::WriteChanges(shown, wanted, depth, out);
    bytes += out.size();
  }
  void Report(benchmark::State& state) const {
    state.counters["bytes/frame"] = double(bytes) / double(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
};

void Unchanged(benchmark::State& state) {
  DrawArtScreen();
  tty::Grid shown = ScreenGrid();
  Frames frames;
  for (auto _ : state) frames.Compose(shown, ScreenGrid());
  frames.Report(state);
}
BENCHMARK(Unchanged)->Unit(benchmark::kMicrosecond);

// A status line written anew each frame, as the viewer's delay and prompts do.
void ChangedLine(benchmark::State& state) {
  DrawArtScreen();
  tty::Grid shown = ScreenGrid();
  Frames frames;
  uint8_t* row = mem::Ram(0xB8000 + 24 * 160);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int column = 0; column < 80; ++column) {
      row[column * 2] = uint8_t('A' + (frame + column) % 26);
      row[column * 2 + 1] = uint8_t(0x1E + frame % 2);
    }
    frames.Compose(shown, ScreenGrid());
  }
  frames.Report(state);
}
BENCHMARK(ChangedLine)->Unit(benchmark::kMicrosecond);

void FullRedraw(benchmark::State& state) {
  DrawArtScreen();
  auto depth = tty::ColourDepth(state.range(0));
  Frames frames;
  for (auto _ : state) {
    tty::Grid shown;
    frames.Compose(shown, ScreenGrid(), depth);
  }
  frames.Report(state);
}
BENCHMARK(FullRedraw)->Arg(int(tty::ColourDepth::TrueColour))->Arg(int(tty::ColourDepth::Palette256))->Unit(benchmark::kMicrosecond);

// Lines in every colour at 640x480x16, as half blocks in a 160x50 terminal.
void HalfBlockPicture(benchmark::State& state) {
  DrawArtScreen();
  bios::SetVideoMode(0x12);
  for (int y = 0; y < 480; ++y) vga::DrawLine(0, y, 639, 479 - y, uint8_t(y));
  vga::Frame picture;
  vga::RenderFrame(picture);
  Frames frames;
  for (auto _ : state) {
    tty::Grid shown, wanted;
    tty::HalfBlocks(picture, 160, 50, wanted);
    frames.Compose(shown, wanted);
  }
  frames.Report(state);
}
BENCHMARK(HalfBlockPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
